// The sprite button through the finger: messages and their argument, the look while held,
// listeners, what it adds at its start, and a press that outlives a disable.
#include <gtest/gtest.h>

#include "kit/sprite_button.h"
#include "kit_fixture.h"

namespace derrick::kittest {

// Plays a finger on a sprite button and checks what comes out of it. Each test builds a Probe
// named "target" and a button named "btn" at (1, 1), sends touches or mouse presses there, and
// compares the messages the Probe heard, the clips played or the button's scale. A message can
// wait for the pressed look to finish, so the tests run extra frames after the finger moves before
// they compare. buildButton must come before target() and button(), which look objects up by name
// and dereference what they find.
class ButtonTest : public KitScene {
 protected:
  Probe& target() { return *obj("target").get<Probe>(); }
  SpriteButton& button() { return *obj("btn").get<SpriteButton>(); }
  // The fields land inside the SpriteButton's JSON object and the extra text after its closing
  // brace, among the components. Both therefore start with their own comma when they are not
  // empty.
  void buildButton(const std::string& fields, const std::string& extra = "") {
    build(R"([{"name":"target","components":[{"type":"Probe"}]},
              {"name":"btn","position":[1,1],"components":[{"type":"Sprite","image":"button"},
                 {"type":"SpriteButton","targetObject":"target")" +
          fields + "}" + extra + "]}]");
  }
};

TEST_F(ButtonTest, ObjectNumberIsPassedOnlyWhenNotZero) {
  struct Case {
    int number;
    const char* down;
    const char* up;
    std::vector<std::string> heard;
  };
  // A number of 0 sends no argument, so a method that takes one hears 0. A number of 3 reaches
  // "number" as 3, while "hit", which takes none, is still called.
  for (const Case& c : {Case{0, "hit", "number", {"hit", "number 0"}},
                        Case{3, "number", "number", {"number 3", "number 3"}},
                        Case{3, "hit", "hit", {"hit", "hit"}}}) {
    SCOPED_TRACE(c.number);
    // One engine serves all three cases, and objects are looked up by name, so the previous
    // "target" and "btn" must go before the next pair is built.
    engine.world().destroyNow(engine.world().sceneRoots());
    buildButton(R"(,"ObjectNumber":)" + std::to_string(c.number) + R"(,"TouchDown":")" + c.down +
                R"(","TouchUp":")" + c.up + "\"");
    tapAt({1, 1, 0});
    run(0.5f);
    EXPECT_EQ(target().heard, c.heard);
  }
}

TEST_F(ButtonTest, StartAddsADepthColliderAndASoundSourceWhenASoundIsSet) {
  buildButton(R"(,"buttonPressedSound":"tick")");
  // The layout gives the button neither a collider nor a sound source, so what is found here was
  // added during the frame that build() runs.
  auto* box = obj("btn").get<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->size.x, 1.2f);  // the art is 120 x 120 px
  EXPECT_FLOAT_EQ(box->size.y, 1.2f);
  EXPECT_FLOAT_EQ(box->size.z, 0.2f);
  auto* sound = obj("btn").get<SoundSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->playOnAwake);
}

TEST_F(ButtonTest, SilentButtonGetsNoSoundSource) {
  buildButton("");
  EXPECT_EQ(obj("btn").get<SoundSource>(), nullptr);
}

// The frame the finger lands in already shows the press and plays its sound; the growth
// follows, and the message once it has arrived.
TEST_F(ButtonTest, APressIsHeardAndSeenInItsFirstFrame) {
  buildButton(R"(,"buttonDownSound":"tick","TouchDown":"hit","targetScale":1.5,"scaleTime":0.1)",
              R"(,{"type":"SoundSource","clip":"tick"})");
  const Sprite& face = *obj("btn").get<Sprite>();
  down({1, 1, 0});
  EXPECT_EQ(audio.clips, std::vector<std::string>{"tick"});
  EXPECT_FLOAT_EQ(face.shade, SpriteButton::kPressedShade);
  EXPECT_TRUE(target().heard.empty());
  run(0.2f);
  EXPECT_FLOAT_EQ(obj("btn").localScale().x, 1.5f);
  EXPECT_EQ(target().heard, std::vector<std::string>{"hit"});
  EXPECT_EQ(audio.clips, std::vector<std::string>{"tick"});
  up();
  run(0.5f);
  EXPECT_FLOAT_EQ(obj("btn").localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(face.shade, 1);
}

// A tap is two frames: its darker face stays long enough to be seen, then goes.
TEST_F(ButtonTest, ATapShowsItsPressForAMoment) {
  for (float scale : {1.0f, 1.1f}) {
    SCOPED_TRACE(scale);
    engine.world().destroyNow(engine.world().sceneRoots());
    buildButton(R"(,"TouchUp":"hit","targetScale":)" + std::to_string(scale));
    const Sprite& face = *obj("btn").get<Sprite>();
    tapAt({1, 1, 0});
    int darkFrames = 1;
    for (; face.shade < 1 && darkFrames < 60; ++darkFrames) step();
    EXPECT_GE(darkFrames / 60.0f, SpriteButton::kShortestLook);
    EXPECT_LT(darkFrames / 60.0f, 0.3f);
  }
}

TEST_F(ButtonTest, WithTargetScaleOneTheSoundAndMessageComeAtOnce) {
  // A target scale of 1 leaves no growth to wait for, so the message and the sound are expected
  // within the one frame that down() runs.
  buildButton(R"(,"buttonDownSound":"tick","TouchDown":"hit","targetScale":1)");
  down({1, 1, 0});
  EXPECT_EQ(target().heard, std::vector<std::string>{"hit"});
  EXPECT_EQ(audio.clips, std::vector<std::string>{"tick"});
  EXPECT_FLOAT_EQ(obj("btn").localScale().x, 1.0f);
}

TEST_F(ButtonTest, ListenersHearDownAutoFireUpAndPressed) {
  buildButton("");
  std::vector<std::string> heard;
  button().ButtonDownEvent.push_back([&] { heard.push_back("down"); });
  button().ButtonUpEvent.push_back([&] { heard.push_back("up"); });
  button().ButtonPressedEvent.push_back([&] { heard.push_back("pressed"); });
  // Auto-fire repeats while the button is held, so it is counted apart and the exact order of the
  // other three events can still be compared.
  int autoFire = 0;
  button().ButtonAutoFireEvent.push_back([&] { ++autoFire; });
  down({1, 1, 0});
  run(0.5f);
  up();
  run(0.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "pressed"}));
  // The hold lasts 31 frames, one in down() and 30 in run(0.5f), so more than 20 calls means
  // firing on nearly each frame, with room for a late start.
  EXPECT_GT(autoFire, 20);
}

TEST_F(ButtonTest, SlidingOffAndBackOnRestoresTheHeldLookAndStillSendsUp) {
  buildButton(R"(,"TouchUp":"hit")");
  down({1, 1, 0});
  run(0.2f);
  // This is 3 units from the button's centre, well beyond its half width of 0.6.
  moveTo({4, 1, 0});
  run(0.2f);
  EXPECT_FLOAT_EQ(obj("btn").localScale().x, 1.0f);
  moveTo({1, 1, 0});
  run(0.2f);
  // No targetScale is set here, so 1.1 is the button's default held scale.
  EXPECT_FLOAT_EQ(obj("btn").localScale().x, 1.1f);
  up();
  run(0.5f);
  EXPECT_EQ(target().heard, std::vector<std::string>{"hit"});
}

TEST_F(ButtonTest, DisabledAloneAPressInProgressStillSendsItsRelease) {
  buildButton(R"(,"TouchDown":"number","TouchUp":"hit")");
  down({1, 1, 0});
  run(0.2f);
  // The collider stays enabled, so the press can still find the button under the finger and
  // finish.
  button().setEnabled(false);
  run(0.2f);
  up();
  run(0.5f);
  EXPECT_EQ(target().heard, (std::vector<std::string>{"number 0", "hit"}));
  // and the disabled button takes no new press
  tapAt({1, 1, 0});
  run(0.5f);
  EXPECT_EQ(target().heard.size(), 2u);
}

TEST_F(ButtonTest, DisabledWithItsColliderAPressInProgressGetsNoRelease) {
  // Whether the press looked for its collider once more before the finger lifted, or the
  // finger lifted in the very next frame; a hold control the same.
  for (auto [lookedAgain, hold] : {std::pair{true, false}, std::pair{false, false},
                                   std::pair{true, true}, std::pair{false, true}}) {
    SCOPED_TRACE(testing::Message() << lookedAgain << hold);
    engine.world().destroyNow(engine.world().sceneRoots());
    buildButton(R"(,"TouchDown":"number","TouchUp":"hit","hold":)" +
                std::string(hold ? "true" : "false"));
    down({1, 1, 0});
    run(0.2f);
    button().setEnabled(false);
    obj("btn").get<BoxCollider>()->setEnabled(false);
    if (lookedAgain) step();
    up();
    run(0.5f);
    EXPECT_EQ(target().heard, std::vector<std::string>{"number 0"});
  }
}

TEST_F(ButtonTest, HiddenWhileHeldItComesBackAtItsOwnSizeAndTakesPressesAgain) {
  buildButton(R"(,"TouchUp":"hit")");
  down({1, 1, 0});
  run(0.2f);
  ASSERT_FLOAT_EQ(obj("btn").localScale().x, 1.1f);
  obj("btn").setActive(false);
  // The lift happens while the object is inactive, so the button gets no release to react to and
  // must recover when it is shown again.
  up();
  obj("btn").setActive(true);
  step();
  EXPECT_FLOAT_EQ(obj("btn").localScale().x, 1.0f);
  tapAt({1, 1, 0});
  run(0.5f);
  // The single "hit" belongs to the later tap; the press that was hidden sends nothing.
  EXPECT_EQ(target().heard, std::vector<std::string>{"hit"});
}

TEST_F(ButtonTest, APressFollowsItsOwnFingerOnly) {
  buildButton(R"(,"TouchUp":"hit")");
  // The fixture's finger helpers use touch 0 throughout, so two fingers have to be fed to the
  // input directly.
  Input& in = engine.input();
  in.touch(0, TouchPhase::Began, screen({-4, -3, 0}));
  step();
  in.touch(1, TouchPhase::Began, screen({1, 1, 0}));
  run(0.2f);
  // Finger 0 began on empty ground, so its lift must not release the button that finger 1 holds.
  in.touch(0, TouchPhase::Ended, screen({-4, -3, 0}));
  run(0.2f);
  EXPECT_TRUE(target().heard.empty());
  EXPECT_FLOAT_EQ(obj("btn").localScale().x, 1.1f);
  in.touch(1, TouchPhase::Moved, screen({4, 1, 0}));
  run(0.2f);
  // 1.2 is 0.2 from the centre, back inside the button though not where the press began.
  in.touch(1, TouchPhase::Moved, screen({1.2f, 1, 0}));
  run(0.2f);
  in.touch(1, TouchPhase::Ended, screen({1.2f, 1, 0}));
  run(0.5f);
  EXPECT_EQ(target().heard, std::vector<std::string>{"hit"});
}

TEST_F(ButtonTest, MousePressWorksWithoutTouches) {
  buildButton(R"(,"TouchUp":"hit")");
  engine.input().mouseButton(true, screen({1, 1, 0}));
  step();
  run(0.2f);
  engine.input().mouseButton(false, screen({1, 1, 0}));
  step();
  run(0.5f);
  EXPECT_EQ(target().heard, std::vector<std::string>{"hit"});
}

// A finger that lands while the last tap's pressed look lasts is taken once the button is
// ready, if it is still held on it; one that has lifted by then is not.
TEST_F(ButtonTest, AHoldRightAfterATapCountsOnceTheButtonIsReady) {
  buildButton(R"(,"TouchDown":"number","TouchUp":"hit")");
  tapAt({1, 1, 0});
  run(0.1f);
  down({1, 1, 0});
  EXPECT_EQ(target().heard, (std::vector<std::string>{"number 0", "hit"}));
  run(0.4f);
  EXPECT_EQ(target().heard, (std::vector<std::string>{"number 0", "hit", "number 0"}));
  up();
  run(0.5f);
  EXPECT_EQ(target().heard, (std::vector<std::string>{"number 0", "hit", "number 0", "hit"}));
  // slid off before the button was ready: that finger is not on it any more
  target().heard.clear();
  tapAt({1, 1, 0});
  run(0.1f);
  down({1, 1, 0});
  moveTo({4, 1, 0});
  run(0.5f);
  up();
  run(0.5f);
  EXPECT_EQ(target().heard, (std::vector<std::string>{"number 0", "hit"}));
}

// A hold control lets go as the finger leaves it and is pressed again as it comes back; an
// ordinary button sends nothing until the finger lifts over it.
TEST_F(ButtonTest, AHoldControlLetsGoWhenTheFingerLeavesIt) {
  struct Case {
    bool hold;
    std::vector<std::string> afterLeaving, afterComingBack, atTheEnd;
  };
  for (const Case& c : {Case{true,
                             {"number 0", "hit"},
                             {"number 0", "hit", "number 0"},
                             {"number 0", "hit", "number 0", "hit"}},
                        Case{false, {"number 0"}, {"number 0"}, {"number 0", "hit"}}}) {
    SCOPED_TRACE(c.hold);
    engine.world().destroyNow(engine.world().sceneRoots());
    buildButton(R"(,"TouchDown":"number","TouchUp":"hit","hold":)" +
                std::string(c.hold ? "true" : "false"));
    down({1, 1, 0});
    run(0.2f);
    moveTo({4, 1, 0});
    EXPECT_EQ(target().heard, c.afterLeaving);  // in the frame the finger left
    run(0.2f);
    moveTo({1, 1, 0});
    run(0.2f);
    EXPECT_EQ(target().heard, c.afterComingBack);
    up();
    run(0.5f);
    EXPECT_EQ(target().heard, c.atTheEnd);
  }
}

// Lifted off it, a hold control has already let go: nothing more comes.
TEST_F(ButtonTest, AHoldControlLeftAndLiftedElsewhereHasLetGoOnce) {
  buildButton(R"(,"TouchDown":"number","TouchUp":"hit","hold":true)");
  down({1, 1, 0});
  run(0.2f);
  moveTo({4, 1, 0});
  run(0.2f);
  up();
  run(0.5f);
  EXPECT_EQ(target().heard, (std::vector<std::string>{"number 0", "hit"}));
}

TEST_F(ButtonTest, TwoTapsCloserThanThePressedLookCountOnce) {
  buildButton(R"(,"TouchUp":"hit")");
  tapAt({1, 1, 0});
  // The second press begins about 0.13 s after the first, while the first is still playing its
  // look, and is dropped. The third comes a second later and counts, so three taps give two hits.
  run(0.1f);
  tapAt({1, 1, 0});
  run(1);
  tapAt({1, 1, 0});
  run(1);
  EXPECT_EQ(target().heard, (std::vector<std::string>{"hit", "hit"}));
}

}  // namespace derrick::kittest
