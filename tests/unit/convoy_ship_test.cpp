// The ship passage, scene 11, on the real layout: what enters the ship's trigger volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/physics.h"

namespace derrick {
namespace {

// Loads scene 11 from the source assets and checks what happens when tagged objects appear on top
// of the ship. Crashes are counted from the log, not from game state: the listener is attached
// before the scene loads, and crashes() counts the lines it kept that equal the crash marker
// exactly. An object made by floating() has its effect only once frames run, so each check follows
// a run().
class ShipPassage : public testing::EngineTest {
 protected:
  void SetUp() override {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    engine.log().echo = false;
    engine.log().listen([this](const std::string& line) { lines.push_back(line); });
    engine.loadScene(11);
    frames(1);
  }
  GameObject& obj(const std::string& name) { return *engine.world().find(name); }
  // Something floating right where the ship is.
  GameObject& floating(const char* name, const char* tag) {
    GameObject& o = make(name);
    o.setTag(tag);
    o.setPosition(obj("ship").position());
    o.add<BoxCollider>().size = {0.5f, 0.5f, 1};
    return o;
  }
  long crashes() const { return std::count(lines.begin(), lines.end(), "end*******"); }
  std::vector<std::string> lines;
};

TEST_F(ShipPassage, OnlyRocksCountAndTwoAtOnceCrashTwice) {
  floating("buoy", "");
  floating("crate", "cars");
  run(0.1);
  EXPECT_EQ(crashes(), 0);
  EXPECT_NE(engine.world().find("buoy"), nullptr);
  EXPECT_TRUE(obj("shipsound").get<SoundSource>()->isPlaying());

  // Both rocks exist before the next frame, so they meet the ship together; a count of 2 shows
  // that the first hit doesn't swallow the second.
  floating("rockA", "stones");
  floating("rockB", "stones");
  run(0.1);
  EXPECT_EQ(crashes(), 2);
  EXPECT_EQ(engine.world().findAny("rockA"), nullptr);
  EXPECT_EQ(engine.world().findAny("rockB"), nullptr);
  EXPECT_NE(engine.world().find("buoy"), nullptr);
  EXPECT_TRUE(obj("levelfail").get<SoundSource>()->isPlaying());
  EXPECT_FALSE(obj("shipsound").get<SoundSource>()->isPlaying());
  // Taken after the crash, so an equal x 0.8 s later means that the camera has stopped.
  float x = obj("Main Camera").position().x;
  run(0.8);
  EXPECT_FLOAT_EQ(obj("Main Camera").position().x, x);
  EXPECT_FLOAT_EQ(obj("replay").localScale().x, 0);  // the bump is still playing out
  run(1);
  EXPECT_FLOAT_EQ(obj("replay").localScale().x, 1);
}

}  // namespace
}  // namespace derrick
