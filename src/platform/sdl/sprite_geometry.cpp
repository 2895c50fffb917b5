/*
 * Turns a sprite into textured rectangles in its local plane, and builds the affine map that
 * carries such rectangles to output pixels. spritePieces() sets the drawn size around the pivot,
 * cuts it according to the draw mode, then mirrors the result if a flip is set. The two halves
 * meet only in the caller, which puts piece corners through the map. No state is kept between
 * calls, and pieces are appended to a vector that is not cleared first.
 */
#include "platform/sdl/sprite_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/image_info.h"
#include "platform/sprite.h"

namespace derrick {

float ScreenMap::scale() const {
  return std::max(std::hypot(axisX.x, axisX.y), std::hypot(axisY.x, axisY.y));
}

bool ScreenMap::degenerate() const {
  // The cross product is the area in pixels of one local unit square. Near zero, as when one axis
  // is scaled to 0, the sprite has collapsed to a line or a point.
  return std::fabs(axisX.x * axisY.y - axisX.y * axisY.x) < 1e-6f;
}

ScreenMap screenMap(const GameObject& object, const Camera& camera, Vec2 frameSize,
                    const FrameRect& output) {
  auto at = [&](float x, float y) {
    Vec2 s = camera.worldToScreen(object.transformPoint({x, y, 0}), frameSize);
    return frameToOutput(s, output, frameSize);
  };
  // Three points fix an affine map: the images of (1, 0) and (0, 1), less the image of the origin,
  // are its two axes.
  Vec2 o = at(0, 0), px = at(1, 0), py = at(0, 1);
  return {o, {px.x - o.x, px.y - o.y}, {py.x - o.x, py.y - o.y}};
}

void pivotRect(Vec2 size, Vec2 pivot, Vec2& lo, Vec2& hi) {
  // The pivot is a fraction of the size counted from the lower left: size (2, 1) with pivot (0.5,
  // 0) gives lo (-1, 0) and hi (1, 1).
  lo = {-pivot.x * size.x, -pivot.y * size.y};
  hi = {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
}

SliceCuts nineSliceCuts(Vec2 lo, Vec2 hi, Vec2 art, float left, float right, float top,
                        float bottom) {
  SliceCuts c{};
  float w = hi.x - lo.x, h = hi.y - lo.y;
  float l = left / kPixelsPerUnit, r = right / kPixelsPerUnit;
  float t = top / kPixelsPerUnit, b = bottom / kPixelsPerUnit;
  // Two borders of 100 art pixels on a width of 1 unit give k = 0.5, so each shrinks to 0.5 and
  // the middle column has no width. The second test prevents a division by zero.
  if (l + r > w && l + r > 0) {
    float k = w / (l + r);
    l *= k;
    r *= k;
  }
  if (t + b > h && t + b > 0) {
    float k = h / (t + b);
    t *= k;
    b *= k;
  }
  float aw = std::max(art.x, 1.0f), ah = std::max(art.y, 1.0f);
  c.x[0] = lo.x, c.x[1] = lo.x + l, c.x[2] = hi.x - r, c.x[3] = hi.x;
  // Texture cuts use the full borders, not the shrunken ones, so a squeezed corner still shows all
  // of its art.
  c.u[0] = 0, c.u[1] = left / aw, c.u[2] = 1 - right / aw, c.u[3] = 1;
  c.y[0] = lo.y, c.y[1] = lo.y + b, c.y[2] = hi.y - t, c.y[3] = hi.y;
  c.v[0] = 1, c.v[1] = 1 - bottom / ah, c.v[2] = top / ah, c.v[3] = 0;
  return c;
}

namespace {

// Cuts [a, b) of texture coordinate space (offset included) at whole tiles.
template <class F>
void cutAtTiles(float from, float span, F&& each) {
  if (span <= 0) return;
  // Passes on distances from the start, then fractions within the tile. From 0.25 with span 1.5,
  // the pieces are 0..0.75 showing 0.25..1, and 0.75..1.5 showing 0..0.75.
  float t = from, end = from + span;
  int guard = 0;
  while (t < end - 1e-6f && guard++ < 4096) {
    // The small slack counts a position just under a whole number as the next tile, so rounding
    // leaves no sliver there.
    float k = std::floor(t + 1e-6f);
    float next = std::min(end, k + 1);
    each(t - from, next - from, t - k, next - k);
    t = next;
  }
}

}  // namespace

void tilePieces(Vec2 lo, Vec2 hi, Vec2 tile, Vec2 offset, std::vector<Piece>& out) {
  if (!(tile.x > 0) || !(tile.y > 0)) return;
  float spanX = (hi.x - lo.x) / tile.x, spanY = (hi.y - lo.y) / tile.y;
  // An infinite span would stay infinite however often the loop below halves it.
  if (!std::isfinite(spanX) || !std::isfinite(spanY)) return;
  // A size grown at run time past what a layout may ask for is drawn with bigger tiles, so
  // one sprite never becomes millions of pieces.
  while ((std::ceil(spanX) + 1) * (std::ceil(spanY) + 1) > kMaxTiles) {
    // Doubling the tile halves both spans. The added 1 on each axis in the test allows for the
    // extra cut tile an offset can cause.
    tile = {tile.x * 2, tile.y * 2};
    spanX /= 2;
    spanY /= 2;
  }
  // Only the fraction of the offset matters, and floor keeps it positive: -0.25 becomes 0.75.
  float ox = offset.x - std::floor(offset.x), oy = offset.y - std::floor(offset.y);
  cutAtTiles(ox, spanX, [&](float a0, float a1, float u0, float u1) {
    cutAtTiles(oy, spanY, [&](float b0, float b1, float w0, float w1) {
      // w counts up the image; v counts down the texture.
      out.push_back({{lo.x + a0 * tile.x, lo.y + b0 * tile.y},
                     {lo.x + a1 * tile.x, lo.y + b1 * tile.y},
                     {u0, 1 - w0},
                     {u1, 1 - w1}});
    });
  });
}

void spritePieces(const Sprite& s, std::vector<Piece>& out) {
  // Pieces already in the vector belong to others, so the flip below starts from here.
  size_t first = out.size();
  Vec2 lo, hi;
  pivotRect(s.drawSize(), s.pivot, lo, hi);
  Vec2 natural = s.naturalSize();
  switch (s.drawMode) {
    case DrawMode::Simple:
      if (s.material.empty()) {
        out.push_back({lo, hi, {0, 1}, {1, 0}});
      } else {
        // One tile as large as the sprite: an x offset of 0.25 cuts it into two pieces, the second
        // wrapping round to the image's start.
        tilePieces(lo, hi, {hi.x - lo.x, hi.y - lo.y}, materialOffset(s.material), out);
      }
      break;
    case DrawMode::Sliced: {
      Vec2 art{natural.x * kPixelsPerUnit, natural.y * kPixelsPerUnit};
      SliceCuts c =
          nineSliceCuts(lo, hi, art, s.border.left, s.border.right, s.border.top, s.border.bottom);
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
          if (c.x[i + 1] > c.x[i] && c.y[j + 1] > c.y[j])
            out.push_back({{c.x[i], c.y[j]},
                           {c.x[i + 1], c.y[j + 1]},
                           {c.u[i], c.v[j]},
                           {c.u[i + 1], c.v[j + 1]}});
      break;
    }
    case DrawMode::Tiled: {
      Vec2 offset = s.material.empty() ? Vec2{} : materialOffset(s.material);
      tilePieces(lo, hi, natural, offset, out);
      break;
    }
  }
  // A flip mirrors the picture inside its own rectangle, so bounds and colliders stay put.
  if (s.flipX || s.flipY)
    for (size_t i = first; i < out.size(); ++i) {
      Piece& p = out[i];
      if (s.flipX) {
        // Both new ends are worked out before either is stored. In a rectangle from 0 to 2, a
        // piece at 0..0.5 moves to 1.5..2; local0 stays the lower end, so the texture ends are
        // swapped to mirror the picture.
        float a = lo.x + hi.x - p.local1.x, b = lo.x + hi.x - p.local0.x;
        p.local0.x = a, p.local1.x = b;
        std::swap(p.uv0.x, p.uv1.x);
      }
      if (s.flipY) {
        float a = lo.y + hi.y - p.local1.y, b = lo.y + hi.y - p.local0.y;
        p.local0.y = a, p.local1.y = b;
        std::swap(p.uv0.y, p.uv1.y);
      }
    }
}

}  // namespace derrick
