// The shell's scenes in the real layouts: one music object for the whole process, started
// once; the rate dialog's grown-up check; the overlay ads' close buttons.
#include <map>
#include <string>

#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/settings.h"
#include "shell/ad_overlay.h"
#include "shell/rate_dialog.h"

namespace derrick {
namespace {

class RecordingAudio : public AudioDevice {
 public:
  std::map<std::string, int> plays;
  void play(uint64_t, const std::string& clip, bool, float) override { ++plays[clip]; }
  void stop(uint64_t) override {}
  void oneShot(const std::string&, float) override {}
  void setPaused(bool) override {}
  void setMuted(bool) override {}
};

class ShellScenes : public testing::EngineTest {
 protected:
  RecordingAudio audio;
  Ads quietAds;
  void SetUp() override {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    setAudioDevice(&audio);
    quietAds.trace = false;
    setAds(&quietAds);
    engine.settings().open({});  // in memory
    engine.log().echo = false;
  }
  void TearDown() override {
    setAudioDevice(nullptr);
    setAds(nullptr);
    setRatePrompt(nullptr);
  }
  int objectsNamed(const std::string& name) {
    int n = 0;
    for (GameObject* o : engine.world().allObjects()) n += o->name() == name && !o->destroying();
    return n;
  }
  // A finger's tap on the object's collider, through the camera like the runner's.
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

TEST_F(ShellScenes, MusicStartsOnceAndOutlivesEveryReturnToTheMenu) {
  engine.loadScene(0);
  frames(5);
  GameObject* music = engine.world().find("BgSound");
  ASSERT_NE(music, nullptr);
  ObjectId first = music->id();
  EXPECT_EQ(audio.plays["BgSound"], 1);
  for (int round = 0; round < 2; ++round) {
    engine.loadScene(16);
    frames(5);
    EXPECT_EQ(engine.world().find("BgSound")->id(), first);
    engine.loadScene(0);
    frames(5);
    EXPECT_EQ(objectsNamed("BgSound"), 1);
    EXPECT_EQ(engine.world().find("BgSound")->id(), first);
    EXPECT_TRUE(engine.world().find("BgSound")->get<SoundSource>()->isPlaying());
  }
  EXPECT_EQ(audio.plays["BgSound"], 1);
}

TEST_F(ShellScenes, RatingNeedsTheGrownUpsSumAndNotNowCountsARefusal) {
  RateDialog dialog;
  setRatePrompt(&dialog);
  engine.loadScene(1);
  frames(2);
  engine.settings().setInt(RatePrompt::kEventsKey, RatePrompt::kEventsNeeded);
  dialog.show();
  frames(2);
  ASSERT_NE(engine.world().find("RateDialog"), nullptr);
  tap("RateNow");
  ASSERT_NE(engine.world().find("GrownUpCheck"), nullptr);
  EXPECT_EQ(engine.world().find("RateNow"), nullptr);
  // a wrong answer brings a fresh sum and stores nothing
  const int first = dialog.gate().answer();
  for (const char* key : {"Key0", "Key1", "Key2"}) tap(key);
  EXPECT_NE(dialog.gate().answer(), first);
  EXPECT_NE(engine.world().find("GrownUpCheck"), nullptr);
  EXPECT_FALSE(engine.settings().has(RatePrompt::kRatedKey));
  // back goes to the question; the check comes again with another sum
  tap("GrownUpBack");
  ASSERT_NE(engine.world().find("RateNow"), nullptr);
  tap("RateNow");
  for (char digit : std::to_string(dialog.gate().answer())) {
    tap(std::string("Key") + digit);
    frames(5);  // the same key again needs its last press to have ended
  }
  EXPECT_EQ(engine.settings().getInt(RatePrompt::kRatedKey), 1);
  EXPECT_EQ(objectsNamed("RateDialog"), 0);
  EXPECT_FALSE(dialog.dialogUp);
}

TEST_F(ShellScenes, NotNowClosesTheDialogAndCountsOneRefusal) {
  RateDialog dialog;
  setRatePrompt(&dialog);
  engine.loadScene(16);
  frames(2);
  engine.settings().setInt(RatePrompt::kEventsKey, RatePrompt::kEventsNeeded);
  dialog.show();
  frames(2);
  tap("RateLater");
  EXPECT_EQ(engine.settings().getInt(RatePrompt::kDeclinedKey), 1);
  EXPECT_EQ(objectsNamed("RateDialog"), 0);
  dialog.show();  // at most once in a run
  frames(2);
  EXPECT_EQ(objectsNamed("RateDialog"), 0);
}

TEST_F(ShellScenes, OverlayPlaceholdersSurviveLoadsAndCloseByPointer) {
  OverlayAds overlay;
  overlay.trace = false;
  setAds(&overlay);
  engine.settings().setInt(Ads::kConsentKey, 1);
  engine.loadScene(1);
  frames(70);
  ASSERT_NE(engine.world().find("AdBanner"), nullptr);
  overlay.showInterstitial();
  frames(2);
  engine.loadScene(0);
  frames(2);
  ASSERT_NE(engine.world().find("AdInterstitial"), nullptr);
  // modal: the banner's close under it takes no tap
  tap("AdBannerClose");
  EXPECT_NE(engine.world().find("AdBanner"), nullptr);
  tap("AdClose");
  EXPECT_EQ(engine.world().find("AdInterstitial"), nullptr);
  EXPECT_FALSE(overlay.interstitialUp);
  tap("AdBannerClose");
  EXPECT_EQ(engine.world().find("AdBanner"), nullptr);
  EXPECT_EQ(overlay.banners, 1);
  EXPECT_EQ(overlay.bannerHides, 0);  // closing a placeholder is not the game's request
  EXPECT_EQ(objectsNamed("AdOverlay"), 1);
}

TEST_F(ShellScenes, NothingOfTheSceneTakesATapThroughAnOverlay) {
  OverlayAds overlay;
  overlay.trace = false;
  setAds(&overlay);
  engine.settings().setInt(Ads::kConsentKey, 1);
  engine.loadScene(11);
  frames(2);
  // The ship passage's "next" rides on the camera nearer it than the overlays' own depth.
  GameObject& next = *engine.world().find("next");
  next.setLocalScale({0.8f, 0.8f, 1});
  ASSERT_LT(next.position().z, engine.world().find("Main Camera")->position().z + 2);
  overlay.showInterstitial();
  frames(2);
  tap("next");
  EXPECT_EQ(engine.sceneIndex(), 11);
  tap("AdClose");
  tap("next");
  EXPECT_EQ(engine.sceneIndex(), 12);
}

}  // namespace
}  // namespace derrick
