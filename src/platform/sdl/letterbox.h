// The scene frame inside a window of any size: the largest rectangle of the frame's aspect,
// centred, with bars on the other sides. Output pixels are the renderer's real pixels (HiDPI).
#pragma once

#include <optional>

#include "platform/math.h"

namespace derrick {

struct FrameRect {
  float x = 0, y = 0, w = 0, h = 0;
};

FrameRect letterbox(Vec2 output, float aspect);

// The scene frame that a window (or a headless picture) of this size shows: the size itself
// when it is 3:2, else 1200 x 800, letterboxed into it.
Vec2 sceneFrameFor(Vec2 size);

// A point of the output in pixels of the scene frame (frameSize); nullopt in the bars.
std::optional<Vec2> outputToFrame(Vec2 point, const FrameRect& rect, Vec2 frameSize);
Vec2 frameToOutput(Vec2 point, const FrameRect& rect, Vec2 frameSize);

}  // namespace derrick
