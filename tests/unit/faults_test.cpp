// Faults of the game's code are never silent: each kind ends a play script with status 1
// and a message naming the script's line, the object, the component and the operation; a
// missing object or a target that is gone stays quiet, as the game's rules say. The
// window tells each fault once and plays on.
#include "platform/faults.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/play_script_runner.h"
#include "engine_fixture.h"
#include "kit/script.h"
#include "platform/assets.h"
#include "platform/layout.h"

namespace derrick {
namespace {

// A valve whose tap (`act`) commits the fault its layout names.
class FaultyValve : public Script {
 public:
  // Selects one branch of start or act by exact text. A misspelt value matches none, and the tap
  // then does nothing and raises no fault.
  std::string fault;
  void configure(FieldReader& f) override { f.read("fault", fault); }
  // Only the names in this table can be called by name, and the fault messages list them as "it
  // offers act, open".
  const MethodTable& methods() const override {
    static const auto table =
        MethodTable::of<FaultyValve>({{"act", &FaultyValve::act}, {"open", &FaultyValve::open}});
    return table;
  }
  void start() override {
    if (fault == "throw in start") throw std::runtime_error("the valve is stuck");
  }
  // A real operation for the quiet cases to name, so their silence cannot be put down to a name
  // that does not exist.
  void open() {}
  void act() {
    if (fault == "throw") throw std::out_of_range("valve number 9");
    if (fault == "completion") moveTo(object(), thenHere("opne").x(1).time(0.2));
    if (fault == "delayed call") callLater("opne", 0.2);
    if (fault == "delayed call elsewhere") callLaterOn(find("pipe"), "fill", 0.2);
    if (fault == "message") sendMessage(&find("pipe"), "fill");
    if (fault == "tween key") moveTo(object(), TweenArgs().x(1).set("tme", 1.0));
    if (fault == "tween time") moveTo(object(), TweenArgs().x(1).time(-1));
    // 40 is beyond the last ease code, 32.
    if (fault == "tween ease") rotateTo(object(), TweenArgs().z(90).time(1).set("easetype", 40));
    if (fault == "sequence") startSequence(stuck());
    // Quiet: the game's own rules.
    if (fault == "missing object") find("nothing").setActive(false);
    if (fault == "target gone") {
      GameObject& pipe = find("pipe");
      moveTo(object(), TweenArgs().x(1).time(0.2).then("open", pipe));
      sendMessage(nullptr, "open");
      // Destroyed only after the tween has taken it as its target, so the target is missing when
      // the tween ends. The null target above must be ignored too.
      destroy(pipe);
    }
    if (fault == "component gone") {
      moveTo(object(), thenHere("open").x(1).time(0.2));
      callLater("open", 0.2);
      // Both the tween's completion and the delayed call are still pending here. They must lapse
      // with the component instead of being reported.
      object().removeComponent(this);
    }
  }
  Sequence stuck() {
    co_await wait(0.1);
    throw std::logic_error("the wheel came off");
  }
};
// Registers the type so that the layout text below can name it.
DERRICK_COMPONENT(FaultyValve);

class GameFaults : public testing::EngineTest {
 protected:
  // Runs the script over a valve that commits `fault`; returns the status, keeps stderr.
  int play(const std::string& fault) {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    // The fault's name is pasted into the JSON as it stands, so it must hold no quotes or
    // backslashes.
    engine.layouts().buildText(R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 4}]},
      {"name": "valve", "components": [
        {"type": "Sprite", "image": "ui/next"}, {"type": "BoxCollider"},
        {"type": "FaultyValve", "fault": ")" +
                                   fault + R"("},
        {"type": "SpriteButton", "targetObject": "valve", "TouchUp": "act", "targetScale": 1}]},
      {"name": "pipe"}]})",
                               "faults.json", engine.world());
    PlayScript script = parsePlayScriptText("wait 0.2\ntap \"valve\"\nwait 1\n", "valve.play");
    PlayScriptRunner runner(engine, script, 60, nullptr);
    ::testing::internal::CaptureStderr();
    int status = runner.run();
    said = ::testing::internal::GetCapturedStderr();
    return status;
  }
  std::string said;
};

// The two texts are searched for separately, so anything printed between or around them does not
// matter.
struct FaultCase {
  const char* fault;
  const char* where;  // the line, object, component and operation
  const char* what;
};

TEST_F(GameFaults, EachKindEndsTheRunNamingWhereItHappened) {
  const FaultCase cases[] = {
      {"throw in start", "valve.play:1: fault in game code: FaultyValve on \"valve\", in start:",
       "threw std::runtime_error: the valve is stuck"},
      {"throw", "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "threw std::out_of_range: valve number 9"},
      {"completion", "valve.play:3: fault in game code: FaultyValve on \"valve\", in act:",
       "its move tween of \"valve\" ended calling \"opne\", but no component of \"valve\" has "
       "the operation \"opne\" (it offers act, open)"},
      {"delayed call", "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "asked for a delayed call of \"opne\", which FaultyValve does not have"},
      {"delayed call elsewhere",
       "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "asked for a delayed call of \"fill\" on \"pipe\", but no component of \"pipe\" has the "
       "operation \"fill\""},
      {"message", "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "sent \"fill\" to \"pipe\", but no component of \"pipe\" has the operation \"fill\""},
      {"tween key", "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "asked for a move tween of \"valve\" with the unknown key \"tme\""},
      {"tween time", "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "asked for a move tween of \"valve\" with a bad \"time\": expected seconds, 0 or more, "
       "found -1"},
      {"tween ease", "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "asked for a rotate tween of \"valve\" with a bad \"easetype\": expected an ease code "
       "from 0 to 32, found 40"},
      {"sequence", "valve.play:3: fault in game code: FaultyValve on \"valve\", in timed sequence:",
       "a timed sequence threw std::logic_error: the wheel came off"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.fault);
    // All cases share one engine, and a fault ends its run early. Without this, an old valve could
    // be tapped in place of the new one, and leftover tweens or sequences could act in the next
    // case.
    engine.world().destroyNow(engine.world().sceneRoots());
    engine.tweens().clear();
    engine.scheduler().clear();
    EXPECT_EQ(play(c.fault), 1);
    EXPECT_NE(said.find(c.where), std::string::npos) << said;
    EXPECT_NE(said.find(c.what), std::string::npos) << said;
  }
}

TEST_F(GameFaults, TheGamesOwnRulesStayQuiet) {
  for (const char* quiet : {"missing object", "target gone", "component gone"}) {
    SCOPED_TRACE(quiet);
    engine.world().destroyNow(engine.world().sceneRoots());
    EXPECT_EQ(play(quiet), 0) << said;
    // Status 0 alone would let a mere warning pass, so standard error must be empty as well.
    EXPECT_EQ(said, "");
  }
}

TEST_F(GameFaults, TheWindowTellsEachFaultOnceAndPlaysOn) {
  GameObject& valve = make("valve");
  valve.add<FaultyValve>();
  frames(1);
  // In this mode faults are printed as they come rather than kept for someone to take.
  faults().tellOnStandardError(true);
  ::testing::internal::CaptureStderr();
  // Three equal messages give one printed line; "close" is a different fault and gets its own.
  // They are sent from the test body, hence "outside any operation".
  for (int i = 0; i < 3; ++i) sendMessage(&valve, "shut");
  sendMessage(&valve, "close");
  std::string told = ::testing::internal::GetCapturedStderr();
  // faults() is shared beyond this test, so the mode is switched back before the checks.
  faults().tellOnStandardError(false);
  EXPECT_EQ(
      told,
      "derrick: fault in game code: outside any operation: sent \"shut\" to \"valve\", but no "
      "component of \"valve\" has the operation \"shut\" (it offers act, open)\n"
      "derrick: fault in game code: outside any operation: sent \"close\" to \"valve\", but "
      "no component of \"valve\" has the operation \"close\" (it offers act, open)\n");
  EXPECT_FALSE(faults().any());  // told, not kept: nothing fails the game
}

}  // namespace
}  // namespace derrick
