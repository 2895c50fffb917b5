// The loading bar's step, frame by frame: its timing from an empty bar, the one interstitial
// of a scene-start bar, bars laid out part full or full, a very long frame, and the
// selection's end actions.
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/sprite.h"
#include "shell/loading_bar.h"

namespace derrick {
namespace {

class CountingAds : public Ads {};

class LoadingBarTest : public testing::EngineTest {
 protected:
  CountingAds countingAds;
  LoadingBar bar;
  GameObject* panel = nullptr;
  GameObject* fill = nullptr;
  std::vector<std::string> lines;

  void SetUp() override {
    countingAds.trace = false;
    setAds(&countingAds);
    engine.log().echo = false;
    engine.log().listen([this](const std::string& l) { lines.push_back(l); });
    panel = &make("LoadingPanel");
    fill = &make("LoadingBar", panel);
    Sprite& s = fill->add<Sprite>();
    s.drawMode = DrawMode::Sliced;
    s.setSize({0, LoadingBar::kHeight});
    bar.Obj = panel->id();
    bar.bar = fill->id();
    panel->setActive(false);
    frames(1);
  }
  void TearDown() override { setAds(nullptr); }

  void setWidth(float w) { fill->get<Sprite>()->setSize({w, LoadingBar::kHeight}); }
  float width() const { return fill->get<Sprite>()->size().x; }
  // One frame of game time, then the owner's step.
  void step(LoadingBar::Variant v, float dt = kFrame, const std::function<void()>& end = {}) {
    engine.frame(dt);
    bar.step(v, end);
  }
  int count(const std::string& text) const {
    int n = 0;
    for (const auto& l : lines) n += l == text;
    return n;
  }
};

using Variant = LoadingBar::Variant;

TEST_F(LoadingBarTest, IdleBarDoesNothing) {
  for (int i = 0; i < 10; ++i) step(Variant::SceneStart);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(width(), 0);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(LoadingBarTest, SceneStartBarFromEmptyAsksOnceAtHalfAndEndsAfterThreeSixSeconds) {
  bar.begin();
  EXPECT_TRUE(panel->activeSelf());
  int frameOfAd = -1, frameOfEnd = -1;
  for (int f = 1; f <= 400 && frameOfEnd < 0; ++f) {
    step(Variant::SceneStart);
    if (frameOfAd < 0 && countingAds.interstitials == 1) frameOfAd = f;
    if (!bar.isOk) frameOfEnd = f;
  }
  // 0.9 wide after 1.8 s, past 1.8 after 3.6 s; the bar ends on the step after that.
  EXPECT_NEAR(frameOfAd, 108, 1);
  EXPECT_NEAR(frameOfEnd, 218, 1);
  EXPECT_EQ(countingAds.interstitials, 1);
  EXPECT_EQ(count("in else"), 1);
  EXPECT_EQ(count("progress bar working.."), frameOfEnd);
  EXPECT_FALSE(panel->activeSelf());
  float kept = width();
  EXPECT_GT(kept, LoadingBar::kFullWidth);
  for (int i = 0; i < 30; ++i) step(Variant::SceneStart);
  EXPECT_EQ(width(), kept);  // a full bar keeps its width and is never run again
  EXPECT_EQ(countingAds.interstitials, 1);
  EXPECT_EQ(count("in else"), 1);
}

TEST_F(LoadingBarTest, LaidOutWidthDecidesTheFirstStep) {
  struct Case {
    float start;
    bool endsOnFirstStep;
    bool adOnFirstStep;
  };
  for (Case c : {Case{0.0f, false, false}, Case{0.9f, false, true}, Case{1.8f, false, true},
                 Case{1.81f, true, true}, Case{5.0f, true, true}}) {
    SCOPED_TRACE(c.start);
    countingAds.interstitials = 0;
    setWidth(c.start);
    bar.begin();
    step(Variant::SceneStart);
    EXPECT_EQ(!bar.isOk, c.endsOnFirstStep);
    EXPECT_EQ(!panel->activeSelf(), c.endsOnFirstStep);
    EXPECT_EQ(countingAds.interstitials, c.adOnFirstStep ? 1 : 0);
    bar.isOk = false;
  }
}

TEST_F(LoadingBarTest, VeryLongFrameJumpsPastFullAndEndsOnTheNextFrame) {
  setWidth(1.7f);
  bar.begin();
  step(Variant::SceneStart, 0.3f);
  EXPECT_NEAR(width(), 1.85f, 1e-4);
  EXPECT_TRUE(bar.isOk);
  EXPECT_EQ(count("in else"), 0);
  step(Variant::SceneStart);
  EXPECT_FALSE(bar.isOk);
  EXPECT_EQ(count("in else"), 1);
  EXPECT_NEAR(width(), 1.85f, 1e-4);
}

TEST_F(LoadingBarTest, SelectionBarLeavesTheAdToItsEndActionsRunOnceBeforeThePanelGoes) {
  bar.isOk = true;
  panel->setActive(true);
  int ends = 0;
  bool panelUpAtEnd = false;
  auto end = [&] {
    ++ends;
    panelUpAtEnd = panel->activeSelf();
  };
  for (int f = 0; f < 300; ++f) step(Variant::Selection, kFrame, end);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(panelUpAtEnd);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(countingAds.interstitials, 0);  // the selection's bar asks for nothing itself
}

}  // namespace
}  // namespace derrick
