/*
 * Computes eased values between a start and an end, and translates ease and loop names and codes.
 * Both ease() overloads go through one template, curve(), which scales the difference d = e - s by
 * a shape that depends on v alone, with v running from 0 to 1. The name table and the numeric ease
 * codes share one order, on which the lookups in both directions rely.
 */
#include "platform/ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace derrick {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

template <class V>
V outBounce(V s, V e, float v) {
  V d = e - s;
  float f;
  if (v < 1 / 2.75f) {
    f = 7.5625f * v * v;
  } else if (v < 2 / 2.75f) {
    v -= 1.5f / 2.75f;
    f = 7.5625f * v * v + 0.75f;
  } else if (v < 2.5f / 2.75f) {
    v -= 2.25f / 2.75f;
    f = 7.5625f * v * v + 0.9375f;
  } else {
    v -= 2.625f / 2.75f;
    f = 7.5625f * v * v + 0.984375f;
  }
  return s + d * f;
}

template <class V>
V inBounce(V s, V e, float v) {
  V d = e - s;
  // The out curve run backwards and turned over: at v = 0.5 it gives 1 - 0.765625 = 0.234375 of d.
  // V{} serves as a zero start, so s is added once at the end.
  return d - outBounce(V{}, d, 1 - v) + s;
}

constexpr float kPeriod = 0.3f;
// A quarter period of shift makes the sine exactly -1 at v = 0, which cancels d at the start of
// the out curve and supplies it at the end of the in curve.
constexpr float kShift = kPeriod / 4;  // 0.075

float elastic(float v) { return std::sin((v - kShift) * (2 * kPi) / kPeriod); }

// The ease table: each curve written once for a value of any kind (one number, or the three
// axes of a position, a turn or a scale). The curve's shape depends on v alone, so for three
// axes it is worked out once, and each axis gets exactly what the one-number curve gives it.
template <class V>
V curve(Ease code, V s, V e, float v) {
  const V d = e - s;
  switch (code) {
    case Ease::easeInQuad:
      return d * v * v + s;
    case Ease::easeOutQuad:
      return -d * v * (v - 2) + s;
    case Ease::easeInOutQuad: {
      // The in-out curves double v, use the in shape below 1 and a shifted out shape from there
      // on, each covering half of d. For v = 0.75, u is 1.5, then 0.5, and the result is s + 0.875
      // d.
      float u = v * 2;
      if (u < 1) return d / 2 * u * u + s;
      u -= 1;
      return -d / 2 * (u * (u - 2) - 1) + s;
    }
    case Ease::easeInCubic:
      return d * v * v * v + s;
    case Ease::easeOutCubic: {
      float u = v - 1;
      return d * (u * u * u + 1) + s;
    }
    case Ease::easeInOutCubic: {
      float u = v * 2;
      if (u < 1) return d / 2 * u * u * u + s;
      u -= 2;
      return d / 2 * (u * u * u + 2) + s;
    }
    case Ease::easeInQuart:
      return d * v * v * v * v + s;
    case Ease::easeOutQuart: {
      float u = v - 1;
      return -d * (u * u * u * u - 1) + s;
    }
    case Ease::easeInOutQuart: {
      float u = v * 2;
      if (u < 1) return d / 2 * u * u * u * u + s;
      u -= 2;
      return -d / 2 * (u * u * u * u - 2) + s;
    }
    case Ease::easeInQuint:
      return d * v * v * v * v * v + s;
    case Ease::easeOutQuint: {
      float u = v - 1;
      return d * (u * u * u * u * u + 1) + s;
    }
    case Ease::easeInOutQuint: {
      float u = v * 2;
      if (u < 1) return d / 2 * u * u * u * u * u + s;
      u -= 2;
      return d / 2 * (u * u * u * u * u + 2) + s;
    }
    case Ease::easeInSine:
      return -d * std::cos(v * kPi / 2) + d + s;
    case Ease::easeOutSine:
      return s + d * std::sin(v * kPi / 2);
    case Ease::easeInOutSine:
      return s - d / 2 * (std::cos(kPi * v) - 1);
    // Penner's expo curves pin their ends exactly.
    case Ease::easeInExpo:
      // The power is still 2^-10 at v = 0, so without the pin the curve would start about 0.001 d
      // away from s.
      return v <= 0 ? s : d * std::pow(2.0f, 10 * (v - 1)) + s;
    case Ease::easeOutExpo:
      return v >= 1 ? e : d * (-std::pow(2.0f, -10 * v) + 1) + s;
    case Ease::easeInOutExpo: {
      if (v <= 0) return s;
      if (v >= 1) return e;
      float u = v * 2;
      if (u < 1) return d / 2 * std::pow(2.0f, 10 * (u - 1)) + s;
      u -= 1;
      return d / 2 * (-std::pow(2.0f, -10 * u) + 2) + s;
    }
    case Ease::easeInCirc:
      // The max keeps the root real when v lies slightly outside 0 to 1.
      return -d * (std::sqrt(std::max(0.0f, 1 - v * v)) - 1) + s;
    case Ease::easeOutCirc: {
      float u = v - 1;
      return d * std::sqrt(std::max(0.0f, 1 - u * u)) + s;
    }
    case Ease::easeInOutCirc: {
      float u = v * 2;
      if (u < 1) return -d / 2 * (std::sqrt(std::max(0.0f, 1 - u * u)) - 1) + s;
      u -= 2;
      return d / 2 * (std::sqrt(std::max(0.0f, 1 - u * u)) + 1) + s;
    }
    case Ease::linear:
      return s + d * std::clamp(v, 0.0f, 1.0f);
    case Ease::spring: {
      // The clamp matters for more than the range: with u above 1, the fractional power below
      // would have a negative base and give NaN. At u = 1 the swing fades to nothing and the
      // factor is 1, so the curve ends on e.
      float u = std::clamp(v, 0.0f, 1.0f);
      u = (std::sin(u * kPi * (0.2f + 2.5f * u * u * u)) * std::pow(1 - u, 2.2f) + u) *
          (1 + 1.2f * (1 - u));
      return s + d * u;
    }
    case Ease::easeInBounce:
      return inBounce(s, e, v);
    case Ease::easeOutBounce:
      return outBounce(s, e, v);
    case Ease::easeInOutBounce:
      // Each half is a full bounce at half height: v = 0.25 gives inBounce at 0.5, so 0.234375 /
      // 2, about 0.117 of d.
      if (v < 0.5f) return inBounce(V{}, d, v * 2) * 0.5f + s;
      return outBounce(V{}, d, v * 2 - 1) * 0.5f + d * 0.5f + s;
    case Ease::easeInBack: {
      const float c = 1.70158f;
      // Goes below s first, by about 0.1 d near v = 0.42, because the bracket is negative until v
      // passes c / (c + 1).
      return d * v * v * ((c + 1) * v - c) + s;
    }
    case Ease::easeOutBack: {
      const float c = 1.70158f;
      float u = v - 1;
      return s + d * (u * u * ((c + 1) * u + c) + 1);
    }
    case Ease::easeInOutBack: {
      // Each half covers only d / 2, so the larger c keeps the overshoot at about 0.1 d.
      const float c = 1.70158f * 1.525f;
      float u = 2 * v;
      if (u < 1) return s + d / 2 * (u * u * ((c + 1) * u - c));
      u = 2 * v - 2;
      return s + d / 2 * (u * u * ((c + 1) * u + c) + 2);
    }
    case Ease::easeInElastic: {
      // The ends are returned directly because the sine term is not zero at both: at v = 0 the
      // formula would be about 0.0005 d off.
      if (v == 0) return s;
      if (v == 1) return e;
      float w = v - 1;
      return s - d * std::pow(2.0f, 10 * w) * elastic(w);
    }
    case Ease::easeOutElastic:
      if (v == 0) return s;
      if (v == 1) return e;
      return s + d + d * std::pow(2.0f, -10 * v) * elastic(v);
    case Ease::easeInOutElastic: {
      if (v == 0) return s;
      float u = 2 * v;
      if (u == 2) return e;
      float w = u - 1;
      if (u < 1) return s - 0.5f * d * std::pow(2.0f, 10 * w) * elastic(w);
      return s + d + 0.5f * d * std::pow(2.0f, -10 * w) * elastic(w);
    }
    case Ease::punch: {
      // A knock towards the target that settles back where it started.
      if (v <= 0 || v >= 1) return s;
      // Three full swings under a decaying factor. e sets the strength and is not a resting place:
      // the first swing is at about 0.56 d when v = 1/12.
      return s + d * std::pow(2.0f, -10 * v) * std::sin(v * 2 * kPi * 3);
    }
  }
  // A code that matches no case gives the end value.
  return e;
}

}  // namespace

float ease(Ease code, float s, float e, float v) { return curve(code, s, e, v); }

Vec3 ease(Ease code, const Vec3& s, const Vec3& e, float v) { return curve(code, s, e, v); }

namespace {
// The order must follow the numeric ease codes: easeName() indexes by code and easeFromName()
// casts the index back. The assertion below checks the count, not the order.
constexpr std::string_view kNames[] = {
    "easeInQuad",      "easeOutQuad",      "easeInOutQuad", "easeInCubic",    "easeOutCubic",
    "easeInOutCubic",  "easeInQuart",      "easeOutQuart",  "easeInOutQuart", "easeInQuint",
    "easeOutQuint",    "easeInOutQuint",   "easeInSine",    "easeOutSine",    "easeInOutSine",
    "easeInExpo",      "easeOutExpo",      "easeInOutExpo", "easeInCirc",     "easeOutCirc",
    "easeInOutCirc",   "linear",           "spring",        "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",       "easeOutBack",   "easeInOutBack",  "easeInElastic",
    "easeOutElastic",  "easeInOutElastic", "punch"};
static_assert(std::size(kNames) == kEaseCount, "one name for every ease code");

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many characters of b as a has. The casts
  // are needed because std::tolower is undefined for negative char values other than EOF.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

std::string_view easeName(Ease code) {
  const int c = static_cast<int>(code);
  return c >= 0 && c < kEaseCount ? kNames[c] : std::string_view();
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i)
    if (equalsIgnoreCase(kNames[i], name)) return static_cast<Ease>(i);
  return std::nullopt;
}

std::optional<Ease> easeFromCode(int code) {
  // The range is checked before the cast, so the result always has an entry in the name table.
  if (code < 0 || code >= kEaseCount) return std::nullopt;
  return static_cast<Ease>(code);
}

std::optional<Loop> loopFromName(std::string_view name) {
  if (equalsIgnoreCase(name, "none")) return Loop::none;
  if (equalsIgnoreCase(name, "loop")) return Loop::loop;
  if (equalsIgnoreCase(name, "pingPong")) return Loop::pingPong;
  if (equalsIgnoreCase(name, "toAndFro")) return Loop::toAndFro;
  return std::nullopt;
}

}  // namespace derrick
