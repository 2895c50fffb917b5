// Lifetime rules: lookup of active objects, parenting, components added and removed at run
// time, and pending work (delayed calls, sequences) whose object is gone.
#include <vector>

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/sequence.h"

namespace derrick {
namespace {

using testing::EngineTest;
using testing::Recorder;

using Lookup = EngineTest;

// An object is found by find() only if it and its parents are active, while findAny() ignores the
// active state. Each half hides a different level: first the parent, which hides both names, then
// the child, which leaves the parent visible.
TEST_F(Lookup, FindsOnlyActiveObjectsOutsideInactiveParents) {
  GameObject& panel = make("panel");
  GameObject& okBtn = make("okBtn", &panel);
  EXPECT_EQ(engine.world().find("okBtn"), &okBtn);
  panel.setActive(false);
  EXPECT_EQ(engine.world().find("okBtn"), nullptr);  // active itself, hidden by its parent
  EXPECT_EQ(engine.world().find("panel"), nullptr);
  EXPECT_EQ(engine.world().findAny("okBtn"), &okBtn);
  panel.setActive(true);
  okBtn.setActive(false);
  EXPECT_EQ(engine.world().find("okBtn"), nullptr);
  EXPECT_EQ(engine.world().find("panel"), &panel);
  EXPECT_EQ(engine.world().find("Panel"), nullptr);  // names are case-sensitive
}

TEST_F(Lookup, RenamedAndDestroyedObjectsLeaveTheIndex) {
  GameObject& car = make("car1");
  car.setName("car_1");
  EXPECT_EQ(engine.world().find("car1"), nullptr);
  EXPECT_EQ(engine.world().find("car_1"), &car);
  // The id is taken before destroy() because the reference `car` must not be used once the frame
  // has ended, whereas an id can still be resolved and then gives null.
  ObjectId id = car.id();
  engine.world().destroy(car);
  EXPECT_NE(engine.world().resolve(id), nullptr);  // gone at the end of the frame
  frames(1);
  EXPECT_EQ(engine.world().resolve(id), nullptr);
  EXPECT_EQ(engine.world().findAny("car_1"), nullptr);
}

using Transforms = EngineTest;

// setParent() keeps the world position and angle and works out new local values from them. Here
// the local angle is 30 - 90 = -60, read back as 300.
TEST_F(Transforms, ParentingKeepsTheWorldTransform) {
  GameObject& truck = make("truck");
  truck.setPosition({4, 1, 0});
  truck.setEulerAngles({0, 0, 90});
  truck.setLocalScale({2, 2, 1});
  GameObject& pipe = make("pipe");
  pipe.setPosition({4, 3, 0});
  pipe.setEulerAngles({0, 0, 30});
  pipe.setParent(&truck);
  EXPECT_NEAR(pipe.position().x, 4, 1e-4);
  EXPECT_NEAR(pipe.position().y, 3, 1e-4);
  EXPECT_NEAR(pipe.eulerAngles().z, 30, 1e-3);
  EXPECT_NEAR(pipe.localPosition().x, 1, 1e-4);  // (0, 2) turned back by 90 and halved
  EXPECT_NEAR(pipe.localPosition().y, 0, 1e-4);
  EXPECT_NEAR(pipe.localEulerAngles().z, 300, 1e-3);
  // The local values stay as they are and the world position follows: (1, 0) is doubled to (2, 0)
  // and turned by 90 to (0, 2).
  truck.setPosition({0, 0, 0});  // the child moves with its parent
  EXPECT_NEAR(pipe.position().x, 0, 1e-4);
  EXPECT_NEAR(pipe.position().y, 2, 1e-4);
  // Detaching keeps the world position too, so y stays 2 and does not fall back to the local 0.
  pipe.setParent(nullptr);
  EXPECT_NEAR(pipe.position().y, 2, 1e-4);
  EXPECT_EQ(truck.childCount(), 0);
}

TEST_F(Transforms, EulerAnglesReadBackNormalised) {
  GameObject& wheel = make("wheel");
  // The expected readings are 270, 90, 0 and 355: angles below zero, above one turn, exactly two
  // turns, and more than two turns backwards.
  for (float z : {-90.f, 450.f, 720.f, -725.f}) {
    wheel.setEulerAngles({0, 0, z});
    float got = wheel.eulerAngles().z;
    EXPECT_GE(got, 0);
    EXPECT_LT(got, 360);
    // The reading may differ from the angle set by whole turns only. The added 2160 is six turns,
    // which keeps the dividend positive without changing the remainder: for -90 it is 270 + 90 +
    // 2160 = 2520, or seven turns.
    EXPECT_NEAR(std::fmod(got - z + 720 * 3, 360.f), 0, 1e-2) << z;
  }
  wheel.setEulerAngles({0, 0, 10});
  // 10 - 20 gives -10, which reads back as 350.
  wheel.rotate({0, 0, -20});  // relative turn
  EXPECT_NEAR(wheel.eulerAngles().z, 350, 1e-3);
}

using Components = EngineTest;

// Adds a recorder to another object during its own start; the added one must start after
// the adding operation and before its first frame step.
struct Adder : Component {
  // Set by the test right after add(). That is early enough, because start() does not run before
  // the next frame.
  std::vector<std::string>* log;
  void start() override {
    log->push_back("adder start");
    auto& r = object().add<Recorder>();
    (void)r;
    log->push_back("adder added");
  }
};

// Should a step ever come before start(), the extra "update before start" line makes the
// comparison of the whole log fail.
struct Probe : Component {
  std::vector<std::string>* log;
  bool started = false;
  void start() override {
    started = true;
    log->push_back("probe start");
  }
  void update() override {
    if (!started) log->push_back("update before start");
    log->push_back("probe update");
  }
};

TEST_F(Components, AddedDuringAnOperationStartsAfterItBeforeItsFirstStep) {
  std::vector<std::string> log;
  GameObject& o = make("o");
  o.add<Adder>().log = &log;
  frames(1);
  Probe* probe = nullptr;
  struct AddProbe : Component {
    std::vector<std::string>* log;
    // Hands the new component back to the test, which checks that one was really added.
    Probe** out;
    bool once = true;
    // Runs on every frame, so the flag limits it to one probe; a second would add its own lines to
    // the log.
    void update() override {
      if (!once) return;
      once = false;
      *out = &object().add<Probe>();
      (*out)->log = log;
      log->push_back("added probe");
    }
  };
  auto& ap = o.add<AddProbe>();
  ap.log = &log;
  ap.out = &probe;
  // The third frame gives the probe its single "probe update". The log is compared as a whole, so
  // running more frames here would change the expected list.
  frames(3);  // the adder's helper starts in the first, adds in the second
  ASSERT_NE(probe, nullptr);
  std::vector<std::string> want{"adder start", "adder added", "added probe", "probe start",
                                "probe update"};
  EXPECT_EQ(log, want);
}

TEST_F(Components, RemovedGetsNoMessagesFromTheEndOfTheFrame) {
  GameObject& o = make("o");
  Recorder& r = o.add<Recorder>();
  frames(1);
  // Removal works in two stages: lookup and messages stop finding the component at once, but it
  // leaves the object's list only when the frame ends. That is why `r` can still be read below,
  // before the next frames(1).
  o.remove<Recorder>();
  EXPECT_EQ(o.get<Recorder>(), nullptr);
  EXPECT_EQ(deliverMessage(&o, "done"), SendResult::NoSuchMethod);
  EXPECT_TRUE(r.calls.empty());
  frames(1);
  EXPECT_EQ(o.components().size(), 0u);
}

// The result tells the outcomes apart: Done when an operation ran, NoSuchMethod when the object
// has none of that name, TargetGone for a null target. Only the first two sends reach the
// recorder.
TEST_F(Components, MessagesWithAndWithoutAParameter) {
  GameObject& o = make("o");
  Recorder& r = o.add<Recorder>();
  frames(1);
  EXPECT_EQ(sendMessage(&o, "doneWith", 5), SendResult::Done);
  EXPECT_EQ(sendMessage(&o, "done", 9), SendResult::Done);  // the argument is ignored
  EXPECT_EQ(deliverMessage(&o, "elsewhere"), SendResult::NoSuchMethod);
  EXPECT_EQ(sendMessage(nullptr, "done"), SendResult::TargetGone);  // quiet: nothing to tell
  EXPECT_EQ(r.calls, (std::vector<std::string>{"doneWith 5", "done"}));
}

using PendingWork = EngineTest;

struct Sequencer : Behaviour {
  std::vector<std::string> steps;
  uint64_t startFrame = 0;
  // A coroutine that leaves one line after each stage, so the number of steps tells how far it has
  // got.
  Sequence walk() {
    steps.push_back("begin");
    co_await wait(0);
    steps.push_back("after zero wait");
    co_await wait(1);
    steps.push_back("after one second");
  }
};

TEST_F(PendingWork, EveryWaitResumesOnALaterFrame) {
  GameObject& o = make("o");
  Sequencer& s = o.add<Sequencer>();
  frames(1);
  s.startSequence(s.walk());
  // startSequence() runs the body up to its first wait at once, so "begin" is there before a frame
  // has passed. Even a wait of zero then holds the rest back until the next frame.
  EXPECT_EQ(s.steps, std::vector<std::string>{"begin"});
  frames(1);
  EXPECT_EQ(s.steps.size(), 2u);
  // The one-second wait is bracketed: after 0.95 s it is still pending, and after 1.05 s it has
  // ended. The sequence then has nothing left to run and is no longer counted.
  run(0.95);
  EXPECT_EQ(s.steps.size(), 2u);
  run(0.1);
  EXPECT_EQ(s.steps.size(), 3u);
  EXPECT_FALSE(s.hasSequences());
}

TEST_F(PendingWork, HidingTheObjectEndsItsSequences) {
  GameObject& o = make("o");
  Sequencer& s = o.add<Sequencer>();
  frames(1);
  s.startSequence(s.walk());
  // Two frames bring the sequence past its zero wait and into the one-second wait, so it has two
  // steps when the object is hidden.
  frames(2);
  o.setActive(false);
  // The object is shown again before time runs on. A sequence that was only paused would then
  // reach its third step within the 2 s; the count of two shows that it was ended.
  o.setActive(true);
  run(2);
  EXPECT_EQ(s.steps.size(), 2u);
}

TEST_F(PendingWork, StopAllSequencesEndsThem) {
  GameObject& o = make("o");
  Sequencer& s = o.add<Sequencer>();
  frames(1);
  s.startSequence(s.walk());
  s.startSequence(s.walk());
  // Both sequences have written "begin" and are stopped before a frame passes, so neither gets
  // beyond its zero wait.
  s.stopAllSequences();
  run(2);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "begin"}));
}

TEST_F(PendingWork, DestroyedObjectDropsDelayedCallsSequencesAndTweens) {
  GameObject& o = make("o");
  Recorder& r = o.add<Recorder>();
  Sequencer& s = o.add<Sequencer>();
  GameObject& caller = make("caller");
  Recorder& callerRec = caller.add<Recorder>();
  frames(1);
  // Four kinds of work are left pending on `o`: a delayed call made through the component, one
  // made through the scheduler with a reference, a sequence and a tween. All would fall due within
  // the 2 s run.
  r.callLater("done", 0.5);
  engine.scheduler().callLater(r.ref(), "done", 0.5);
  s.startSequence(s.walk());
  // The tween moves `o` but reports to `caller`, which survives. Its empty call list shows that a
  // tween dropped with its object does not send its closing message either.
  engine.tweens().move(o, TweenArgs().x(1).time(1).then("done", caller));
  engine.world().destroy(o);
  run(2);  // nothing fires, nothing crashes (the sanitizer build checks the memory)
  EXPECT_EQ(engine.tweens().count(), 0u);
  EXPECT_TRUE(callerRec.calls.empty());
}

TEST_F(PendingWork, DelayedCallsFireOnceAfterTheirTime) {
  GameObject& o = make("o");
  Recorder& r = o.add<Recorder>();
  frames(1);
  r.callLater("done", 1);
  // Asked for second but due first: calls fire by their time, not in the order they were made. No
  // argument is given, so doneWith receives 0.
  r.callLater("doneWith", 0.5);
  run(0.6);
  EXPECT_EQ(r.calls, std::vector<std::string>{"doneWith 0"});
  run(0.5);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"doneWith 0", "done"}));
  // Well past both times, to show that a delayed call does not repeat.
  run(2);
  EXPECT_EQ(r.calls.size(), 2u);
}

TEST_F(PendingWork, ASceneLoadEndsTheOldScenesWork) {
  engine.loadScene(99);  // no layout: an empty scene with a camera
  GameObject& o = make("o");
  Recorder& r = o.add<Recorder>();
  frames(1);
  r.callLater("done", 0.5);
  engine.tweens().move(o, TweenArgs().x(1).time(1));
  // The load takes effect within the call: the tween and the object are gone before another frame
  // runs. The delayed call was due at 0.5 s, so the closing run(1) passes the moment at which it
  // would have reached the destroyed recorder.
  engine.loadScene(99);
  EXPECT_EQ(engine.tweens().count(), 0u);
  EXPECT_EQ(engine.world().findAny("o"), nullptr);
  EXPECT_NE(engine.world().find("Main Camera"), nullptr);
  run(1);
}

TEST(Clock, AStallNeverBecomesAJump) {
  Engine engine;
  // Five seconds in one frame are cut to a third of a second of game time, so motion and timers
  // cannot leap ahead after a stall.
  engine.frame(5.0f);
  EXPECT_FLOAT_EQ(engine.clock().deltaTime, 1.0f / 3);
}

}  // namespace
}  // namespace derrick
