// Every scene's task ends with praise spoken: each scene of the chapters carries the voice
// bank the end of its task speaks from, and the praise never talks over a voice already
// speaking.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "kit/script.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "shell/scene_table.h"

namespace derrick {
namespace {

class Praise : public testing::EngineTest {
 protected:
  int voicesSpeaking() {
    int n = 0;
    for (int k = 1; k <= 8; ++k)
      if (GameObject* v = engine.world().find("voice" + std::to_string(k)))
        if (v->get<SoundSource>()->isPlaying()) ++n;
    return n;
  }
};

TEST_F(Praise, TheEndOfEveryTaskIsPraised) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  engine.log().echo = false;
  for (int scene = kLandDrillingScene; scene <= kLastScene; ++scene) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    engine.loadScene(scene);
    frames(1);
    Actions::celebrate();
    EXPECT_EQ(voicesSpeaking(), 1);
    Actions::celebrate();  // a second praise in the same breath waits for the first
    EXPECT_EQ(voicesSpeaking(), 1);
    run(1.5);  // the longest praise is over
    EXPECT_EQ(voicesSpeaking(), 0);
  }
}

}  // namespace
}  // namespace derrick
