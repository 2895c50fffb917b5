// The rules of tween steps: conflicts, the nearer-side turn, loops, delays, pause and
// completion calls, stepped frame by frame.
#include "platform/tweens.h"

#include <cmath>

#include "engine_fixture.h"
#include "platform/game_object.h"

namespace derrick {
namespace {

using testing::EngineTest;
using testing::Recorder;

// Gives every test a fresh object with a Recorder on it. rec.calls collects the names of the
// completions that reached that object, with the parameter after the name when one is taken.
class Tweening : public EngineTest {
 protected:
  // Must stay above rec, since members are initialised in declaration order and rec is added to
  // this object.
  GameObject& box = make("box");
  Recorder& rec = box.add<Recorder>();
  void SetUp() override { frames(1); }  // the recorder starts
};

TEST_F(Tweening, MoveEndsExactlyOnItsTargetAndCallsBack) {
  engine.tweens().move(box, TweenArgs().x(3).y(-2).time(1).ease(Ease::easeOutBounce).then("done"));
  run(0.5);
  EXPECT_TRUE(rec.calls.empty());
  run(0.6);
  // Compared exactly on purpose: the last frame has to set the target itself, not the curve's
  // value at whatever time that frame lands on.
  EXPECT_EQ(box.position().x, 3);
  EXPECT_EQ(box.position().y, -2);
  EXPECT_EQ(box.position().z, 0);  // the axis not given keeps its start value
  EXPECT_EQ(rec.calls, std::vector<std::string>{"done"});
  EXPECT_EQ(engine.tweens().countOn(box), 0u);
}

TEST_F(Tweening, IdenticalRequestIsDiscardedWhileTheFirstRuns) {
  // As when the back key is held and the same move is asked for every frame.
  for (int i = 0; i < 30; ++i) {
    engine.tweens().move(box, TweenArgs().x(4).time(1).ease(Ease::linear).then("done"));
    frames(1);
  }
  // If a repeat restarted the step, x would stay near 0. One frame is 4 / 60, about 0.07, so the
  // tolerance forgives a frame either way.
  EXPECT_NEAR(box.position().x, 4 * 29.0 / 60, 0.1);
  run(1);
  EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(Tweening, DifferentRequestCancelsTheRunningOneWithoutCompletion) {
  engine.tweens().move(box, TweenArgs().x(4).time(1).then("done"));
  // Same kind of step on the same object, but another target, so it takes over. The record below
  // holds this completion alone, which shows that the first one's "done" was dropped.
  engine.tweens().move(box, TweenArgs().x(-4).time(1).then("doneWith").param(7));
  run(1.2);
  EXPECT_EQ(box.position().x, -4);
  EXPECT_EQ(rec.calls, std::vector<std::string>{"doneWith 7"});
}

TEST_F(Tweening, DifferentKindsRunSideBySide) {
  engine.tweens().move(box, TweenArgs().x(2).time(0.5));
  engine.tweens().rotate(box, TweenArgs().z(90).time(0.5));
  engine.tweens().scale(box, TweenArgs().x(2).y(2).time(0.5));
  run(0.6);
  EXPECT_EQ(box.position().x, 2);
  EXPECT_NEAR(box.eulerAngles().z, 90, 1e-3);
  EXPECT_EQ(box.localScale().x, 2);
}

// Angles compared on the circle: 359.9998 is 0.
float circleGap(float a, float b) {
  // Whole turns drop out first, then the shorter way round is taken: 350 against 10 gives 340,
  // hence 20.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

struct Turn {
  float start, request, ends;  // ends: the angle the object reports afterwards
  float halfway;               // reported at half time with a linear ease
};

// The request is shifted by one turn at most, when it lies more than 180 degrees from the start.
// From 0, 1080 becomes 720 and the object still makes two whole turns; 270 becomes -90.
TEST_F(Tweening, RotationTakesTheNearerSideOnce) {
  const Turn turns[] = {
      {0, 1080, 0, 0},                        // 720 degrees in all: half way is 360
      {90, 1080, 0, 45},                      // from 90 to 720: halfway at 405 = 45
      {5, -5, 355, 0},                        // back 10 degrees through 0
      {350, 10, 10, 0},                       // forward 20 degrees through 0
      {10, 350, 350, 0},                      // back 20 degrees through 0
      {0, -1080, 0, 0},  {0, 270, 270, 315},  // -90 is nearer: turns back by 90
  };
  for (const Turn& t : turns) {
    SCOPED_TRACE(std::to_string(t.start) + " -> " + std::to_string(t.request));
    // Clears the object before its start angle is set, so a step of the previous row cannot turn
    // it away again.
    engine.tweens().stop(box);
    box.setEulerAngles({0, 0, t.start});
    engine.tweens().rotate(box, TweenArgs().z(t.request).time(1).ease(Ease::linear));
    run(0.5);
    // The fastest rows turn 720 degrees in a second, 12 a frame, so this tolerance catches a step
    // that is even one frame early or late.
    EXPECT_LT(circleGap(box.eulerAngles().z, t.halfway), 0.5);
    run(0.6);
    EXPECT_LT(circleGap(box.eulerAngles().z, t.ends), 1e-2);
    // Reported angles stay in 0 up to but not including 360, also for negative requests: -5 reads
    // as 355.
    EXPECT_GE(box.eulerAngles().z, 0);
    EXPECT_LT(box.eulerAngles().z, 360);
  }
}

TEST_F(Tweening, LoopingTurnSnapsBackAndTurnsAgain) {
  engine.tweens().rotate(
      box, TweenArgs().z(1080).time(3).ease(Ease::linear).loop(Loop::loop).then("done"));
  run(0.75);  // a quarter of 720
  EXPECT_NEAR(box.eulerAngles().z, 180, 1);
  run(2.25 + 0.75);  // one pass done, a quarter into the next
  EXPECT_EQ(rec.calls.size(), 1u);
  // A frame is 720 / 180 = 4 degrees here, so the tolerance of 5 allows for the one frame lost at
  // the restart.
  EXPECT_NEAR(box.eulerAngles().z, 180, 5);  // a pass restarts on the frame after it ends
  EXPECT_EQ(engine.tweens().countOn(box), 1u);
}

TEST_F(Tweening, PingPongEndsEachPassExactly) {
  box.setPosition({1, 0, 0});
  engine.tweens().move(
      box, TweenArgs().x(5).time(1).ease(Ease::easeInOutSine).loop(Loop::pingPong).then("done"));
  std::vector<float> atCalls;
  // Four passes of 60 frames, with five spare for frames lost at the turns; that is too few for a
  // fifth pass to end.
  for (int i = 0; i < 4 * 60 + 5; ++i) {
    size_t before = rec.calls.size();
    frames(1);
    // Reads the position in the very frame that made the call, so an end value that arrived a
    // frame late would show up here.
    if (rec.calls.size() != before) atCalls.push_back(box.position().x);
  }
  ASSERT_EQ(atCalls.size(), 4u);
  EXPECT_EQ(atCalls[0], 5);
  EXPECT_EQ(atCalls[1], 1);
  EXPECT_EQ(atCalls[2], 5);
  EXPECT_EQ(atCalls[3], 1);
}

TEST_F(Tweening, ToAndFroRestsAtItsEnd) {
  engine.tweens().move(box, TweenArgs().x(2).time(0.5).loop(Loop::toAndFro).then("done"));
  // Four times the length of a pass: a step that came back or repeated would have made more calls
  // by now.
  run(2);
  EXPECT_EQ(box.position().x, 2);
  EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(Tweening, LoopingStepWaitsItsDelayBeforeEveryPass) {
  engine.tweens().move(
      box, TweenArgs().x(1).time(1).delay(4).ease(Ease::linear).loop(Loop::loop).then("done"));
  // The timeline is delay to 4, pass to 5, delay to 9, pass to 10. The checks fall near 3.9, 4.5,
  // 5.1, 8.6 and 9.5.
  run(3.9);
  EXPECT_EQ(box.position().x, 0);
  run(0.6);  // 0.5 into the first pass
  EXPECT_NEAR(box.position().x, 0.5, 0.05);
  run(0.6);  // first pass over, waiting again: back at the start
  EXPECT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(box.position().x, 0);
  run(3.5);
  EXPECT_EQ(box.position().x, 0);
  run(0.9);
  EXPECT_GT(box.position().x, 0.1);
}

TEST_F(Tweening, PauseDuringTheDelayKeepsTheRestOfIt) {
  engine.tweens().move(box, TweenArgs().x(1).time(1).delay(2).ease(Ease::linear));
  run(1);
  engine.tweens().pause(box);
  run(5);
  EXPECT_EQ(box.position().x, 0);
  engine.tweens().resume(box);
  // 1.9 of the 2 seconds of delay are used up here. Had the pause counted, x would already be 1;
  // had the delay begun again, x would still be 0 at the last check.
  run(0.9);
  EXPECT_EQ(box.position().x, 0);  // a second of delay was left
  run(0.6);
  EXPECT_NEAR(box.position().x, 0.5, 0.05);
}

TEST_F(Tweening, PauseAndResumeOfARunningStep) {
  engine.tweens().move(box, TweenArgs().x(1).time(1).ease(Ease::linear));
  run(0.5);
  engine.tweens().pause(box);
  float at = box.position().x;
  // Longer than the half second the step had left, so a step that kept running would have reached
  // 1.
  run(2);
  EXPECT_EQ(box.position().x, at);
  engine.tweens().resume(box);
  run(0.6);
  EXPECT_EQ(box.position().x, 1);
}

TEST_F(Tweening, StopEndsTheObjectsStepsOnlyAndCallsNothing) {
  GameObject& child = make("child", &box);
  engine.tweens().move(box, TweenArgs().x(3).time(1).then("done"));
  // Measured locally because the parent moves meanwhile and carries the child's world position
  // with it.
  engine.tweens().move(child, TweenArgs().y(3).time(1).local());
  run(0.5);
  engine.tweens().stop(box);
  engine.tweens().move(box, TweenArgs().z(1).time(0.2));  // a later step runs normally
  // Runs past the first move's full second, so a step that survived the stop would have brought x
  // to 3 and called "done".
  run(1);
  EXPECT_LT(box.position().x, 3);
  EXPECT_EQ(box.position().z, 1);
  EXPECT_EQ(child.localPosition().y, 3);
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(Tweening, SpeedIsDistanceOverTheWholeTriple) {
  // The distance is sqrt(9 + 16) = 5, so speed 5 takes one second. Timing by the longer axis would
  // end at 0.8 and by the sum of both at 1.4; the two checks exclude both.
  engine.tweens().move(box, TweenArgs().x(3).y(4).speed(5).ease(Ease::linear).then("done"));
  run(0.95);
  EXPECT_TRUE(rec.calls.empty());
  run(0.1);
  EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(Tweening, LocalTargetsFollowTheParent) {
  GameObject& parent = make("parent");
  parent.setPosition({10, 0, 0});
  GameObject& child = make("kid", &parent);
  engine.tweens().move(child, TweenArgs().x(1).time(0.5).local());
  run(0.6);
  EXPECT_EQ(child.localPosition().x, 1);
  EXPECT_EQ(child.position().x, 11);
}

TEST_F(Tweening, CompletionReachesEveryComponentOfTheTargetWithItsParameter) {
  GameObject& other = make("other");
  Recorder& a = other.add<Recorder>();
  Recorder& b = other.add<Recorder>();
  frames(1);
  engine.tweens().move(box, TweenArgs().x(1).time(0.2).then("doneWith", other).param(3));
  // "done" takes no parameter: the call still arrives and the 4 is left out of the record.
  engine.tweens().rotate(box, TweenArgs().z(10).time(0.2).then("done", other).param(4));
  engine.tweens().scale(box, TweenArgs().x(2).time(0.2).then("nothingHere", other));
  run(0.3);
  // All steps end together, and the calls come in the order of the requests.
  std::vector<std::string> want{"doneWith 3", "done"};
  EXPECT_EQ(a.calls, want);
  EXPECT_EQ(b.calls, want);
  EXPECT_TRUE(rec.calls.empty());
  // The misspelt completion reaches nobody, and is a fault of the code that asked for it.
  std::vector<Fault> told = faults().take();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].what.find("\"nothingHere\""), std::string::npos) << told[0].what;
}

TEST_F(Tweening, TwoMovesInOneFrameTheSecondWins) {
  engine.tweens().move(box, TweenArgs().x(5).time(1).then("done"));
  // Has no completion of its own, so an empty record proves that the first step's was not carried
  // over.
  engine.tweens().move(box, TweenArgs().x(-5).time(1));
  run(1.1);
  EXPECT_EQ(box.position().x, -5);
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(Tweening, ARequestIsItsValuesInWhateverOrderTheyAreGiven) {
  TweenArgs args;
  args.x(2).time(0.5).ease(Ease::linear).then("done");
  engine.tweens().move(box, args);
  frames(2);
  // The same values given the other way round: the same request, discarded while it runs.
  engine.tweens().move(box, TweenArgs().then("done").ease(Ease::linear).time(0.5).x(2));
  run(0.6);
  EXPECT_EQ(box.position().x, 2);
  EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(Tweening, DestroyedObjectsStepsEndQuietly) {
  GameObject& doomed = make("doomed");
  Recorder& r = doomed.add<Recorder>();
  frames(1);
  engine.tweens().move(doomed, TweenArgs().x(1).time(0.5).then("done"));
  (void)r;
  // Destroyed before a single frame has run the step. Afterwards the test asks the engine for its
  // counts and leaves the recorder alone.
  engine.world().destroy(doomed);
  run(1);
  EXPECT_EQ(engine.tweens().count(), 0u);
  EXPECT_EQ(engine.world().findAny("doomed"), nullptr);
}

TEST_F(Tweening, StepRequestedByACompletionStartsFromThatFrame) {
  // Completions are found by name through methods(), so both members must be in the table to be
  // callable.
  struct Chain : Behaviour {
    void first() {
      // Requested from inside the completion of another move on the same object. That move is
      // already over, so x keeps its 1 while y starts from 0.
      tweens().move(object(), TweenArgs().y(1).time(0.5).ease(Ease::linear).then("second"));
    }
    void second() { ++seconds; }
    int seconds = 0;
    const MethodTable& methods() const override {
      static const auto t =
          MethodTable::of<Chain>({{"first", &Chain::first}, {"second", &Chain::second}});
      return t;
    }
  };
  GameObject& c = make("chain");
  Chain& chain = c.add<Chain>();
  frames(1);
  engine.tweens().move(c, TweenArgs().x(1).time(0.5).then("first"));
  run(0.55);
  EXPECT_EQ(c.position().x, 1);
  // About 0.05 of 0.5 seconds have passed, so y is near 0.1. Counting from the first request would
  // have put it at its end.
  EXPECT_LT(c.position().y, 0.2);
  run(0.55);
  EXPECT_EQ(c.position().y, 1);
  EXPECT_EQ(chain.seconds, 1);
}

}  // namespace
}  // namespace derrick

namespace derrick {
namespace {

TEST_F(Tweening, ZeroLengthStepsEndAtOnceOnTheirTarget) {
  box.setPosition({2, 2, 0});
  engine.tweens().move(box, TweenArgs().x(2).y(2).speed(3).then("done"));  // no distance
  engine.tweens().scale(box, TweenArgs().x(3).time(0).then("done"));       // no time
  frames(2);
  // Progress worked out as 0 / 0 would be NaN, which equals nothing and would fail here.
  EXPECT_EQ(box.position().x, 2);
  EXPECT_EQ(box.localScale().x, 3);
  EXPECT_EQ(rec.calls.size(), 2u);
  EXPECT_EQ(engine.tweens().countOn(box), 0u);
}

}  // namespace
}  // namespace derrick

namespace derrick {
namespace {

TEST_F(Tweening, ZeroLengthLoopsMakeOnePassAFrame) {
  engine.tweens().move(box, TweenArgs().x(0).time(0).loop(Loop::loop).then("done"));
  engine.tweens().scale(box, TweenArgs().x(1).speed(2).loop(Loop::pingPong).then("done"));
  frames(10);  // must not hang
  // Two steps over ten frames with one pass a frame at most give 20 calls.
  EXPECT_LE(rec.calls.size(), 20u);
  EXPECT_GE(rec.calls.size(), 2u);
}

// What a scale step can take an object to, springing curves' overshoot included, is known
// before the step starts and while it runs: the art is made once at that size.
TEST_F(Tweening, ScaleReachCoversEverySizeAStepTakesAnObjectTo) {
  struct Case {
    Ease ease;
    Loop loop;
    float from, to;
  };
  const Case cases[] = {{Ease::linear, Loop::none, 0.2f, 1.0f},
                        {Ease::easeOutElastic, Loop::none, 0.0f, 1.0f},
                        {Ease::easeOutBack, Loop::none, 0.5f, 1.2f},
                        {Ease::easeOutElastic, Loop::pingPong, 1.0f, 1.1f},
                        {Ease::easeInOutSine, Loop::pingPong, 1.0f, 0.95f},
                        {Ease::easeInBack, Loop::none, 2.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(easeName(c.ease));
    box.setLocalScale({c.from, c.from, 1});
    engine.tweens().scale(box,
                          TweenArgs().x(c.to).y(c.to).time(1).delay(0.2).ease(c.ease).loop(c.loop));
    // Taken while the step is still in its delay, before any frame has changed the size.
    const Vec3 before = engine.tweens().scaleReach(box);
    // Starts from the first size because a shrinking step may be largest there.
    float most = c.from;
    // 150 frames are 2.5 seconds, enough for the delay and both ways of a ping-pong step, even
    // with the delay repeated (2.4).
    for (int frame = 0; frame < 150; ++frame) {
      frames(1);
      most = std::max(most, std::fabs(box.localScale().x));
      EXPECT_GE(engine.tweens().scaleReach(box).x, std::fabs(box.localScale().x) - 1e-4f);
    }
    // The reach has to be close from both sides: for a largest size of 1.1 it may lie between
    // 1.099 and 1.123.
    EXPECT_GE(before.x, most - 1e-3f);
    EXPECT_LE(before.x, most * 1.02f + 1e-3f);  // the art is not made needlessly large
    // The step names no z, so that axis reports the object's own scale.
    EXPECT_EQ(before.z, 1);
    // The ping-pong rows would otherwise run on into the next case.
    engine.tweens().stop(box);
  }
  box.setLocalScale({0.7f, 0.7f, 1});
  EXPECT_EQ(engine.tweens().scaleReach(box).x, 0.7f);  // no step: its size now
}

}  // namespace
}  // namespace derrick
