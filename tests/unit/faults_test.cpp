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
  std::string fault;
  void configure(FieldReader& f) override { f.read("fault", fault); }
  const MethodTable& methods() const override {
    static const auto table =
        MethodTable::of<FaultyValve>({{"act", &FaultyValve::act}, {"open", &FaultyValve::open}});
    return table;
  }
  void start() override {
    if (fault == "throw in start") throw std::runtime_error("the valve is stuck");
  }
  void open() {}
  void act() {
    if (fault == "throw") throw std::out_of_range("valve number 9");
    if (fault == "completion") moveTo(object(), thenHere("opne").x(1).time(0.2));
    if (fault == "delayed call") callLater("opne", 0.2);
    if (fault == "delayed call elsewhere") callLaterOn(find("pipe"), "fill", 0.2);
    if (fault == "message") sendMessage(&find("pipe"), "fill");
    if (fault == "tween time") moveTo(object(), TweenArgs().x(1).time(-1));
    if (fault == "tween speed") moveTo(object(), TweenArgs().x(1).speed(0));
    if (fault == "tween ease")
      rotateTo(object(), TweenArgs().z(90).time(1).ease(static_cast<Ease>(40)));
    if (fault == "sequence") startSequence(stuck());
    // Quiet: the game's own rules.
    if (fault == "missing object") find("nothing").setActive(false);
    if (fault == "target gone") {
      GameObject& pipe = find("pipe");
      moveTo(object(), TweenArgs().x(1).time(0.2).then("open", pipe));
      sendMessage(nullptr, "open");
      destroy(pipe);
    }
    if (fault == "component gone") {
      moveTo(object(), thenHere("open").x(1).time(0.2));
      callLater("open", 0.2);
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
    engine.layouts().buildText(R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 4}]},
      {"name": "valve", "components": [
        {"type": "Sprite", "image": "ui/next"}, {"type": "BoxCollider"},
        {"type": "FaultyValve", "fault": ")" +
                                   fault + R"("},
        {"type": "SpriteButton", "targetObject": "valve", "TouchUp": "act", "targetScale": 1}]},
      {"name": "pipe", "components": [{"type": "FaultyValve"}]}]})",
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
      // A misspelt name faults at the tap that asked for it, not when it would have run.
      {"completion", "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "asked for a move tween of \"valve\" calling \"opne\" at its end, but no component of "
       "\"valve\" has the operation \"opne\" (it offers act, open); asked at "
       "tests/unit/faults_test.cpp:"},
      {"delayed call", "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "asked for a delayed call of \"opne\", which FaultyValve does not have; asked at "
       "tests/unit/faults_test.cpp:"},
      {"delayed call elsewhere",
       "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "asked for a delayed call of \"fill\" on \"pipe\", but no component of \"pipe\" has the "
       "operation \"fill\" (it offers act, open); asked at tests/unit/faults_test.cpp:"},
      {"message", "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "sent \"fill\" to \"pipe\", but no component of \"pipe\" has the operation \"fill\" (it "
       "offers act, open); asked at tests/unit/faults_test.cpp:"},
      {"tween time", "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "asked for a move tween of \"valve\" with a bad time: expected seconds, 0 or more, "
       "found -1"},
      {"tween speed", "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "asked for a move tween of \"valve\" with a bad speed: expected a speed above 0, found 0"},
      {"tween ease", "valve.play:2: fault in game code: FaultyValve on \"valve\", in act:",
       "asked for a rotate tween of \"valve\" with a bad ease: expected an ease code from 0 to "
       "32, found 40"},
      {"sequence", "valve.play:3: fault in game code: FaultyValve on \"valve\", in timed sequence:",
       "a timed sequence threw std::logic_error: the wheel came off"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.fault);
    engine.world().destroyNow(engine.world().sceneRoots());
    engine.tweens().clear();
    engine.scheduler().clear();
    EXPECT_EQ(play(c.fault), 1);
    EXPECT_NE(said.find(c.where), std::string::npos) << said;
    EXPECT_NE(said.find(c.what), std::string::npos) << said;
  }
}

// A ship whose stop is asked for with a misspelt name, 47 s ahead: the fault is told when
// it is asked for, naming the line, the object, the component and the operation that asked.
class Ship : public Script {
 public:
  int line = 0;
  void stopShip() {}
  void sail(int how) {
    if (how == 0) moveTo(object(), thenHere("stopShp").x(9).time(47)), line = __LINE__;
    if (how == 1) callLater("stopShp", 47), line = __LINE__;
    if (how == 2) sendMessage(&object(), "stopShp"), line = __LINE__;
  }
  const MethodTable& methods() const override {
    static const auto table =
        MethodTable::of<Ship>({{"stopShip", &Ship::stopShip}, {"sail", &Ship::sail}});
    return table;
  }
};

TEST_F(GameFaults, AMisspeltNameFaultsAtTheLineThatAskedForIt) {
  GameObject& s10 = make("s10");
  Ship& ship = s10.add<Ship>();
  frames(1);
  const char* what[] = {
      ("asked for a move tween of \"s10\" calling \"stopShp\" at its end, but no component of "
       "\"s10\" has the operation \"stopShp\" (it offers stopShip, sail)"),
      "asked for a delayed call of \"stopShp\", which Ship does not have",
      "sent \"stopShp\" to \"s10\", but no component of \"s10\" has the operation \"stopShp\"",
  };
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(what[how]);
    sendMessage(&s10, "sail", how);  // no frame runs: the fault is there at once
    std::vector<Fault> told = faults().take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].where, "Ship on \"s10\", in sail");
    EXPECT_EQ(told[0].what.substr(0, std::string(what[how]).size()), what[how]);
    const std::string at = "; asked at tests/unit/faults_test.cpp:" + std::to_string(ship.line);
    EXPECT_EQ(told[0].what.substr(told[0].what.size() - at.size()), at);
  }
  // The step itself runs, and its misspelt call reaches nobody and says nothing more.
  run(48);
  EXPECT_EQ(s10.position().x, 9);
  EXPECT_FALSE(faults().any());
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
  faults().tellOnStandardError(true);
  ::testing::internal::CaptureStderr();
  const int line = __LINE__ + 1;
  for (int i = 0; i < 3; ++i) sendMessage(&valve, "shut");
  sendMessage(&valve, "close");
  std::string told = ::testing::internal::GetCapturedStderr();
  faults().tellOnStandardError(false);
  const std::string at = "; asked at tests/unit/faults_test.cpp:";
  EXPECT_EQ(told,
            "derrick: fault in game code: outside any operation: sent \"shut\" to \"valve\", but "
            "no component of \"valve\" has the operation \"shut\" (it offers act, open)" +
                at + std::to_string(line) +
                "\nderrick: fault in game code: outside any operation: sent \"close\" to "
                "\"valve\", but no component of \"valve\" has the operation \"close\" (it offers "
                "act, open)" +
                at + std::to_string(line + 1) + "\n");
  EXPECT_FALSE(faults().any());  // told, not kept: nothing fails the game
}

}  // namespace
}  // namespace derrick
