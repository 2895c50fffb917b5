// A scene change whose layout is refused: headless it throws (the run ends with status 2);
// in the window the game stops there and a plain screen says what is wrong.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/layout_fields.h"
#include "platform/sprite.h"
#include "platform/world.h"

namespace derrick {
namespace {

class LoadFault : public testing::EngineTest {
 protected:
  void SetUp() override {
    setAssetsDir(DERRICK_TEST_FIXTURES "/runner");
    engine.loadScene(0);
    frames(1);
  }
};

TEST_F(LoadFault, HeadlessTheGamesOwnSceneChangeThrows) {
  engine.requestScene(7);
  EXPECT_THROW(engine.frame(kFrame), LayoutError);
  EXPECT_FALSE(engine.loadFault());
}

TEST_F(LoadFault, InTheWindowTheSceneGivesWayToAScreenThatSaysWhatIsWrong) {
  GameObject* hum = engine.world().find("hum");
  ASSERT_NE(hum, nullptr);
  engine.world().keepAcrossLoads(*hum);  // as the music is kept
  ASSERT_TRUE(hum->get<SoundSource>()->isPlaying());
  engine.showLoadFaults = true;
  engine.requestScene(7);
  engine.frame(kFrame);
  const std::string fault =
      DERRICK_TEST_FIXTURES "/runner/layouts/07-*.json: scene 7 has no layout file";
  EXPECT_EQ(engine.loadFault(), fault);
  EXPECT_EQ(engine.world().findAny("ball"), nullptr);
  EXPECT_FALSE(hum->get<SoundSource>()->isPlaying());
  ASSERT_NE(engine.world().find("Main Camera"), nullptr);
  GameObject* told = engine.world().find("loadFault");
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->get<Text>()->text, fault);
  run(1);  // the screen stays, and nothing more happens
  EXPECT_EQ(engine.loadFault(), fault);
  EXPECT_NE(engine.world().find("loadFaultTitle"), nullptr);
}

}  // namespace
}  // namespace derrick
