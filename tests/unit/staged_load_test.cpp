// A scene change made a piece at a time (a page's way): the old scene stays whole until the
// last piece, a layout refused halfway leaves nothing of itself, and a change made at once
// meanwhile takes its place. (tests/run-staged.sh holds that the whole game plays the same.)
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/layout_fields.h"
#include "platform/world.h"

namespace derrick {
namespace {

class StagedLoad : public testing::EngineTest {
 protected:
  std::filesystem::path dir = [] {
    std::string name = ::testing::TempDir() + "derrick-staged-XXXXXX";
    return std::filesystem::path(mkdtemp(name.data()));
  }();

  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir / "layouts" / name) << text;
  }
  void SetUp() override {
    std::filesystem::create_directories(dir / "layouts");
    write("00-old.json",
          R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]},
                          {"name": "old"}]})");
    write("01-new.json",
          R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]},
                                         {"name": "first"}, {"name": "second"}]})");
    write("02-half.json", R"({"objects": [{"name": "built"},
                                          {"name": "bad", "components": [{"type": "Nope"}]}]})");
    setAssetsDir(dir);
    engine.loadScene(0);
    engine.stagedLoads = true;
    frames(1);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Pieces until the change is done; how many it took.
  int finish() {
    int pieces = 1;
    while (!engine.stepLoad()) ++pieces;
    return pieces;
  }
};

TEST_F(StagedLoad, TheOldSceneStaysWholeUntilTheLastPiece) {
  engine.requestScene(1);
  frames(1);
  ASSERT_TRUE(engine.loading());
  EXPECT_FALSE(engine.stepLoad());  // the layout read
  EXPECT_FALSE(engine.stepLoad());  // the camera
  EXPECT_FALSE(engine.stepLoad());  // "first"
  EXPECT_EQ(engine.sceneIndex(), 0);
  EXPECT_NE(engine.world().find("old"), nullptr);
  EXPECT_NE(engine.world().findAny("first"), nullptr);  // built beside it, not started
  EXPECT_EQ(finish(), 2);                               // "second", then the checks and the start
  EXPECT_FALSE(engine.loading());
  EXPECT_EQ(engine.sceneIndex(), 1);
  EXPECT_EQ(engine.world().findAny("old"), nullptr);
  EXPECT_NE(engine.world().find("second"), nullptr);
}

TEST_F(StagedLoad, ALayoutRefusedHalfwayLeavesNothingOfItself) {
  engine.requestScene(2);
  frames(1);
  EXPECT_FALSE(engine.stepLoad());  // the layout read
  EXPECT_FALSE(engine.stepLoad());
  EXPECT_NE(engine.world().findAny("built"), nullptr);
  EXPECT_THROW(engine.stepLoad(), LayoutError);
  EXPECT_FALSE(engine.loading());
  EXPECT_EQ(engine.world().findAny("built"), nullptr);
  EXPECT_EQ(engine.sceneIndex(), 0);
  EXPECT_NE(engine.world().find("old"), nullptr);
  frames(1);  // the old scene plays on
}

TEST_F(StagedLoad, InTheWindowARefusedLayoutShowsItsFault) {
  engine.showLoadFaults = true;
  engine.requestScene(2);
  frames(1);
  finish();
  ASSERT_TRUE(engine.loadFault());
  EXPECT_NE(engine.loadFault()->find("unknown component type \"Nope\""), std::string::npos);
  EXPECT_EQ(engine.world().findAny("built"), nullptr);
  EXPECT_EQ(engine.world().findAny("old"), nullptr);
}

TEST_F(StagedLoad, ASceneLoadedAtOnceMeanwhileTakesItsPlace) {
  engine.requestScene(2);
  frames(1);
  EXPECT_FALSE(engine.stepLoad());
  EXPECT_FALSE(engine.stepLoad());
  ASSERT_NE(engine.world().findAny("built"), nullptr);
  engine.loadScene(1);
  EXPECT_FALSE(engine.loading());
  EXPECT_EQ(engine.world().findAny("built"), nullptr);
  EXPECT_EQ(engine.sceneIndex(), 1);
  EXPECT_NE(engine.world().find("first"), nullptr);
}

}  // namespace
}  // namespace derrick
