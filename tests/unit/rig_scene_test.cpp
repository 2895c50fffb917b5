// The rig refit, scene 14, on the real layout: every visit starts its five rounds afresh,
// and a bolt place takes only the thing of its round, and only while it is in the hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/physics.h"
#include "scenes/sea/rig/s13.h"
#include "scenes/sea/rig/s13_col.h"
#include "scenes/sea/rig/s13_drag.h"
#include "shell/game_manager.h"

namespace derrick {
namespace {

class RigRefit : public testing::EngineTest {
 protected:
  bool savedWrench = GameManager::Instance().wrenchCheck;

  void SetUp() override {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    engine.log().echo = false;
    engine.log().listen([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override { GameManager::Instance().wrenchCheck = savedWrench; }
  void load() {
    engine.loadScene(14);
    frames(1);
  }
  GameObject& obj(const std::string& name) {
    GameObject* o = engine.world().find(name);
    if (!o) throw std::runtime_error("no " + name);
    return *o;
  }
  long heard(const char* line) const { return std::count(lines.begin(), lines.end(), line); }
  std::vector<std::string> lines;
};

TEST_F(RigRefit, EveryVisitStartsItsRoundsAfresh) {
  // Where a finished visit leaves them.
  s13::screwCheck = 4;
  s13::newParts = 6;
  s13::screwCount = 4;
  s13::screwTight = 4;
  GameManager::Instance().wrenchCheck = false;
  load();
  EXPECT_EQ(s13::screwCheck, 0);
  EXPECT_EQ(s13::newParts, 1);
  EXPECT_EQ(s13::screwCount, 0);
  EXPECT_EQ(s13::screwTight, 0);
  EXPECT_TRUE(GameManager::Instance().wrenchCheck);
  run(1.1);  // the wrench is on its peg: the first clamp's bolt is offered
  EXPECT_EQ(s13::screwCheck, 1);
  EXPECT_NE(obj("wrench").get<s13_drag>(), nullptr);
  const BoxCollider& bolt = *obj("part1").get<BoxCollider>();
  EXPECT_TRUE(bolt.enabled());
  EXPECT_TRUE(bolt.isTrigger);
  EXPECT_FALSE(obj("part2").get<BoxCollider>()->enabled());
}

TEST_F(RigRefit, ABoltPlaceTakesOnlyTheThingOfItsRoundStillInTheHand) {
  struct Case {
    const char* thing;
    const char* place;
    bool inHand;
    bool loosening;  // GameManager.wrenchCheck
    int round;       // the counter of the thing's round
    const char* heard;
  };
  const Case cases[] = {
      {"wrench", "part1", true, true, 1, "pipe fixed*******"},
      {"wrench", "part2", true, true, 1, nullptr},   // not the current bolt
      {"wrench", "col1", true, true, 1, nullptr},    // loosening takes the clamps only
      {"wrench", "part1", false, true, 1, nullptr},  // sent back through the volume
      {"wrench", "col2", true, false, 2, "screw tight*******"},
      {"wrench", "col1", true, false, 2, nullptr},   // already tightened
      {"wrench", "part2", true, false, 2, nullptr},  // tightening takes the holes only
      {"wrench", "col2", false, false, 2, nullptr},
      {"part_3", "col3", true, true, 3, "screw fixed*******"},
      {"part_3", "col2", true, true, 3, nullptr},  // the wrong hole
      {"part_2", "col2", true, true, 3, nullptr},  // a screw already in
      {"part_3", "col3", false, true, 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.thing) + " into " + c.place);
    load();
    lines.clear();
    GameManager::Instance().wrenchCheck = c.loosening;
    s13::screwCheck = s13::screwTight = s13::screwCount = c.round;
    GameObject& thing = obj(c.thing);
    if (c.inHand && !thing.get<s13_drag>()) thing.add<s13_drag>();
    if (!c.inHand) thing.remove<s13_drag>();
    frames(1);
    obj(c.place).get<s13_col>()->onTriggerEnter(*thing.get<BoxCollider>());
    const long snapped =
        heard("pipe fixed*******") + heard("screw tight*******") + heard("screw fixed*******");
    if (c.heard) {
      EXPECT_EQ(heard(c.heard), 1);
      EXPECT_EQ(thing.get<s13_drag>(), nullptr);
      EXPECT_NEAR(thing.localPosition().x, s13::kHoles[c.round - 1].x, 1e-4);
      EXPECT_NEAR(thing.localPosition().y, s13::kHoles[c.round - 1].y, 1e-4);
    } else {
      EXPECT_EQ(snapped, 0);
    }
  }
}

}  // namespace
}  // namespace derrick
