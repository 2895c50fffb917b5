// The ease codes of tween steps: one enum, one table of curves. The codes are fixed
// integers shared by scripts, layouts and tests.
#pragma once

#include <optional>
#include <string_view>

#include "platform/math.h"

namespace derrick {

enum class Ease : int {
  easeInQuad = 0,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  linear,
  spring,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
  punch
};
inline constexpr int kEaseCount = static_cast<int>(Ease::punch) + 1;

// The value between start s and end e at progress v (0 to 1) along the curve.
float ease(Ease code, float s, float e, float v);
// The same for three axes at once: each axis exactly as the one-number curve gives it.
Vec3 ease(Ease code, const Vec3& s, const Vec3& e, float v);
std::string_view easeName(Ease code);
std::optional<Ease> easeFromName(std::string_view name);  // case-insensitive
std::optional<Ease> easeFromCode(int code);

enum class Loop : int { none = 0, loop = 1, pingPong = 2, toAndFro = 3 };
std::optional<Loop> loopFromName(std::string_view name);

}  // namespace derrick
