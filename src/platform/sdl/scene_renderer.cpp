#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image_info.h"
#include "platform/particles.h"
#include "platform/sdl/sprite_geometry.h"
#include "platform/services.h"
#include "platform/sprite.h"

namespace derrick {

namespace {

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color sdlColor(const Color& c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }
Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

struct Item {
  int order;
  float depth;
  size_t sequence;
  int kind;  // 0 sprite, 1 text, 2 particles
  GameObject* object;
};

uint64_t fnv(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), texts_(renderer) {}

bool SceneRenderer::visible(const Vec2* c, int n) const {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
  }
  return x1 >= frame_.x && x0 <= frame_.x + frame_.w && y1 >= frame_.y && y0 <= frame_.y + frame_.h;
}

void SceneRenderer::quad(SDL_Texture* texture, const Vec2 c[4], Vec2 uv0, Vec2 uv1,
                         SDL_Color color) {
  if (used_ == 0 || batches_[used_ - 1].texture != texture) {
    if (used_ == batches_.size()) batches_.push_back({});
    Batch& b = batches_[used_++];
    b.texture = texture;
    b.vertices.clear();
    b.indices.clear();
  }
  Batch& b = batches_[used_ - 1];
  int base = static_cast<int>(b.vertices.size());
  // Corners: local (lo.x, lo.y), (hi.x, lo.y), (hi.x, hi.y), (lo.x, hi.y).
  const Vec2 uv[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
  for (int i = 0; i < 4; ++i) b.vertices.push_back({{c[i].x, c[i].y}, color, {uv[i].x, uv[i].y}});
  for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + i);
}

void SceneRenderer::drawSprite(GameObject& o, const Camera& cam, Vec2 frameSize) {
  for (Sprite* s : o.getAll<Sprite>()) {
    if (!s->enabled() || s->color.a <= 0) continue;
    ScreenMap m = screenMap(o, cam, frameSize, frame_);
    if (m.degenerate()) continue;
    Vec2 lo, hi;
    pivotRect(s->drawSize(), s->pivot, lo, hi);
    Vec2 bounds[4] = {m(lo.x, lo.y), m(hi.x, lo.y), m(hi.x, hi.y), m(lo.x, hi.y)};
    if (!visible(bounds, 4)) continue;
    TextureRef t = textures_.image(s->image(), m.scale() / kPixelsPerUnit, o.name());
    SDL_Color color = sdlColor(s->color);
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
  for (Text* t : o.getAll<Text>()) {
    if (!t->enabled() || t->color.a <= 0 || t->text.empty() || t->fontSize <= 0) continue;
    ScreenMap m = screenMap(o, cam, frameSize, frame_);
    if (m.degenerate()) continue;
    float pxPerUnit = std::hypot(m.axisY.x, m.axisY.y);
    int linePx = static_cast<int>(std::lround(t->fontSize * pxPerUnit));
    if (linePx < 2) continue;
    int wrapPx = t->wrapWidth > 0 ? static_cast<int>(t->wrapWidth / t->fontSize * linePx) : 0;
    int align = t->align == Text::Align::Left ? 0 : t->align == Text::Align::Right ? 2 : 1;
    TextTexture tt = texts_.text(t->text, linePx, t->bold, wrapPx, align);
    if (!tt.texture) continue;
    float k = t->fontSize / tt.lineSkip;
    float w = tt.width * k, h = tt.height * k;
    float x0 = align == 0 ? 0 : align == 2 ? -w : -w / 2;
    Vec2 c[4] = {m(x0, -h / 2), m(x0 + w, -h / 2), m(x0 + w, h / 2), m(x0, h / 2)};
    if (!visible(c, 4)) continue;
    quad(tt.texture, c, {0, 1}, {1, 0}, sdlColor(t->color));
  }
}

void SceneRenderer::drawParticles(GameObject& o, const Camera& cam, Vec2 frameSize) {
  for (ParticleEffect* e : o.getAll<ParticleEffect>()) {
    if (e->particles().empty()) continue;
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
      TextureRef t = textures_.image(
          e->image, pxPerUnit * biggest / std::max(natural.x * kPixelsPerUnit, 1.0f), o.name());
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

void SceneRenderer::drawAdOverlay() {
  if (!adsOverlay_) return;
  auto box = [&](float x0, float y0, float x1, float y1, SDL_Color fill, const char* label,
                 float line) {
    Vec2 c[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    quad(textures_.white(), c, {0, 1}, {1, 0}, fill);
    TextTexture tt = texts_.text(label, static_cast<int>(line), true, 0, 1);
    if (!tt.texture) return;
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float w = static_cast<float>(tt.width), h = static_cast<float>(tt.height);
    Vec2 t[4] = {{cx - w / 2, cy + h / 2},
                 {cx + w / 2, cy + h / 2},
                 {cx + w / 2, cy - h / 2},
                 {cx - w / 2, cy - h / 2}};
    quad(tt.texture, t, {0, 1}, {1, 0}, {255, 255, 255, 255});
  };
  const FrameRect& f = frame_;
  if (ads().interstitialUp)
    box(f.x + f.w * 0.1f, f.y + f.h * 0.1f, f.x + f.w * 0.9f, f.y + f.h * 0.9f, {40, 40, 40, 235},
        "Advertisement (placeholder)", f.h * 0.06f);
  if (ads().bannerUp)
    box(f.x + f.w * 0.2f, f.y + f.h * 0.9f, f.x + f.w * 0.8f, f.y + f.h, {40, 40, 40, 220},
        "Banner ad (placeholder)", f.h * 0.045f);
}

uint64_t SceneRenderer::prepare(Engine& engine, Vec2 output) {
  if (engine.sceneLoads() != sceneLoads_ || &engine != engine_) {
    sceneLoads_ = engine.sceneLoads();
    engine_ = &engine;
    textures_.clear();
    texts_.clear();
  }
  output_ = output;
  used_ = 0;
  Vec2 frameSize = engine.screenSize;
  frame_ = letterbox(output, frameSize.y > 0 ? frameSize.x / frameSize.y : 1.5f);
  Camera* cam = mainCamera();
  camera_ = cam != nullptr;
  background_ = cam ? sdlColor(cam->background) : SDL_Color{0, 0, 0, 255};
  background_.a = 255;
  if (cam) {
    static thread_local std::vector<Item> items;
    items.clear();
    size_t seq = 0;
    for (GameObject* o : engine.world().allObjects()) {
      if (o->destroying() || !o->activeInHierarchy()) continue;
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
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.order != b.order) return a.order < b.order;
      if (a.depth != b.depth) return a.depth > b.depth;
      return a.sequence < b.sequence;
    });
    for (const Item& it : items) {
      if (it.kind == 0)
        drawSprite(*it.object, *cam, frameSize);
      else if (it.kind == 1)
        drawText(*it.object, *cam, frameSize);
      else
        drawParticles(*it.object, *cam, frameSize);
    }
  }
  drawAdOverlay();

  uint64_t h = 1469598103934665603ull;
  h = fnv(h, &frame_, sizeof frame_);
  h = fnv(h, &background_, sizeof background_);
  for (size_t i = 0; i < used_; ++i) {
    const Batch& b = batches_[i];
    h = fnv(h, &b.texture, sizeof b.texture);
    h = fnv(h, b.vertices.data(), b.vertices.size() * sizeof(SDL_Vertex));
  }
  return h;
}

void SceneRenderer::submit() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect clip{static_cast<int>(std::lround(frame_.x)), static_cast<int>(std::lround(frame_.y)),
                static_cast<int>(std::lround(frame_.w)), static_cast<int>(std::lround(frame_.h))};
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
  SDL_RenderFillRect(renderer_, &clip);
  for (size_t i = 0; i < used_; ++i) {
    const Batch& b = batches_[i];
    SDL_RenderGeometry(renderer_, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                       b.indices.data(), static_cast<int>(b.indices.size()));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace derrick
