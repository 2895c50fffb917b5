// Game time. The frame loop advances it once per frame; nothing in the game reads the wall
// clock, so headless runs at a fixed step are exactly repeatable.
#pragma once

#include <cstdint>

namespace derrick {

struct Clock {
  // A stall never turns into a jump: a frame counts at most this much game time.
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  double time = 0;      // game time since the process started, at the start of this frame
  float deltaTime = 0;  // game time of this frame (clamped)
  double realTime = 0;  // unscaled, unclamped time
  float realDeltaTime = 0;
  uint64_t frame = 0;

  void advance(float seconds) {
    realDeltaTime = seconds;
    realTime += seconds;
    deltaTime = seconds > kMaxFrameTime ? kMaxFrameTime : seconds;
    time += deltaTime;
    ++frame;
  }
};

Clock& clock();
inline float deltaTime() { return clock().deltaTime; }
inline double gameTime() { return clock().time; }

}  // namespace derrick
