/*
 * Stateless geometry: the scene frame is fitted into the output, that rectangle is widened into
 * the world's margins, and points are mapped between output and frame pixels through the same
 * fitted rectangle.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace derrick {

FrameRect letterbox(Vec2 output, float aspect) {
  if (output.x <= 0 || output.y <= 0 || aspect <= 0) return {};
  FrameRect r;
  if (output.x / output.y > aspect) {
    r.h = output.y;
    r.w = output.y * aspect;
  } else {
    r.w = output.x;
    r.h = output.x / aspect;
  }
  r.x = (output.x - r.w) / 2;
  r.y = (output.y - r.h) / 2;
  return r;
}

FrameRect worldRect(Vec2 output, const FrameRect& frame) {
  if (frame.w <= 0 || frame.h <= 0) return frame;
  FrameRect r = frame;
  // An output of 2100 x 800 with a 1200 x 800 frame gets a world about 1867 wide (800 * 21 / 9),
  // leaving bars of about 117 on either side.
  r.w = std::min(output.x, frame.h * kWidestView);
  r.w = std::max(r.w, frame.w);
  r.h = std::min(output.y, frame.w / kTallestView);
  r.h = std::max(r.h, frame.h);
  r.x = frame.x + (frame.w - r.w) / 2;
  r.y = frame.y + (frame.h - r.h) / 2;
  return r;
}

Vec2 sceneFrameFor(Vec2 size) {
  constexpr float kAspect = 1.5f;
  if (size.x > 0 && size.y > 0 && std::fabs(size.x / size.y - kAspect) <= 0.01f) return size;
  return {1200, 800};
}

std::optional<Vec2> outputToFrame(Vec2 p, const FrameRect& r, Vec2 frameSize) {
  if (r.w <= 0 || r.h <= 0) return std::nullopt;
  float u = (p.x - r.x) / r.w, v = (p.y - r.y) / r.h;
  // The edges count as inside, so u = 1 yields frameSize.x itself.
  if (u < 0 || u > 1 || v < 0 || v > 1) return std::nullopt;
  return Vec2{u * frameSize.x, v * frameSize.y};
}

Vec2 frameToOutput(Vec2 p, const FrameRect& r, Vec2 frameSize) {
  return {r.x + p.x / frameSize.x * r.w, r.y + p.y / frameSize.y * r.h};
}

}  // namespace derrick
