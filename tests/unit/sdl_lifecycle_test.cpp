// The app in the background: game time stops, sound pauses, settings are on disk, and the
// way back counts one short frame however long it was away.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/sdl/app_lifecycle.h"

namespace derrick {

namespace {
struct PauseRecorder : SilentAudio {
  void setPaused(bool p) override {
    paused = p;
    ++calls;
  }
  bool paused = false;
  int calls = 0;
};
}  // namespace

TEST(SdlLifecycle, BackgroundStopsTimePausesSoundAndSavesSettings) {
  auto dir = std::filesystem::temp_directory_path() / "derrick-sdl-lifecycle";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Engine engine;
  engine.settings().open(dir);
  engine.settings().setInt("rated", 1);
  PauseRecorder audio;
  AppLifecycle app(engine, audio);

  EXPECT_FLOAT_EQ(*app.frameTime(0.02), 0.02f);
  app.enterBackground();
  app.enterBackground();  // will-enter and did-enter both arrive: one pause
  EXPECT_TRUE(app.inBackground());
  EXPECT_TRUE(audio.paused);
  EXPECT_EQ(audio.calls, 1);
  Settings onDisk;
  onDisk.open(dir);
  EXPECT_EQ(onDisk.getInt("rated"), 1);
  EXPECT_FALSE(app.frameTime(0.5));
  EXPECT_FALSE(app.frameTime(30));

  app.enterForeground();
  EXPECT_FALSE(audio.paused);
  // Ten minutes away are not ten minutes of game: one short frame, then real time again.
  EXPECT_FLOAT_EQ(*app.frameTime(600), AppLifecycle::kResumeFrame);
  EXPECT_FLOAT_EQ(*app.frameTime(0.016), 0.016f);
  app.enterForeground();
  EXPECT_EQ(audio.calls, 2);
  std::filesystem::remove_all(dir);
}

}  // namespace derrick
