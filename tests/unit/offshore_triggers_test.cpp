// The offshore drilling scene's trigger handler: which part the ship's drop zone fixes (only
// the casing or the current pipe, and only while it is still in the player's hand), and how
// the hole grows once for each press of the drill button while the drill head is in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/debug_log.h"
#include "platform/game_object.h"
#include "platform/layout.h"
#include "platform/particles.h"
#include "platform/world.h"
#include "scenes/sea/drilling/s12.h"
#include "scenes/sea/drilling/s12_drag.h"
#include "shell/game_manager.h"

namespace derrick {
namespace {

using testing::EngineTest;

class OffshoreTriggers : public EngineTest {
 protected:
  GameManager saved = GameManager::Instance();
  const bool pressed = s12::holeCheck;
  std::vector<std::string> logged;

  void SetUp() override {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    engine.log().echo = false;
    engine.log().listen([this](const std::string& l) { logged.push_back(l); });
  }
  void TearDown() override {
    GameManager::Instance() = saved;
    s12::holeCheck = pressed;
  }
  void clearSite() {
    engine.world().destroyNow(engine.world().sceneRoots());
    engine.tweens().clear();
    engine.physics().clear();
    logged.clear();
  }
  int count(const std::string& line) const {
    int n = 0;
    for (const auto& l : logged) n += l == line;
    return n;
  }
  GameObject& at(const char* name) {
    GameObject* o = engine.world().findAny(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // A small drilling site: the two volumes, the scene script's stand-in, the marker, the
  // sounds and burst, the drill head and the hole; `parts` adds the parts of a case.
  void build(const std::string& parts) {
    engine.layouts().buildText(R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"prefab": "sound-banks", "name": "sounds"},
      {"name": "s12", "components": [{"type": "SceneStandIn"}]},
      {"name": "shipCol", "position": [0, 3], "components": [
        {"type": "BoxCollider", "size": [1.8, 1.6, 2], "trigger": true},
        {"type": "Rigidbody"}, {"type": "s12_col"}]},
      {"name": "holeCol", "position": [0, -4], "components": [
        {"type": "BoxCollider", "size": [1.4, 1.6, 2], "trigger": true},
        {"type": "Rigidbody"}, {"type": "s12_col"}]},
      {"name": "pointer1", "components": [{"type": "Sprite", "image": "ui/hand"}]},
      {"prefab": "reward", "name": "hit2", "components": [{"type": "SoundSource", "clip": "hit2"}]},
      {"name": "drilling1", "components": [{"type": "SoundSource", "clip": "drilling1", "loop": true}]},
      {"name": "hole", "scale": [1, 0], "components": [{"type": "Sprite", "image": "ui/next"}]},
      {"name": "crusher", "position": [6, 6], "components": [
        {"type": "Sprite", "image": "ui/next"}, {"type": "Animator", "enabled": false}],
       "children": [{"name": "crusheCol", "components": [{"type": "BoxCollider", "size": [0.6, 0.5]}]}]},
      {"name": "stone", "position": [-6, 6], "components": [{"type": "BoxCollider", "size": [0.5, 0.5]}]})" +
                                   parts + "]}",
                               "drilling.json", engine.world());
    frames(1);
  }
  static std::string part(const std::string& name, bool inHand) {
    return R"(,{"name": ")" + name + R"(", "position": [6, -6], "components": [
        {"type": "Sprite", "image": "ui/next", "order": 25}, {"type": "BoxCollider", "size": [0.8, 1]})" +
           (inHand ? R"(, {"type": "s12_drag"})" : "") + R"(],
       "children": [{"name": ")" +
           name +
           R"(Child", "components": [{"type": "Sprite", "image": "ui/next", "order": 26}]}]})";
  }
  void bring(const char* what, const char* volume) {
    at(what).setPosition(at(volume).position());
    frames(3);
  }
  int order(const std::string& name) { return at(name.c_str()).get<Sprite>()->sortingOrder; }
};

TEST_F(OffshoreTriggers, TheDropZoneFixesOnlyTheCasingOrTheCurrentPipeStillInHand) {
  struct Case {
    const char* what;
    int pipeCount;
    bool inHand;
    const char* volume;
    const char* heard;  // the scene operation called, or "" for none
    int order, childOrder;
  };
  const Case cases[] = {
      {"ironpipe", 0, true, "shipCol", "insertPipe", 14, 32},
      {"pipe2", 2, true, "shipCol", "pipeMoves", 18, 22},
      {"pipe1", 1, true, "shipCol", "pipeMoves", 18, 22},
      // Dropped back in after it was fixed (the drag already gone): left alone.
      {"ironpipe", 0, false, "shipCol", "", 25, 26},
      {"pipe2", 2, false, "shipCol", "", 25, 26},
      // Not the current pipe.
      {"pipe1", 2, true, "shipCol", "", 25, 26},
      // The hole's volume fixes nothing.
      {"ironpipe", 0, true, "holeCol", "", 25, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " in " + c.volume + (c.inHand ? " in hand" : ""));
    clearSite();
    GameManager::Instance().pipeCount = c.pipeCount;
    build(part(c.what, c.inHand));
    at("pointer1").get<Sprite>()->color = {1, 1, 1, 1};
    bring(c.what, c.volume);
    const bool fixed = *c.heard != '\0';
    EXPECT_EQ(count(std::string("stand-in heard ") + c.heard), fixed ? 1 : 0);
    EXPECT_EQ(count("end*******") + count("pipe fixed*******"), fixed ? 1 : 0);
    EXPECT_EQ(order(c.what), c.order);
    EXPECT_EQ(order(std::string(c.what) + "Child"), c.childOrder);
    EXPECT_EQ(at("hit2").get<SoundSource>()->isPlaying(), fixed);
    EXPECT_EQ(at("pointer1").get<Sprite>()->color.a, fixed ? 0 : 1);
    if (fixed) {
      EXPECT_EQ(at(c.what).get<s12_drag>(), nullptr);
      const Vec3 p = at(c.what).localPosition();
      EXPECT_NEAR(p.x, -5.08f, 1e-4);
      EXPECT_NEAR(p.y, 1.22f, 1e-4);
      EXPECT_EQ(p.z, -1);
    }
  }
}

TEST_F(OffshoreTriggers, TheHoleGrowsOnceForEachPressWhileTheDrillHeadIsInIt) {
  build("");
  auto& head = *at("crusher").get<Animator>();
  auto& drilling = *at("drilling1").get<SoundSource>();
  // In the ship's volume, or another collider in the hole's: nothing.
  s12::holeCheck = true;
  bring("crusher", "shipCol");
  bring("stone", "holeCol");
  EXPECT_FALSE(head.enabled());
  EXPECT_TRUE(s12::holeCheck);
  // The head in the hole without a press: it turns, the hole waits.
  at("crusher").setPosition({6, 6, 0});
  frames(2);
  s12::holeCheck = false;
  bring("crusher", "holeCol");
  EXPECT_TRUE(head.enabled());
  run(0.3);
  EXPECT_EQ(at("hole").localScale().y, 0);
  EXPECT_FALSE(drilling.isPlaying());
  // A press: the hole takes it once and grows at 1.2 a second towards 0.8.
  s12::holeCheck = true;
  frames(2);
  EXPECT_FALSE(s12::holeCheck);
  EXPECT_TRUE(drilling.isPlaying());
  run(0.25);
  EXPECT_NEAR(at("hole").localScale().y, 0.3f, 0.03f);
  // Let go: the hole waits until the next press resumes it.
  Script::pauseTweens(at("hole"));
  run(0.5);
  EXPECT_NEAR(at("hole").localScale().y, 0.3f, 0.03f);
  s12::holeCheck = true;
  run(1);
  EXPECT_NEAR(at("hole").localScale().y, 0.8f, 1e-4);
}

}  // namespace
}  // namespace derrick
