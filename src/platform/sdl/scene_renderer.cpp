#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image_info.h"
#include "platform/layout.h"
#include "platform/particles.h"
#include "platform/sdl/screen_clip.h"
#include "platform/sdl/sprite_geometry.h"
#include "platform/sprite.h"
#include "platform/tweens.h"

namespace derrick {

namespace {

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color sdlColor(const Color& c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }
Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

uint64_t fnv(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, ArtSizes sizes)
    : renderer_(renderer), textures_(renderer, sizes), texts_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool SceneRenderer::visible(const Vec2* c, int n) const {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
  }
  const FrameRect& r = clipOf(clip_);
  return x1 >= r.x && x0 <= r.x + r.w && y1 >= r.y && y0 <= r.y + r.h;
}

SceneRenderer::Batch& SceneRenderer::next(SDL_Texture* texture, bool copy) {
  if (copy || used_ == 0 || batches_[used_ - 1].copy || batches_[used_ - 1].texture != texture ||
      batches_[used_ - 1].clip != clip_) {
    if (used_ == batches_.size()) batches_.push_back({});
    Batch& b = batches_[used_++];
    b.texture = texture;
    b.copy = copy;
    b.clip = static_cast<uint8_t>(clip_);
    b.vertices.clear();
    b.indices.clear();
  }
  return batches_[used_ - 1];
}

// SDL's software triangles lose their texture mapping (shifted seams, or a crash) over big
// areas, so the software renderer (screenshots) copies upright rectangles with SDL's
// blitters instead: the same picture, drawn exactly.
bool SceneRenderer::copyQuad(SDL_Texture* texture, const Vec2 c[4], Vec2 uv0, Vec2 uv1,
                             SDL_Color color) {
  Vec2 e1{c[1].x - c[0].x, c[1].y - c[0].y};  // along the image's x
  Vec2 e2{c[0].x - c[3].x, c[0].y - c[3].y};  // down the image
  float w = std::hypot(e1.x, e1.y), h = std::hypot(e2.x, e2.y);
  if (w < 1e-3f || h < 1e-3f) return true;
  // Turned or sheared: small triangles are cheaper than SDL's turned copies (a new surface
  // each time), and exact when small. Upright (mirrored or not) is copied.
  if (std::fabs(e1.y) > 1e-3f * w || std::fabs(e2.x) > 1e-3f * h) return false;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // Mirrored by a negative scale, or by texture coordinates running backwards.
  int flip = SDL_FLIP_NONE;
  if ((e1.x < 0) != (uv1.x < uv0.x)) flip |= SDL_FLIP_HORIZONTAL;
  if ((e2.y < 0) != (uv0.y < uv1.y)) flip |= SDL_FLIP_VERTICAL;
  float u0 = std::min(uv0.x, uv1.x), u1 = std::max(uv0.x, uv1.x);
  float v0 = std::min(uv0.y, uv1.y), v1 = std::max(uv0.y, uv1.y);
  SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0,
               0};
  src.w = std::max(1, static_cast<int>(std::lround(u1 * tw)) - src.x);
  src.h = std::max(1, static_cast<int>(std::lround(v1 * th)) - src.y);
  float cx = (c[0].x + c[2].x) / 2, cy = (c[0].y + c[2].y) / 2;
  // Edges on whole pixels, rounded alike, so the pieces of a sliced or tiled sprite meet
  // without a gap.
  float x0 = std::round(cx - w / 2), x1 = std::round(cx + w / 2);
  float y0 = std::round(cy - h / 2), y1 = std::round(cy + h / 2);
  if (x1 <= x0 || y1 <= y0) return true;
  // SDL makes a scaled copy as large as the target: one that reaches far past where it may
  // be seen (the frame, or the margins too) is cut to the texels shown there (and a little
  // more), or drawn as cut triangles when even one texel is too large for that.
  const FrameRect& shows = clipOf(clip_);
  const FrameRect reach = reachOf(shows);
  if (x0 < reach.x || y0 < reach.y || x1 > reach.x + reach.w || y1 > reach.y + reach.h) {
    enum Cut { Kept, Nothing, Coarse };
    auto cut = [](float& lo, float& hi, int& from, int& count, float keep0, float keep1,
                  bool mirrored) {
      const double span = double(hi) - lo, perTexel = span / count;
      double a = std::max<double>(lo, keep0), z = std::min<double>(hi, keep1);
      if (a >= z) return Nothing;
      // Texels, counted from the image's own start (a mirrored copy runs from hi).
      double t0 = mirrored ? (double(hi) - z) / perTexel : (a - lo) / perTexel;
      double t1 = mirrored ? (double(hi) - a) / perTexel : (z - lo) / perTexel;
      int first = std::clamp(static_cast<int>(std::floor(t0)), 0, count - 1);
      int last = std::clamp(static_cast<int>(std::ceil(t1)), first + 1, count);
      double edge0 = mirrored ? hi - last * perTexel : lo + first * perTexel;
      double edge1 = mirrored ? hi - first * perTexel : lo + last * perTexel;
      if (edge0 < keep0 - kDrawReach || edge1 > keep1 + kDrawReach) return Coarse;
      from += first;
      count = last - first;
      lo = static_cast<float>(std::floor(edge0));
      hi = static_cast<float>(std::ceil(edge1));
      return Kept;
    };
    for (Cut done :
         {cut(x0, x1, src.x, src.w, shows.x, shows.x + shows.w, flip & SDL_FLIP_HORIZONTAL),
          cut(y0, y1, src.y, src.h, shows.y, shows.y + shows.h, flip & SDL_FLIP_VERTICAL)})
      if (done != Kept) return done == Nothing;  // coarse: as cut triangles instead
  }
  Batch& b = next(texture, true);
  b.source = src;
  b.target = {x0, y0, x1 - x0, y1 - y0};
  b.angle = 0;
  b.flip = static_cast<SDL_RendererFlip>(flip);
  b.color = color;
  return true;
}

void SceneRenderer::quad(SDL_Texture* texture, const Vec2 c[4], Vec2 uv0, Vec2 uv1,
                         SDL_Color color) {
  if (!inside(c, 4, reachOf(clipOf(clip_)))) return cutQuad(texture, c, uv0, uv1, color);
  int n = 1;
  if (software_) {
    if (copyQuad(texture, c, uv0, uv1, color)) return;
    // Triangles, in pieces small enough for SDL to map well.
    float span = std::max(std::hypot(c[2].x - c[0].x, c[2].y - c[0].y),
                          std::hypot(c[3].x - c[1].x, c[3].y - c[1].y));
    n = std::clamp(static_cast<int>(std::ceil(span / 128)), 1, 32);
  }
  Batch& b = next(texture, false);
  // Corners: local (lo.x, lo.y), (hi.x, lo.y), (hi.x, hi.y), (lo.x, hi.y).
  auto lerp = [](Vec2 a, Vec2 z, float t) {
    return Vec2{a.x + (z.x - a.x) * t, a.y + (z.y - a.y) * t};
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      float s0 = float(i) / n, s1 = float(i + 1) / n, t0 = float(j) / n, t1 = float(j + 1) / n;
      // The quad is a parallelogram, so points inside it interpolate exactly.
      auto at = [&](float s, float t) { return lerp(lerp(c[0], c[1], s), lerp(c[3], c[2], s), t); };
      const Vec2 p[4] = {at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)};
      Vec2 a{uv0.x + (uv1.x - uv0.x) * s0, uv0.y + (uv1.y - uv0.y) * t0};
      Vec2 z{uv0.x + (uv1.x - uv0.x) * s1, uv0.y + (uv1.y - uv0.y) * t1};
      const Vec2 uv[4] = {{a.x, a.y}, {z.x, a.y}, {z.x, z.y}, {a.x, z.y}};
      int base = static_cast<int>(b.vertices.size());
      for (int k = 0; k < 4; ++k)
        b.vertices.push_back({{p[k].x, p[k].y}, color, {uv[k].x, uv[k].y}});
      for (int k : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + k);
    }
}

// A quad that reaches far past the frame: only the part within reach of it, as triangles
// (on the software renderer in pieces small enough for SDL to map well, as above).
void SceneRenderer::cutQuad(SDL_Texture* texture, const Vec2 c[4], Vec2 uv0, Vec2 uv1,
                            SDL_Color color) {
  if (software_ && copyQuad(texture, c, uv0, uv1, color)) return;
  const FrameRect reach = reachOf(clipOf(clip_));
  ClipPoint poly[8];
  int k = clipToRect(c, 0, 1, 0, 1, reach, poly);
  if (k < 3) return;
  // The part of the quad the screen shows, in the quad's own coordinates.
  double s0 = 1, s1 = 0, t0 = 1, t1 = 0;
  for (int i = 0; i < k; ++i) {
    s0 = std::min(s0, poly[i].s), s1 = std::max(s1, poly[i].s);
    t0 = std::min(t0, poly[i].t), t1 = std::max(t1, poly[i].t);
  }
  int n = 1;
  if (software_) {
    double span = 0;
    for (int i = 0; i < k; ++i)
      for (int j = i + 1; j < k; ++j)
        span = std::max(span, std::hypot(poly[i].x - poly[j].x, poly[i].y - poly[j].y));
    n = std::clamp(static_cast<int>(std::ceil(span / 128)), 1, 32);
  }
  Batch& b = next(texture, false);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      k = clipToRect(c, s0 + (s1 - s0) * i / n, s0 + (s1 - s0) * (i + 1) / n,
                     t0 + (t1 - t0) * j / n, t0 + (t1 - t0) * (j + 1) / n, reach, poly);
      if (k < 3) continue;
      int base = static_cast<int>(b.vertices.size());
      for (int q = 0; q < k; ++q) {
        const float u = static_cast<float>(uv0.x + (uv1.x - uv0.x) * poly[q].s);
        const float v = static_cast<float>(uv0.y + (uv1.y - uv0.y) * poly[q].t);
        b.vertices.push_back(
            {{static_cast<float>(poly[q].x), static_cast<float>(poly[q].y)}, color, {u, v}});
      }
      for (int q = 1; q + 1 < k; ++q)
        for (int v : {0, q, q + 1}) b.indices.push_back(base + v);
    }
}

// Pixels of the screen per pixel of art with the object and its parents at the largest scale
// their scale steps take them to (a pulsing hint, a button springing past its size, a rod
// drawn out of the ground), so that art is rasterised once for every size it will have.
Vec2 SceneRenderer::perArtPixelAtReach(GameObject& o, const Camera& cam, Vec2 frameSize,
                                       Vec2 now) const {
  struct Held {
    GameObject* object;
    Vec3 own;
  };
  static thread_local std::vector<Held> held;
  held.clear();
  // What the object's components and its parents' may grow it by for a moment.
  float growth = 1;
  for (GameObject* p = &o; p; p = p->parent())
    for (const auto& c : p->components())
      if (!c->removing()) growth = std::max(growth, growth * c->growth(o));
  for (GameObject* p = &o; p; p = p->parent()) {
    if (!tweens().countOn(*p)) continue;
    const Vec3 own = p->localScale(), reach = tweens().scaleReach(*p);
    auto signed_ = [](float value, float like) { return like < 0 ? -value : value; };
    const Vec3 at{signed_(reach.x, own.x), signed_(reach.y, own.y), signed_(reach.z, own.z)};
    if (at.x == own.x && at.y == own.y && at.z == own.z) continue;
    held.push_back({p, own});
    p->setLocalScale(at);
  }
  const Vec2 grown{now.x * growth, now.y * growth};
  if (held.empty()) return grown;
  ScreenMap m = screenMap(o, cam, frameSize, frame_);
  for (auto h = held.rbegin(); h != held.rend(); ++h) h->object->setLocalScale(h->own);
  if (m.degenerate()) return grown;
  return {std::max(grown.x, growth * std::hypot(m.axisX.x, m.axisX.y) / kPixelsPerUnit),
          std::max(grown.y, growth * std::hypot(m.axisY.x, m.axisY.y) / kPixelsPerUnit)};
}

// The rest of a scene's art: every sprite's image and frames, shown or not yet, at the size
// its object has now (an object still shrunk, to pop up later, at its full size and a
// little more), so the
// scene rasterises nothing later for what it holds.
namespace {
// A parent scaled below this on an axis is taken to be shrunk to pop up later.
constexpr float kShrunkParent = 0.1f;
}  // namespace

void SceneRenderer::listArt(const World& world, const LayoutLoader& layouts, const Camera& cam,
                            Vec2 frameSize, std::vector<Upcoming>& out) const {
  out.clear();
  auto at = [&](const Vec3& w) {
    return frameToOutput(cam.worldToScreen(w, frameSize), frame_, frameSize);
  };
  Vec2 o0 = at({0, 0, 0}), o1 = at({1, 0, 0});
  const float pixelsPerUnit = std::hypot(o1.x - o0.x, o1.y - o0.y);
  world.forEachObject([&](GameObject& o) {
    if (o.destroying()) return;
    if (auto guess = guessArtSize(o, cam, frameSize))
      listArtOf(o, *guess, cam, frameSize, pixelsPerUnit, out);
  });
  // Copies the scene will make of its templates.
  for (const auto& t : layouts.templateImages())
    out.push_back({t.image,
                   {pixelsPerUnit * std::fabs(t.scale.x) / kPixelsPerUnit,
                    pixelsPerUnit * std::fabs(t.scale.y) / kPixelsPerUnit},
                   "a template copy"});
}

std::optional<SceneRenderer::ArtGuess> SceneRenderer::guessArtSize(GameObject& o, const Camera& cam,
                                                                   Vec2 frameSize) const {
  const Vec3 own = o.localScale();
  // A parent shrunk to nothing on an axis pops up with its children: as the object's own
  // pop-up, to its full size and past it (once, where the object pops up too).
  static thread_local std::vector<std::pair<GameObject*, Vec3>> parents;
  parents.clear();
  for (GameObject* p = o.parent(); p; p = p->parent()) {
    const Vec3 s = p->localScale();
    if (std::fabs(s.x) < kShrunkParent || std::fabs(s.y) < kShrunkParent) parents.push_back({p, s});
  }
  auto grownParent = [&](float v, float mine) {
    if (std::fabs(v) >= kShrunkParent) return v;
    return std::fabs(mine) < 1 ? 1.0f : TextureCache::kPopUpRoom;
  };
  // Pixels of the screen per pixel of art, with the object at this scale for a moment (and
  // its shrunk parents at their full size, when `parentsGrown`).
  auto perArtPixelAt = [&](const Vec3& scale, bool parentsGrown = false) -> std::optional<Vec2> {
    o.setLocalScale(scale);
    if (parentsGrown)
      for (auto& [p, s] : parents)
        p->setLocalScale({grownParent(s.x, own.x), grownParent(s.y, own.y), s.z});
    ScreenMap m = screenMap(o, cam, frameSize, frame_);
    o.setLocalScale(own);
    if (parentsGrown)
      for (auto& [p, s] : parents) p->setLocalScale(s);
    if (m.degenerate()) return std::nullopt;
    return Vec2{std::hypot(m.axisX.x, m.axisX.y) / kPixelsPerUnit,
                std::hypot(m.axisY.x, m.axisY.y) / kPixelsPerUnit};
  };
  // A pop-up springs past its full size before it settles.
  auto full = [](float v) { return std::fabs(v) < 1 ? TextureCache::kPopUpRoom : std::fabs(v); };
  ArtGuess g;
  const std::optional<Vec2> grown = perArtPixelAt({full(own.x), full(own.y), own.z}, true);
  if (!grown) return std::nullopt;
  g.grown = *grown;
  g.shrunk = std::fabs(own.x) < 1 || std::fabs(own.y) < 1 || !parents.empty();
  g.now = g.shrunk ? perArtPixelAt(own) : grown;
  return g;
}

// Art drawn small on purpose (a sprite scaled to a hundredth of its huge art) is no pop-up:
// where the grown guess would not fit the frame, it is guessed at its size now, with room to
// grow.
Vec2 SceneRenderer::ArtGuess::of(const std::string& image, const FrameRect& frame) const {
  Vec2 k = grown;
  auto size = imageWorldSize(image);
  if (shrunk && now && size &&
      (k.x * size->x * kPixelsPerUnit > frame.w || k.y * size->y * kPixelsPerUnit > frame.h))
    k = {std::min(k.x, now->x * TextureCache::kPopUpRoom),
         std::min(k.y, now->y * TextureCache::kPopUpRoom)};
  return k;
}

// The art one object holds: its sprites' images and the looks they swap to, its animator's
// frames, its particles' image.
void SceneRenderer::listArtOf(GameObject& o, const ArtGuess& g, const Camera& cam, Vec2 frameSize,
                              float pixelsPerUnit, std::vector<Upcoming>& out) const {
  const bool shown = o.activeInHierarchy();
  for (const auto& owned : o.components()) {
    auto* s = dynamic_cast<Sprite*>(owned.get());
    if (!s || s->removing()) continue;
    if (!s->image().empty())
      out.push_back({s->image(), perArtPixelAtReach(o, cam, frameSize, g.of(s->image(), frame_)),
                     o.name(), shown && s->enabled() && s->color.a > 0});
    // The other looks a sprite swaps to are drawn at the size its look is drawn now.
    const Vec2 shown = textures_.scaleOf(s->image()).value_or(Vec2{0, 0});
    for (const auto& [frame, image] : s->frames())
      if (!image.empty()) {
        Vec2 k = perArtPixelAtReach(o, cam, frameSize, g.of(image, frame_));
        if (std::isfinite(shown.x) && std::isfinite(shown.y))
          k = {std::max(k.x, shown.x), std::max(k.y, shown.y)};
        out.push_back({image, k, o.name()});
      }
  }
  // The frames of the clips its animator plays, at the size of the look it has now.
  if (auto* a = o.get<Animator>())
    for (const auto& clip : a->clips)
      for (const auto& image : clip.frames)
        if (!image.empty())
          out.push_back({image, perArtPixelAtReach(o, cam, frameSize, g.of(image, frame_)), o.name()});
  if (auto* e = o.get<ParticleEffect>(); e && !e->image.empty()) {
    Vec2 natural = imageWorldSize(e->image).value_or(Vec2{1, 1});
    float k = pixelsPerUnit * std::max(e->startSize, e->endSize) /
              std::max(natural.x * kPixelsPerUnit, 1.0f);
    out.push_back({e->image, {k, k}, o.name()});
  }
}

void SceneRenderer::drawSprite(GameObject& o, const Camera& cam, Vec2 frameSize) {
  for (const auto& owned : o.components()) {
    auto* s = dynamic_cast<Sprite*>(owned.get());
    if (!s || s->removing() || !s->enabled() || s->color.a <= 0) continue;
    ScreenMap m = screenMap(o, cam, frameSize, frame_);
    if (m.degenerate()) continue;
    Vec2 lo, hi;
    pivotRect(s->drawSize(), s->pivot, lo, hi);
    Vec2 bounds[4] = {m(lo.x, lo.y), m(hi.x, lo.y), m(hi.x, hi.y), m(lo.x, hi.y)};
    if (!visible(bounds, 4)) continue;
    Vec2 perArtPixel{std::hypot(m.axisX.x, m.axisX.y) / kPixelsPerUnit,
                     std::hypot(m.axisY.x, m.axisY.y) / kPixelsPerUnit};
    Vec2 asked = perArtPixel;
    // Made again larger: at the largest its scale steps take it to.
    if (textures_.sizes() == ArtSizes::largestDrawn && !textures_.covers(s->image(), perArtPixel))
      asked = perArtPixelAtReach(o, cam, frameSize, perArtPixel);
    TextureRef t = textures_.image(s->image(), asked, o.name());
    if (t.pending) {
      incomplete_ = true;
      continue;
    }
    SDL_Color color =
        sdlColor({s->color.r * s->shade, s->color.g * s->shade, s->color.b * s->shade, s->color.a});
    if (t.placeholder) color = {255, 0, 255, color.a};
    static thread_local std::vector<Piece> pieces;
    pieces.clear();
    spritePieces(*s, pieces);
    for (const Piece& p : pieces) {
      Vec2 c[4] = {m(p.local0.x, p.local0.y), m(p.local1.x, p.local0.y), m(p.local1.x, p.local1.y),
                   m(p.local0.x, p.local1.y)};
      quad(t.texture, c, p.uv0, p.uv1, color);
    }
  }
}

void SceneRenderer::drawText(GameObject& o, const Camera& cam, Vec2 frameSize) {
  for (const auto& owned : o.components()) {
    auto* t = dynamic_cast<Text*>(owned.get());
    if (!t || t->removing()) continue;
    ScreenMap m = screenMap(o, cam, frameSize, frame_);
    if (m.degenerate()) continue;
    auto p = placeText(texts_, *t, std::hypot(m.axisY.x, m.axisY.y));
    if (!p || !p->texture.texture) continue;
    Vec2 c[4] = {m(p->lo.x, p->lo.y), m(p->hi.x, p->lo.y), m(p->hi.x, p->hi.y),
                 m(p->lo.x, p->hi.y)};
    if (!visible(c, 4)) continue;
    quad(p->texture.texture, c, {0, 1}, {1, 0}, sdlColor(t->color));
  }
}

void SceneRenderer::drawParticles(GameObject& o, const Camera& cam, Vec2 frameSize) {
  for (const auto& owned : o.components()) {
    auto* e = dynamic_cast<ParticleEffect*>(owned.get());
    if (!e || e->removing() || e->particles().empty()) continue;
    auto at = [&](const Vec3& w) {
      return frameToOutput(cam.worldToScreen(w, frameSize), frame_, frameSize);
    };
    Vec2 origin = at({0, 0, 0}), ux = at({1, 0, 0}), uy = at({0, 1, 0});
    Vec2 ax{ux.x - origin.x, ux.y - origin.y}, ay{uy.x - origin.x, uy.y - origin.y};
    float pxPerUnit = std::max(std::hypot(ax.x, ax.y), std::hypot(ay.x, ay.y));
    SDL_Texture* texture = textures_.dot();
    Vec2 aspect{1, 1};
    if (!e->image.empty()) {
      Vec2 natural = imageWorldSize(e->image).value_or(Vec2{1, 1});
      float biggest = std::max(e->startSize, e->endSize);
      float perArtPixel = pxPerUnit * biggest / std::max(natural.x * kPixelsPerUnit, 1.0f);
      TextureRef t = textures_.image(e->image, {perArtPixel, perArtPixel}, o.name());
      if (t.pending) {
        incomplete_ = true;
        return;
      }
      if (!t.placeholder) texture = t.texture;
      if (natural.x > 0) aspect = {1, natural.y / natural.x};
    }
    for (const auto& p : e->particles()) {
      float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1;
      Color c = mix(e->startColor, e->endColor, t);
      if (c.a <= 0) continue;
      float size = e->startSize + (e->endSize - e->startSize) * t;
      float hx = size / 2 * aspect.x, hy = size / 2 * aspect.y;
      float cs = std::cos(p.spin * kDegToRad), sn = std::sin(p.spin * kDegToRad);
      Vec2 c4[4];
      const float lx[4] = {-hx, hx, hx, -hx}, ly[4] = {-hy, -hy, hy, hy};
      for (int i = 0; i < 4; ++i) {
        float wx = p.position.x + lx[i] * cs - ly[i] * sn;
        float wy = p.position.y + lx[i] * sn + ly[i] * cs;
        c4[i] = {origin.x + wx * ax.x + wy * ay.x, origin.y + wx * ax.y + wy * ay.y};
      }
      if (!visible(c4, 4)) continue;
      quad(texture, c4, {0, 1}, {1, 0}, sdlColor(c));
    }
  }
}

uint64_t SceneRenderer::prepare(Engine& engine, Vec2 output) {
  if (engine.sceneSerial() != scene_) startScene(engine.sceneSerial());
  textures_.receive();
  incomplete_ = false;
  output_ = output;
  used_ = 0;
  Vec2 frameSize = engine.screenSize;
  frame_ = letterbox(output, frameSize.y > 0 ? frameSize.x / frameSize.y : 1.5f);
  world_ = worldRect(output, frame_);
  Camera* cam = mainCamera();
  shown_ = frame_;
  if (cam && cam->shown().any) {
    const Vec2 a =
        frameToOutput(cam->worldToScreen({cam->shown().lo.x, cam->shown().lo.y, 0}, frameSize),
                      frame_, frameSize);
    const Vec2 b =
        frameToOutput(cam->worldToScreen({cam->shown().hi.x, cam->shown().hi.y, 0}, frameSize),
                      frame_, frameSize);
    const float x0 = std::max(world_.x, std::min({a.x, b.x, frame_.x}));
    const float x1 = std::min(world_.x + world_.w, std::max({a.x, b.x, frame_.x + frame_.w}));
    const float y0 = std::max(world_.y, std::min({a.y, b.y, frame_.y}));
    const float y1 = std::min(world_.y + world_.h, std::max({a.y, b.y, frame_.y + frame_.h}));
    shown_ = {x0, y0, x1 - x0, y1 - y0};
  }
  background_ = cam ? sdlColor(cam->background) : SDL_Color{0, 0, 0, 255};
  background_.a = 255;
  // A camera that sees nothing (no size, no width) shows only its background.
  if (cam && cam->orthographicSize > 0 && cam->aspect > 0) {
    gatherItems(engine);
    // New art is gathered in a first pass and rasterised together, then the frame is drawn.
    textures_.beginCollecting();
    incomplete_ = false;
    collectUpcomingArt(engine, *cam, frameSize);
    drawItems(*cam, frameSize);
    // The first frame of a scene knows all it holds: the last scene's textures it will not
    // ask for go before anything new is made, so that two scenes' art is never held at once.
    if (framesInScene_ == 0 && textures_.keptCount()) {
      std::vector<Upcoming> all;
      listArt(engine.world(), engine.layouts(), *cam, frameSize, all);
      std::vector<std::string> wanted;
      wanted.reserve(all.size());
      for (const Upcoming& u : all) wanted.push_back(u.image);
      textures_.keepOnly(wanted);
    }
    ++framesInScene_;
    if (textures_.loadCollected()) {
      used_ = 0;
      incomplete_ = false;
      drawItems(*cam, frameSize);
    }
  }
  if (!incomplete_) sceneComplete_ = true;
  return signature();
}

// A new scene: its art is made anew (what the last one held serving it where it can), its
// texts too.
void SceneRenderer::startScene(uint64_t serial) {
  scene_ = serial;
  framesInScene_ = 0;
  upcoming_.clear();
  upcomingDone_ = 0;
  textures_.sceneChanged();
  texts_.clear();
  sceneComplete_ = false;
  aheadBegun_ = false;
  aheadArt_.clear();
  aheadDone_ = 0;
  aheadBytes_ = 0;
}

// What the frame draws, in drawing order: sorting order, then depth (far first), then the
// scene's order.
void SceneRenderer::gatherItems(Engine& engine) {
  std::vector<Item>& items = items_;
  items.clear();
  size_t seq = 0;
  engine.world().forEachObject([&](GameObject& ob) {
    GameObject* o = &ob;
    if (o->destroying() || !o->activeInHierarchy()) return;
    float z = o->position().z;
    for (const auto& c : o->components()) {
      if (c->removing()) continue;
      if (auto* s = dynamic_cast<Sprite*>(c.get())) {
        items.push_back({s->sortingOrder, z, seq++, 0, o});
        break;
      }
    }
    if (Text* t = o->get<Text>()) items.push_back({t->sortingOrder, z, seq++, 1, o});
    if (ParticleEffect* p = o->get<ParticleEffect>())
      items.push_back({p->sortingOrder, z, seq++, 2, o});
  });
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
}

int SceneRenderer::clipFor(const GameObject& o, const Camera& cam) {
  if (o.inScenery()) return kEverywhere;
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &cam.object()) return kFrameOnly;
  return kShown;
}

void SceneRenderer::drawItems(const Camera& cam, Vec2 frameSize) {
  for (const Item& it : items_) {
    clip_ = clipFor(*it.object, cam);
    if (it.kind == 0)
      drawSprite(*it.object, cam, frameSize);
    else if (it.kind == 1)
      drawText(*it.object, cam, frameSize);
    else
      drawParticles(*it.object, cam, frameSize);
  }
}

// In the window, what the scene holds beyond its first frame follows over the next frames, a
// few images at a time; a screenshot asks only for what it shows.
void SceneRenderer::collectUpcomingArt(Engine& engine, const Camera& cam, Vec2 frameSize) {
  if (textures_.sizes() != ArtSizes::largestDrawn) return;
  if (framesInScene_ == 1) {
    listArt(engine.world(), engine.layouts(), cam, frameSize, upcoming_);
    upcomingDone_ = 0;
  }
  // Bounded by the pixels to rasterise, not by the images, so a frame of big art stays a
  // frame: at least one image, then more while they stay under the budget together.
  while (upcomingDone_ < upcoming_.size()) {
    const Upcoming& u = upcoming_[upcomingDone_];
    const double before = textures_.collectedPixels();
    if (before > 0 && before >= kUpcomingPixelsPerFrame) break;
    textures_.image(u.image, u.perArtPixel, u.who);
    ++upcomingDone_;
  }
  if (framesInScene_ < 2 || upcomingDone_ < upcoming_.size()) return;
  // The last scene's textures that this one asked for are its own now; the rest go.
  textures_.dropKept();
  // Waiting on nothing: the art of the scenes that may come next.
  if (makeAhead_ && sceneComplete_ && !textures_.waitingForArt()) makeAhead(engine, frameSize);
}

// A piece of the scenes ahead a frame: a few of the images listed asked for (the pictures
// each scene shows as it starts first), while the textures stay under the budget; else a
// few milliseconds of building the next scene, whose art is then listed.
void SceneRenderer::makeAhead(Engine& engine, Vec2 frameSize) {
  if (!aheadBegun_) {
    aheadBegun_ = true;
    if (engine.scenesAfter) ahead_.begin(engine.scenesAfter(engine.sceneIndex()), engine.layouts());
    aheadBytes_ = textures_.bytes();
  }
  while (aheadDone_ < aheadArt_.size() && textures_.collectedPixels() < kUpcomingPixelsPerFrame) {
    const Upcoming& u = aheadArt_[aheadDone_++];
    const auto size = imageWorldSize(u.image);
    if (!size) continue;
    const auto bytes = static_cast<size_t>(4.0 * size->x * kPixelsPerUnit *
                                           TextureCache::stepScale(u.perArtPixel.x) * size->y *
                                           kPixelsPerUnit * TextureCache::stepScale(u.perArtPixel.y));
    if (aheadBytes_ + bytes > kAheadBytes) continue;  // too much: smaller ones may still fit
    if (textures_.makeAhead(u.image, u.perArtPixel, u.who)) aheadBytes_ += bytes;
  }
  if (aheadDone_ < aheadArt_.size() || !ahead_.busy()) return;
  const Uint64 until = SDL_GetPerformanceCounter() +
                       static_cast<Uint64>(kAheadBuildTime * SDL_GetPerformanceFrequency());
  while (!ahead_.step())
    if (!ahead_.busy() || SDL_GetPerformanceCounter() >= until) return;
  // Built: its art as this renderer would list it at the start, the pictures shown first.
  Camera* cam = nullptr;
  ahead_.built()->forEachObject([&](GameObject& o) {
    if (Camera* c = o.get<Camera>(); !cam && c && c->enabled() && o.activeInHierarchy()) cam = c;
  });
  if (cam && cam->orthographicSize > 0 && cam->aspect > 0) {
    listArt(*ahead_.built(), *ahead_.builder(), *cam, frameSize, aheadArt_);
    std::stable_partition(aheadArt_.begin(), aheadArt_.end(),
                          [](const Upcoming& u) { return u.shown; });
  }
  aheadDone_ = 0;
  ahead_.next();
}

// A signature of the frame prepared: the same frame twice gives the same number.
uint64_t SceneRenderer::signature() const {
  uint64_t h = 1469598103934665603ull;
  h = fnv(h, &frame_, sizeof frame_);
  h = fnv(h, &world_, sizeof world_);
  h = fnv(h, &shown_, sizeof shown_);
  h = fnv(h, &background_, sizeof background_);
  for (size_t i = 0; i < used_; ++i) {
    const Batch& b = batches_[i];
    h = fnv(h, &b.texture, sizeof b.texture);
    h = fnv(h, &b.clip, sizeof b.clip);
    h = fnv(h, b.vertices.data(), b.vertices.size() * sizeof(SDL_Vertex));
    if (b.copy) {
      h = fnv(h, &b.source, sizeof b.source);
      h = fnv(h, &b.target, sizeof b.target);
      h = fnv(h, &b.angle, sizeof b.angle);
      h = fnv(h, &b.flip, sizeof b.flip);
      h = fnv(h, &b.color, sizeof b.color);
    }
  }
  return h;
}

void SceneRenderer::submit() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  auto pixels = [](const FrameRect& r) {
    return SDL_Rect{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                    static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
  };
  const SDL_Rect clips[3] = {pixels(frame_), pixels(shown_), pixels(world_)};
  SDL_RenderSetClipRect(renderer_, &clips[kEverywhere]);
  SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
  SDL_RenderFillRect(renderer_, &clips[kEverywhere]);
  int clipped = kEverywhere;
  for (size_t i = 0; i < used_; ++i) {
    const Batch& b = batches_[i];
    if (int want = b.clip; want != clipped) {
      SDL_RenderSetClipRect(renderer_, &clips[want]);
      clipped = want;
    }
    if (b.copy) {
      SDL_SetTextureColorMod(b.texture, b.color.r, b.color.g, b.color.b);
      SDL_SetTextureAlphaMod(b.texture, b.color.a);
      SDL_RenderCopyExF(renderer_, b.texture, &b.source, &b.target, b.angle, nullptr, b.flip);
      SDL_SetTextureColorMod(b.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(b.texture, 255);
      continue;
    }
    SDL_RenderGeometry(renderer_, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                       b.indices.data(), static_cast<int>(b.indices.size()));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace derrick
