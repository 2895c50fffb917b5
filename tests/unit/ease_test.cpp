// The ease curves at sample points: the game's own formulas exactly, the rest by the
// standard curves of their names (ends on 0 and 1, a known midpoint).
#include "platform/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace derrick {
namespace {

// Checks the easing functions against values worked out separately. A table pins chosen curves at
// sample points, sweeps over the codes check the ends and the mapping between names and codes, and
// the last test compares the three-axis form with the one-number form. The first two allow a small
// tolerance, but the last demands exact equality.
constexpr float kPi = 3.14159265358979f;

struct Sample {
  Ease code;
  float v;
  float expected;  // for s = 2, e = 6 (d = 4)
};

// Four parabolas joined at v = 0.364, 0.727 and 0.909; the samples 0.2, 0.5, 0.85 and 0.95 land in
// one each. At 0.5 the second piece gives 0.765625, so the expected value is 2 + 4 * 0.765625 =
// 5.0625.
float outBounce(float v) {
  if (v < 1 / 2.75f) return 7.5625f * v * v;
  if (v < 2 / 2.75f) return 7.5625f * (v - 1.5f / 2.75f) * (v - 1.5f / 2.75f) + 0.75f;
  if (v < 2.5f / 2.75f) return 7.5625f * (v - 2.25f / 2.75f) * (v - 2.25f / 2.75f) + 0.9375f;
  return 7.5625f * (v - 2.625f / 2.75f) * (v - 2.625f / 2.75f) + 0.984375f;
}

TEST(Ease, FormulasOfTheGameAtSamplePoints) {
  const float c = 1.70158f, c2 = 1.70158f * 1.525f;
  // At v = 0 the sine is -1, so the wave cancels the distance and the curve starts on 2. At v = 1
  // the formula alone gives about 6.002, outside the tolerance, so the rows at 0 and 1 demand
  // exact ends.
  auto elastic = [](float v) {
    return std::pow(2.f, -10 * v) * std::sin((v - 0.075f) * 2 * kPi / 0.3f);
  };
  const Sample samples[] = {
      {Ease::linear, 0.25f, 3},
      {Ease::linear, 1.5f, 6},  // clamped
      {Ease::linear, -1, 2},
      {Ease::easeOutQuad, 0.5f, 2 - 4 * 0.5f * (0.5f - 2)},
      {Ease::easeOutSine, 0.3f, 2 + 4 * std::sin(0.3f * kPi / 2)},
      {Ease::easeInOutSine, 0.3f, 2 - 2 * (std::cos(kPi * 0.3f) - 1)},
      {Ease::easeOutBounce, 0.2f, 2 + 4 * outBounce(0.2f)},
      {Ease::easeOutBounce, 0.5f, 2 + 4 * outBounce(0.5f)},
      {Ease::easeOutBounce, 0.85f, 2 + 4 * outBounce(0.85f)},
      {Ease::easeOutBounce, 0.95f, 2 + 4 * outBounce(0.95f)},
      {Ease::easeOutBack, 0.4f, 2 + 4 * ((0.4f - 1) * (0.4f - 1) * ((c + 1) * (0.4f - 1) + c) + 1)},
      {Ease::easeInOutBack, 0.2f, 2 + 2 * 0.4f * 0.4f * ((c2 + 1) * 0.4f - c2)},
      {Ease::easeInOutBack, 0.8f, 2 + 2 * (-0.4f * -0.4f * ((c2 + 1) * -0.4f + c2) + 2)},
      {Ease::easeOutElastic, 0, 2},
      {Ease::easeOutElastic, 1, 6},
      {Ease::easeOutElastic, 0.3f, 2 + 4 + 4 * elastic(0.3f)},
      {Ease::easeInOutElastic, 0, 2},
      {Ease::easeInOutElastic, 1, 6},
      {Ease::easeInOutElastic, 0.25f,
       2 - 0.5f * 4 * std::pow(2.f, 10 * -0.5f) * std::sin((-0.5f - 0.075f) * 2 * kPi / 0.3f)},
      {Ease::easeInOutElastic, 0.75f,
       2 + 4 + 0.5f * 4 * std::pow(2.f, -10 * 0.5f) * std::sin((0.5f - 0.075f) * 2 * kPi / 0.3f)},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(std::string(easeName(s.code)) + " at " + std::to_string(s.v));
    EXPECT_NEAR(ease(s.code, 2, 6, s.v), s.expected, 1e-4);
  }
}

TEST(Ease, StandardCurvesStartAndEndOnTheirValues) {
  for (int code = 0; code < kEaseCount; ++code) {
    Ease e = *easeFromCode(code);
    if (e == Ease::punch || e == Ease::spring) continue;  // overshoot curves end elsewhere
    SCOPED_TRACE(std::string(easeName(e)));
    EXPECT_NEAR(ease(e, 2, 6, 0), 2, 1e-3);
    EXPECT_NEAR(ease(e, 2, 6, 1), 6, 1e-3);
  }
  // Symmetric in-out curves pass the middle at the middle.
  for (Ease e :
       {Ease::easeInOutQuad, Ease::easeInOutCubic, Ease::easeInOutQuart, Ease::easeInOutQuint,
        Ease::easeInOutSine, Ease::easeInOutExpo, Ease::easeInOutCirc, Ease::easeInOutBounce}) {
    SCOPED_TRACE(std::string(easeName(e)));
    EXPECT_NEAR(ease(e, 2, 6, 0.5f), 4, 1e-3);
  }
  EXPECT_NEAR(ease(Ease::easeInQuad, 0, 1, 0.5f), 0.25f, 1e-5);
  EXPECT_NEAR(ease(Ease::easeInCubic, 0, 1, 0.5f), 0.125f, 1e-5);
  EXPECT_NEAR(ease(Ease::easeOutCubic, 0, 1, 0.5f), 0.875f, 1e-5);
}

TEST(Ease, NamesAndCodesRoundTrip) {
  for (int code = 0; code < kEaseCount; ++code) {
    Ease e = *easeFromCode(code);
    EXPECT_EQ(static_cast<int>(e), code);
    EXPECT_EQ(easeFromName(easeName(e)), e);
  }
  EXPECT_EQ(easeFromName("EASEOUTBOUNCE"), Ease::easeOutBounce);
  // Fixed numbers are needed as well as the round trip, which would still pass if a new entry
  // shifted the codes after it.
  EXPECT_EQ(static_cast<int>(Ease::linear), 21);
  EXPECT_EQ(static_cast<int>(Ease::easeOutBounce), 24);
  EXPECT_EQ(static_cast<int>(Ease::easeInOutElastic), 31);
  EXPECT_FALSE(easeFromCode(33));
  EXPECT_FALSE(easeFromName("wobble"));
  EXPECT_EQ(loopFromName("pingpong"), Loop::pingPong);
}

}  // namespace
}  // namespace derrick

namespace derrick {
namespace {

// A tween step eases its three axes in one go: each axis must land exactly where the
// one-number curve puts it, so that a step moves an object to the same point either way.
TEST(Ease, ThreeAxesAtOnceGiveEachAxisExactlyItsOwnCurve) {
  // The axes differ on purpose: x rises through zero, y falls through it, and z has no distance to
  // cover.
  const Vec3 from{-3.7f, 0.25f, 12.5f}, to{8.71f, -1.56f, 12.5f};
  for (int code = 0; code < kEaseCount; ++code) {
    const Ease e = static_cast<Ease>(code);
    SCOPED_TRACE(easeName(e));
    // Steps of 1/64 are exact in a float, and the range from -0.0625 to 1.0625 also covers values
    // just outside the curve.
    for (int i = -4; i <= 68; ++i) {
      const float v = static_cast<float>(i) / 64;
      const Vec3 all = ease(e, from, to, v);
      // EXPECT_EQ allows no rounding difference, so a change to the arithmetic of one form must be
      // matched in the other.
      EXPECT_EQ(all.x, ease(e, from.x, to.x, v)) << v;
      EXPECT_EQ(all.y, ease(e, from.y, to.y, v)) << v;
      EXPECT_EQ(all.z, ease(e, from.z, to.z, v)) << v;
    }
  }
}

}  // namespace
}  // namespace derrick
