// The last land scene's rules that its walkthroughs cannot show well: "Rate" in the rate-us
// box rates only behind the grown-up's sum, the box counts this run's calls whatever an
// earlier run stored, and a hole step left pending when the first hole is done does not dig
// the second hole before its button is pressed.
#include <string>

#include "engine_fixture.h"
#include "kit/sprite_button.h"
#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "scenes/land/panel/s5.h"
#include "shell/game_manager.h"
#include "shell/rate_dialog.h"
#include "shell/scene_table.h"

namespace derrick {
namespace {

class PanelScene : public testing::EngineTest {
 protected:
  RateDialog dialog;
  Ads quietAds;
  const GameManager saved = GameManager::Instance();
  const bool holeFlag = s5::holeCheck;

  void SetUp() override {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    quietAds.trace = false;
    setAds(&quietAds);
    setRatePrompt(&dialog);
    engine.settings().open({});  // in memory
    engine.log().echo = false;
    engine.loadScene(kLandControlPanelScene);
    frames(2);
  }
  void TearDown() override {
    GameManager::Instance() = saved;
    s5::holeCheck = holeFlag;
    setAds(nullptr);
    setRatePrompt(nullptr);
  }
  GameObject& obj(const char* name) {
    GameObject* o = engine.world().find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  void scene(const char* operation) { sendMessage(&obj("s5"), operation); }
  void tap(const std::string& name) {
    GameObject* o = engine.world().find(name);
    ASSERT_NE(o, nullptr) << name;
    Vec2 at = mainCamera()->worldToScreen(o->position(), engine.screenSize);
    engine.input().mouseButton(true, at);
    frames(1);
    engine.input().mouseButton(false, at);
    frames(20);
  }
};

TEST_F(PanelScene, RateRatesOnlyBehindTheGrownUpsSum) {
  GameManager::Instance().currentaddnumber = 0;
  engine.settings().setInt("rateUsCheck", 6);  // what an earlier run left
  scene("showRateUs");
  frames(2);
  EXPECT_EQ(engine.settings().getInt("rateUsCheck"), 1);
  ASSERT_NE(engine.world().find("RateUsBox"), nullptr);
  EXPECT_EQ(engine.world().find("continue"), nullptr);

  tap("RateYes");
  ASSERT_NE(engine.world().find("GrownUpCheck"), nullptr);
  EXPECT_EQ(engine.world().find("RateAsk"), nullptr);
  // a wrong answer rates nothing and the way on stays closed
  for (const char* key : {"Key0", "Key1", "Key2"}) tap(key);
  EXPECT_FALSE(engine.settings().has("rated"));
  EXPECT_EQ(engine.world().find("continue"), nullptr);
  for (char digit : std::to_string(dialog.gate().answer())) {
    tap(std::string("Key") + digit);
    frames(5);  // the same key again needs its last press to have ended
  }
  EXPECT_EQ(engine.settings().getInt("rated"), 1);
  EXPECT_EQ(engine.world().find("RateUsBox"), nullptr);
  GameObject* way = engine.world().find("continue");
  ASSERT_NE(way, nullptr);
  EXPECT_TRUE(way->get<SpriteButton>()->enabled());
}

TEST_F(PanelScene, APendingHoleStepDoesNotDigTheSecondHoleByItself) {
  run(3.5);              // the vehicle has arrived
  s5::holeCheck = true;  // a press whose hole step never ran
  scene("DownBtnCheck");
  // the rod is down and the head stands in the second hole's volume before its button is
  // pressed
  obj("extension rod").setLocalPosition({0, -1.42f, 0});
  GameObject& head = obj("crusher");
  head.setLocalPosition({-1.0f, -5.0f, 0});
  head.setLocalEulerAngles({0, 0, -50.75f});
  const float cameraY = obj("Main Camera").localPosition().y;
  run(1);
  EXPECT_NEAR(obj("hole2").localScale().y, 0.01f, 1e-4);
  EXPECT_NEAR(obj("Main Camera").localPosition().y, cameraY, 1e-4);
}

}  // namespace
}  // namespace derrick
