// The grown-up check's rules: the right three digits pass; a wrong answer brings a fresh sum
// with another answer; every second wrong answer in a row locks the keypad, twice as long
// each time up to a minute; and a child tapping keys at random for ten minutes almost never
// gets through.
#include <gtest/gtest.h>

#include <string>

#include "platform/random.h"
#include "shell/grown_up_gate.h"

namespace derrick {
namespace {

using Result = GrownUpGate::Result;

Result typeAll(GrownUpGate& g, const std::string& digits, double now) {
  Result r = Result::Typed;
  for (char c : digits) r = g.type(c - '0', now);
  return r;
}

TEST(GrownUpGate, EverySumHasAThreeDigitAnswerAndTheRightOnePasses) {
  GrownUpGate g;
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    g.seed(seed);
    g.ask();
    ASSERT_GE(g.answer(), 100);
    ASSERT_LE(g.answer(), 999);
    EXPECT_EQ(g.question(),
              std::to_string(g.first()) + " + " + std::to_string(g.second()) + " = ?");
    EXPECT_EQ(typeAll(g, std::to_string(g.answer()).substr(0, 2), 0), Result::Typed);
    EXPECT_EQ(g.type(g.answer() % 10, 0), Result::Passed);
    EXPECT_EQ(g.entry(), "");
  }
}

TEST(GrownUpGate, AWrongAnswerBringsAFreshSumAndErasingTakesBackADigit) {
  GrownUpGate g;
  g.ask();
  const int answer = g.answer();
  EXPECT_EQ(typeAll(g, "01", 0), Result::Typed);
  g.erase();
  EXPECT_EQ(g.entry(), "0");
  EXPECT_EQ(typeAll(g, "12", 0), Result::Wrong);
  EXPECT_EQ(g.entry(), "");
  // The answer a child saw typed a moment ago is no use on the new sum.
  EXPECT_NE(g.answer(), answer);
  EXPECT_EQ(typeAll(g, std::to_string(answer), 0), Result::Wrong);
}

TEST(GrownUpGate, EverySecondWrongAnswerLocksTheKeypadLongerEachTime) {
  GrownUpGate g;
  g.ask();
  double now = 0;
  for (double lock : {10.0, 20.0, 40.0, 60.0, 60.0}) {
    SCOPED_TRACE(lock);
    EXPECT_EQ(typeAll(g, "012", now), Result::Wrong);
    EXPECT_EQ(g.lockedFor(now), 0);
    EXPECT_EQ(typeAll(g, "012", now), Result::Wrong);
    EXPECT_DOUBLE_EQ(g.lockedFor(now), lock);
    // Keys tapped while locked count for nothing.
    EXPECT_EQ(g.type(1, now + lock - 0.1), Result::Locked);
    EXPECT_EQ(g.entry(), "");
    now += lock;
    EXPECT_EQ(g.lockedFor(now), 0);
  }
  // The right answer opens the way and forgets the locks.
  EXPECT_EQ(typeAll(g, std::to_string(g.answer()), now), Result::Passed);
  EXPECT_EQ(typeAll(g, "012", now), Result::Wrong);
  EXPECT_EQ(typeAll(g, "012", now), Result::Wrong);
  EXPECT_DOUBLE_EQ(g.lockedFor(now), 10);
}

// Children tapping keys at random, two taps a second for ten minutes each.
TEST(GrownUpGate, RandomTappingAlmostNeverPasses) {
  constexpr int kChildren = 500;
  Random fingers;
  int passed = 0;
  for (int child = 0; child < kChildren; ++child) {
    GrownUpGate g;
    g.seed(static_cast<uint32_t>(child) + 1000);
    g.ask();
    for (double now = 0; now < 600; now += 0.5)
      if (g.type(fingers.range(0, 10), now) == Result::Passed) {
        ++passed;
        break;
      }
  }
  EXPECT_LT(passed, kChildren / 20) << passed;  // under one child in twenty
}

}  // namespace
}  // namespace derrick
