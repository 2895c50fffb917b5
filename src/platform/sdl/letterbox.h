// The scene frame inside a window of any size: the largest rectangle of the frame's aspect,
// centred; on the other sides the world goes on (the margins), up to the shapes below.
// Output pixels are the renderer's real pixels (HiDPI).
#pragma once

#include <optional>

#include "platform/math.h"

namespace derrick {

struct FrameRect {
  float x = 0, y = 0, w = 0, h = 0;
};

FrameRect letterbox(Vec2 output, float aspect);

// The shapes the world fills, widest and tallest: scenery is drawn wide enough for the one
// and tall enough for the other. A screen of a shape beyond them shows the world of that
// shape with bars.
constexpr float kWidestView = 21.0f / 9.0f;
constexpr float kTallestView = 4.0f / 3.0f;

// The part of the output the world fills around the scene frame (frame, letterboxed into
// output): the whole output when its shape lies between the tallest and the widest view.
FrameRect worldRect(Vec2 output, const FrameRect& frame);

// The scene frame that a window (or a headless picture) of this size shows: the size itself
// when it is 3:2, else 1200 x 800, letterboxed into it.
Vec2 sceneFrameFor(Vec2 size);

// A point of the output in pixels of the scene frame (frameSize); nullopt in the bars.
std::optional<Vec2> outputToFrame(Vec2 point, const FrameRect& rect, Vec2 frameSize);
Vec2 frameToOutput(Vec2 point, const FrameRect& rect, Vec2 frameSize);

}  // namespace derrick
