// The idle hint's rules: the hand comes only after the patience has run out with the scene
// waiting for something, travels from the thing to its target or presses the button, goes
// at the first touch and stays away while the finger is down, and shows nothing a finger
// could not reach.
#include <gtest/gtest.h>

#include "kit/drag.h"
#include "kit/idle_hint.h"
#include "kit_fixture.h"

namespace derrick::kittest {
namespace {

class IdleHintTest : public KitScene {
 protected:
  void SetUp() override {
    build(R"([
      {"name": "valve", "position": [-3, 0], "components": [
        {"type": "Sprite", "image": "button"}, {"type": "BoxCollider"}]},
      {"name": "drill", "position": [-4, 2], "components": [
        {"type": "Sprite", "image": "box"}, {"type": "BoxCollider"}, {"type": "Drag"}]},
      {"name": "col1", "position": [4, -2], "components": [{"type": "BoxCollider", "size": [1, 1]}]},
      {"name": "idleHint", "components": [
        {"type": "Sprite", "image": "box", "color": [1, 1, 1, 0], "order": 96}, {"type": "IdleHint"}],
       "children": [{"name": "ring", "components": [
         {"type": "Sprite", "image": "outline", "color": [1, 1, 1, 0]}]}]}])");
  }
  IdleHint& hint() { return *obj("idleHint").get<IdleHint>(); }
  float alpha() { return obj("idleHint").get<Sprite>()->color.a; }
  Vec3 at() { return obj("idleHint").position(); }
  // Runs frames until the hand is drawn, at most `seconds`; the time it took.
  float untilShown(float seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      if (alpha() > 0) return i / 60.0f;
      step();
    }
    return -1;
  }
};

TEST_F(IdleHintTest, PressComesAfterThePatienceOnTheButtonAndRepeats) {
  IdleHint::awaitPress("valve");
  run(IdleHint::kPatience - 0.1f);
  EXPECT_EQ(alpha(), 0);
  EXPECT_FALSE(hint().showing());
  EXPECT_GE(untilShown(0.5f), 0);
  // It presses the button: the fingertip comes onto the valve's point.
  float nearest = 1e9f;
  for (int i = 0; i < 90; ++i, step()) nearest = std::min(nearest, std::hypot(at().x + 3, at().y));
  EXPECT_LT(nearest, 0.01f);
  // A round ends and another begins, calmly, for as long as nobody touches.
  int rounds = 0;
  bool was = alpha() > 0;
  for (int i = 0; i < 60 * 6; ++i, step()) {
    bool now = alpha() > 0;
    rounds += now && !was;
    was = now;
  }
  EXPECT_GE(rounds, 2);
  EXPECT_LE(rounds, 5);
}

TEST_F(IdleHintTest, AChoicePressesOneButtonThenTheOther) {
  build(R"([{"name": "other", "position": [3, 0], "components": [
    {"type": "Sprite", "image": "button"}, {"type": "BoxCollider"}]}])");
  IdleHint::awaitEither("valve", "other");
  run(IdleHint::kPatience);
  ASSERT_GE(untilShown(0.5f), 0);
  // Over some rounds the fingertip comes onto each of the two buttons.
  float nearValve = 1e9f, nearOther = 1e9f;
  for (int i = 0; i < 60 * 6; ++i, step())
    if (alpha() > 0) {
      nearValve = std::min(nearValve, std::hypot(at().x + 3, at().y));
      nearOther = std::min(nearOther, std::hypot(at().x - 3, at().y));
    }
  EXPECT_LT(nearValve, 0.01f);
  EXPECT_LT(nearOther, 0.01f);
  // Only one of them to press: the hand keeps to it.
  obj("other").setActive(false);
  float farthest = 0;
  for (int i = 0; i < 60 * 6; ++i, step())
    if (alpha() > 0) farthest = std::max(farthest, std::hypot(at().x + 3, at().y));
  EXPECT_LT(farthest, 1);
}

TEST_F(IdleHintTest, DragTravelsFromTheThingToItsTarget) {
  IdleHint::awaitDrag("drill", "col1");
  run(IdleHint::kPatience);
  ASSERT_GE(untilShown(0.5f), 0);
  EXPECT_NEAR(at().x, -4, 0.01);  // it starts on the thing
  EXPECT_NEAR(at().y, 2, 0.01);
  float closest = 1e9f;
  for (int i = 0; i < 120; ++i, step())
    closest = std::min(closest, std::hypot(at().x - 4, at().y + 2));
  EXPECT_LT(closest, 0.01f);  // and arrives at the target
}

TEST_F(IdleHintTest, TheFirstTouchTakesItAwayAndTheFingerDownKeepsItAway) {
  IdleHint::awaitPress("valve");
  run(IdleHint::kPatience + 0.5f);
  ASSERT_GT(alpha(), 0);
  down({5, 3, 0});  // anywhere at all
  EXPECT_EQ(alpha(), 0);
  run(IdleHint::kPatience + 2);  // held: the child is busy
  EXPECT_EQ(alpha(), 0);
  up();
  run(IdleHint::kPatience - 0.1f);  // the patience starts again at the release
  EXPECT_EQ(alpha(), 0);
  EXPECT_GE(untilShown(0.5f), 0);
}

TEST_F(IdleHintTest, ThePatienceRunsWhileTheSceneWaitsAndStartsOverWhenItMoves) {
  IdleHint::awaitPress("valve");
  run(3);
  IdleHint::awaitPress("valve");  // the same step again: nothing changes
  EXPECT_NEAR(untilShown(2), IdleHint::kPatience - 3, 0.05);
  IdleHint::awaitNothing();  // the scene moves by itself: no hand, however long
  EXPECT_EQ(alpha(), 0);
  run(10);
  EXPECT_EQ(alpha(), 0);
  IdleHint::awaitDrag("drill", "col1");  // waiting again: the patience starts over
  EXPECT_NEAR(untilShown(5), IdleHint::kPatience, 0.05);
  // The player's turn with nothing to show yet, then the next step: the patience ran on.
  IdleHint::awaitNothingYet();
  EXPECT_EQ(alpha(), 0);
  run(1);
  EXPECT_EQ(alpha(), 0);
  IdleHint::awaitPress("valve");
  EXPECT_NEAR(untilShown(1), 0, 0.05);
}

TEST_F(IdleHintTest, OnlyWhatCanBeDoneNow) {
  IdleHint::awaitDrag("drill", "col1");
  run(IdleHint::kPatience + 0.5f);
  ASSERT_GT(alpha(), 0);
  obj("drill").get<Drag>()->setEnabled(false);  // not to be carried just now
  step();
  EXPECT_EQ(alpha(), 0);
  obj("drill").remove<Drag>();
  step(60);
  EXPECT_EQ(alpha(), 0);
}

TEST_F(IdleHintTest, NothingAFingerCouldNotReach) {
  // Under a panel's backdrop, nearer the camera than the valve.
  build(R"([{"name": "panel", "position": [0, 0, -2], "components": [
    {"type": "BoxCollider", "size": [12, 8]}]}])");
  IdleHint::awaitPress("valve");
  run(IdleHint::kPatience + 2);
  EXPECT_EQ(alpha(), 0);
  obj("panel").setActive(false);
  EXPECT_GE(untilShown(0.1f), 0);
  // Off the screen, or gone.
  obj("valve").setPosition({-7, 0, 0});
  step();
  EXPECT_EQ(alpha(), 0);
  obj("valve").setPosition({-3, 0, 0});
  step(2);
  EXPECT_GT(alpha(), 0);
  obj("valve").setActive(false);
  step();
  EXPECT_EQ(alpha(), 0);
}

// One hand on the screen at a time: while the scene's own hint hand is up, wherever it
// points, no second hand comes, for a press or a drag; a scene hand off the screen is none.
TEST_F(IdleHintTest, NoSecondHandWhileTheScenesHintIsUp) {
  build(R"([{"name": "pointer1", "position": [-2.9, -0.2], "components": [
    {"type": "Sprite", "image": "ui/hand", "color": [1, 1, 1, 1], "order": 70}]}])");
  IdleHint::awaitPress("valve");
  run(IdleHint::kPatience + 3);
  EXPECT_EQ(alpha(), 0);
  obj("pointer1").get<Sprite>()->color.a = 0;  // the scene hides its hint: the hand may come
  EXPECT_GE(untilShown(0.1f), 0);
  obj("pointer1").get<Sprite>()->color.a = 1;
  step();
  EXPECT_EQ(alpha(), 0);
  for (Vec3 elsewhere : {Vec3{3, 2, 0}, Vec3{4, -2, 0}}) {
    obj("pointer1").setPosition(elsewhere);
    for (int i = 0; i < 60 * 4; ++i, step()) ASSERT_EQ(alpha(), 0);
  }
  IdleHint::awaitDrag("drill", "col1");
  for (int i = 0; i < 60 * 8; ++i, step()) ASSERT_EQ(alpha(), 0);
  obj("pointer1").setPosition({-9, 0, 0});  // out of the frame
  EXPECT_GE(untilShown(3), 0);
}

TEST_F(IdleHintTest, UnderTheScenesOwnHandOnlyTheRingSpreads) {
  // The scene's hint hand, its fingertip on the valve.
  build(R"([
    {"name": "pointer1", "position": [-2.9, -0.1], "components": [
      {"type": "Sprite", "image": "ui/hand", "color": [1, 1, 1, 0]}]}])");
  auto ringShows = [&] {
    for (int i = 0; i < 90; ++i, step())
      if (obj("ring").get<Sprite>()->color.a > 0) return true;
    return false;
  };
  IdleHint::awaitPress("valve");
  run(IdleHint::kPatience);
  ASSERT_GE(untilShown(0.5f), 0);
  obj("pointer1").get<Sprite>()->color.a = 1;  // the scene shows its hand on the valve
  run(3);
  EXPECT_EQ(alpha(), 0);
  EXPECT_TRUE(ringShows());
  EXPECT_NEAR(at().x, -3, 0.01);  // the ring spreads from the valve
  EXPECT_NEAR(at().y, 0, 0.01);
  for (int i = 0; i < 60 * 4; ++i, step()) ASSERT_EQ(alpha(), 0);
  // A thing to carry: the ring marks the thing to pick up, the scene's hand its goal.
  obj("pointer1").setPosition({4, -2, 0});
  IdleHint::awaitDrag("drill", "col1");
  run(IdleHint::kPatience);
  EXPECT_TRUE(ringShows());
  EXPECT_NEAR(at().x, -4, 0.01);
  EXPECT_NEAR(at().y, 2, 0.01);
  EXPECT_EQ(alpha(), 0);
  obj("pointer1").get<Sprite>()->color.a = 0;  // hidden again: the idle hand comes back
  EXPECT_GE(untilShown(3), 0);
}

// Art is rasterised at the size the scene lays it out at: a ring that spread past its own
// size would be rasterised again in the middle of the scene.
TEST_F(IdleHintTest, TheRingSpreadsUpToItsLaidOutSizeAndNeverPast) {
  const float laidOut = obj("ring").lossyScale().x;
  IdleHint::awaitPress("valve");
  run(IdleHint::kPatience);
  float smallest = 1e9f, largest = 0;
  for (int i = 0; i < 60 * 6; ++i, step())
    if (obj("ring").get<Sprite>()->color.a > 0) {
      smallest = std::min(smallest, obj("ring").lossyScale().x);
      largest = std::max(largest, obj("ring").lossyScale().x);
    }
  EXPECT_LE(largest, laidOut * 1.0001f);
  EXPECT_GT(largest, laidOut * 0.9f);   // it does come to its full size
  EXPECT_LT(smallest, laidOut * 0.6f);  // from a ring at the fingertip
}

TEST_F(IdleHintTest, ASceneThatWaitsWithoutAHintIsAFault) {
  obj("idleHint").setActive(false);
  IdleHint::awaitPress("valve");
  std::vector<Fault> told = faults().take();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].what.find("add the \"idle-hint\" prefab"), std::string::npos) << told[0].what;
  IdleHint::awaitPress("no such button");  // the hint never changes what the scene does
  faults().take();
}

}  // namespace
}  // namespace derrick::kittest
