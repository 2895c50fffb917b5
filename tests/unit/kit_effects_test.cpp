// Effects and tween shortcuts where a play script cannot look: the shared material's offset,
// the rocking that outlives its component, the slide that takes itself off, and the world /
// local choice of each shortcut.
#include <gtest/gtest.h>

#include "kit/bg_scrollling.h"
#include "kit/button_effect.h"
#include "kit/scale_btn_effect.h"
#include "kit/slide_effect.h"
#include "kit/tween_shortcuts.h"
#include "kit_fixture.h"

namespace derrick::kittest {

// Runs the kit's effects and tween shortcuts frame by frame and checks the resulting transforms,
// colours and material offsets. Each test builds a small scene, lets time pass in steps of 1/60 s
// and compares values at moments chosen around the delays and durations. Some state lives outside
// the component under test: the material offset is looked up by material name, tweens outlive the
// component that started them, and the slide's done flag is static. The order of setup, frames and
// checks therefore matters.
class EffectsTest : public KitScene {};

namespace {
// The particle orders 3 and 4 differ from the 50 the test expects, so the change can be seen to
// come from the scroller.
const char* kScrollingScene = R"([
  {"name":"sea","components":[{"type":"Sprite","image":"box","material":"kit-sea"},
                              {"type":"bgScrollling","speed":0.25}]},
  {"name":"collision","components":[{"type":"ParticleEffect","order":3}]},
  {"name":"partical1","components":[{"type":"ParticleEffect","order":4}]}])";
}

TEST_F(EffectsTest, ScrollingBackgroundRunsWithGameTimeAndLeavesTheMaterialAsItFoundIt) {
  // Set before the scene is built, because the scroller has to find this offset at its start to be
  // able to put it back. The y of 0.25 also shows that scrolling sets y to 0.
  materialOffset("kit-sea") = {0.5f, 0.25f};
  engine.log().echo = false;
  build(kScrollingScene);
  for (const char* name : {"collision", "partical1"}) {
    EXPECT_TRUE(obj(name).get<ParticleEffect>()->isPlaying()) << name;
    EXPECT_EQ(obj(name).get<ParticleEffect>()->sortingOrder, 50) << name;
  }
  run(1);
  float expected = static_cast<float>(std::fmod(gameTime() * 0.25, 1.0));
  step();
  // One more frame has passed since expected was taken, adding 0.25 / 60, about 0.0042. With a
  // game time of 5 s, expected is 1.25 wrapped to 0.25, and the offset should be near 0.2542. The
  // second fmod covers a wrap in that very frame.
  EXPECT_NEAR(materialOffset("kit-sea").x, std::fmod(expected + 0.25f / 60, 1.0f), 1e-4);
  EXPECT_EQ(materialOffset("kit-sea").y, 0);
  obj("sea").get<bgScrollling>()->setEnabled(false);
  EXPECT_EQ(materialOffset("kit-sea"), (Vec2{0.5f, 0.25f}));
  obj("sea").get<bgScrollling>()->setEnabled(true);
  step();
  EXPECT_NE(materialOffset("kit-sea"), (Vec2{0.5f, 0.25f}));
  // the scene ends: the next scene drawn with this material starts unshifted
  engine.loadScene(0);
  // The scroller was still enabled when the scene went, so the offset was put back by the scene's
  // end and not by a disable.
  EXPECT_EQ(materialOffset("kit-sea"), (Vec2{0.5f, 0.25f}));
}

TEST_F(EffectsTest, ScrollingBackgroundLogsItsOffset) {
  std::vector<std::string> lines;
  engine.log().echo = false;
  // Listening starts before the build so that lines from the first frame are caught too.
  engine.log().listen([&](const std::string& line) { lines.push_back(line); });
  build(kScrollingScene);
  run(0.5f);
  ASSERT_FALSE(lines.empty());
  // The prefix "X1 :" is four characters long, so substr(4) below leaves just the number for stof.
  EXPECT_EQ(lines.back().rfind("X1 :", 0), 0u) << lines.back();
  EXPECT_NEAR(std::stof(lines.back().substr(4)), std::fmod(gameTime() * 0.25, 1.0), 1e-3);
}

TEST_F(EffectsTest, RockingGoesOnAfterButtonEffectIsRemovedUntilTheTweensStop) {
  build(
      R"([{"name":"btn","components":[{"type":"Sprite","image":"button"},{"type":"ButtonEffect"}]}])");
  float lo = 0, hi = 0;
  for (int i = 0; i < 60; ++i) {
    step();
    float z = obj("btn").localEulerAngles().z;
    // An angle below zero can read as its full-circle equal, so 355 is turned back into -5 before
    // the extremes are taken.
    if (z > 180) z -= 360;
    lo = std::min(lo, z);
    hi = std::max(hi, z);
  }
  EXPECT_NEAR(lo, -5, 1e-3);
  EXPECT_NEAR(hi, 5, 1e-3);
  Script::removeComponent<ButtonEffect>(obj("btn"));
  step();
  EXPECT_EQ(obj("btn").get<ButtonEffect>(), nullptr);
  float before = obj("btn").localEulerAngles().z;
  // The angle still changes with the component gone, so the rocking belongs to the object's
  // tweens; stopTweens on the object is what ends it.
  step(5);
  EXPECT_NE(obj("btn").localEulerAngles().z, before);
  Script::stopTweens(obj("btn"));
  before = obj("btn").localEulerAngles().z;
  step(5);
  EXPECT_EQ(obj("btn").localEulerAngles().z, before);
}

TEST_F(EffectsTest, AnEffectTheLayoutLeavesDisabledStartsWhenFirstEnabled) {
  build(R"([{"name":"btn","scale":0.5,"components":[{"type":"Sprite","image":"button"},
             {"type":"ScaleBtnEffect","enabled":false}]}])");
  run(0.3f);
  EXPECT_FLOAT_EQ(obj("btn").localScale().x, 0.5f);
  obj("btn").get<ScaleBtnEffect>()->setEnabled(true);
  run(0.5f);
  // The 1.1 is an absolute scale and not a factor on the layout's 0.5, which would give 0.55.
  EXPECT_NEAR(obj("btn").localScale().x, 1.1f, 0.01);
}

TEST_F(EffectsTest, ASlideTurnsAfterHalfASecondThenTakesItselfOff) {
  build(
      R"([{"name":"door","components":[{"type":"Sprite","image":"box"},{"type":"SlideEffect"}]}])");
  EXPECT_TRUE(SlideEffect::isSlideEffectDone);
  obj("door").get<SlideEffect>()->slideEffect(90, 1, 180, "z");
  EXPECT_FALSE(SlideEffect::isSlideEffectDone);
  // 27 frames, just short of the half second the slide waits before turning.
  run(0.45f);
  EXPECT_NEAR(obj("door").eulerAngles().z, 0, 1e-4);
  run(0.6f);  // 90 deg at 180 deg/s: done half a second after it began
  EXPECT_TRUE(SlideEffect::isSlideEffectDone);
  EXPECT_NEAR(obj("door").eulerAngles().z, 90, 1e-3);
  // Being done and being removed are separate moments: the component is still there when the flag
  // turns true and goes later.
  EXPECT_NE(obj("door").get<SlideEffect>(), nullptr);
  run(0.6f);
  EXPECT_EQ(obj("door").get<SlideEffect>(), nullptr);
}

TEST_F(EffectsTest, ShortcutsMoveLocallyOrInTheWorldAsEachSays) {
  // The rig is moved and turned so that local and world results differ: local (1, 2) under it is
  // world (8, 1).
  build(R"([{"name":"s","components":[{"type":"TweenShortcuts"},{"type":"Probe"}]},
            {"name":"rig","position":[10,0],"rotation":90,"children":[
              {"name":"arm","components":[{"type":"Sprite","image":"box"}]}]}])");
  auto& ts = *obj("s").get<TweenShortcuts>();
  const GameObject* s = &obj("s");
  ts.Moves("arm", 1, 2, 0.5f, 0, 21, "hit", s);
  run(0.6f);
  EXPECT_NEAR(obj("arm").localPosition().x, 1, 1e-4);
  EXPECT_NEAR(obj("arm").localPosition().y, 2, 1e-4);
  EXPECT_EQ(obj("s").get<Probe>()->heard, std::vector<std::string>{"hit"});
  // From world (8, 1) to (3, 4) is about 5.8 units, so at 10 units a second it arrives within the
  // 1 s run.
  ts.MovesSpeed("arm", 3, 4, 10, 0, 21, "", nullptr);
  run(1);
  EXPECT_NEAR(obj("arm").position().x, 3, 1e-4);
  EXPECT_NEAR(obj("arm").position().y, 4, 1e-4);
  ts.Rotations("arm", 30, 0.2f, 0, 21, "", nullptr);
  run(0.3f);
  EXPECT_NEAR(obj("arm").eulerAngles().z, 30, 1e-3);
  // The world angle of 30 is -60 locally under the rig's 90, so this turns 90 degrees at 100 a
  // second and needs 0.9 s of the 1 s run.
  ts.RotationsSpeed("arm", 30, 100, 0, 21, "", nullptr);
  run(1);
  EXPECT_NEAR(obj("arm").localEulerAngles().z, 30, 1e-3);
  // The 0.1 s delay and 0.2 s of scaling end at 0.3 s, between the checks at 0.2 s and 0.4 s.
  ts.Scales("arm", 2, 3, 0.2f, 0.1f, 21, "number", s);
  run(0.2f);
  EXPECT_LT(obj("arm").localScale().x, 2);  // still in its delay or on its way
  run(0.2f);
  EXPECT_FLOAT_EQ(obj("arm").localScale().x, 2);
  EXPECT_FLOAT_EQ(obj("arm").localScale().y, 3);
  EXPECT_EQ(obj("s").get<Probe>()->heard.back(), "number 0");
}

TEST_F(EffectsTest, ShortcutLoopsRepeatWithTheirLoopCode) {
  build(R"([{"name":"s","components":[{"type":"TweenShortcuts"}]},
            {"name":"wheel","components":[{"type":"Sprite","image":"box"}]}])");
  auto& ts = *obj("s").get<TweenShortcuts>();
  ts.MovesLoop("wheel", 1, 0, 0.5f, 0, 21, 2, "", nullptr);
  ts.ScalesLoop("wheel", 2, 2, 0.5f, 0, 21, 1, "", nullptr);
  // One and a half rounds of 0.5 s. The move has gone from 0 to 1 and half way back, to 0.5; the
  // scale has reached 2, jumped back to 1 and grown again to 1.5.
  run(0.75f);
  EXPECT_NEAR(obj("wheel").position().x, 0.5f, 0.02f);    // pingPong: on the way back
  EXPECT_NEAR(obj("wheel").localScale().x, 1.5f, 0.02f);  // loop: jumped back, half way again
}

TEST_F(EffectsTest, ShortcutColoursOrdersFramesAndDirectTransforms) {
  build(R"([{"name":"s","components":[{"type":"TweenShortcuts"}]},
            {"name":"lamp","components":[{"type":"Sprite","frames":[["off","box"],["on","button"]]}]}])");
  auto& ts = *obj("s").get<TweenShortcuts>();
  const Sprite& lamp = *obj("lamp").get<Sprite>();
  ts.Clr("lamp", 0.5f);
  EXPECT_EQ(lamp.color, (Color{1, 1, 1, 0.5f}));
  ts.ClrIngredients("lamp", 255, 51, 0, 102);
  // The parts are given from 0 to 255, so 51 becomes 0.2 and the alpha of 102 becomes 0.4.
  EXPECT_EQ(lamp.color, (Color{1, 0.2f, 0, 0.4f}));
  ts.SortingOrders("lamp", 42);
  EXPECT_EQ(lamp.sortingOrder, 42);
  // The name is that of a frame in the sprite's list; image() then reports the picture that frame
  // stands for, "button".
  ts.ChangeSprite("lamp", "on");
  EXPECT_EQ(lamp.image(), "button");
  ts.LocalPosition("lamp", 2, 3);
  EXPECT_EQ(obj("lamp").localPosition(), (Vec3{2, 3, 0}));
  ts.LocalScale("lamp", 2, 3);
  // The shortcut takes x and y alone, and z ends up 0 instead of keeping its old scale.
  EXPECT_EQ(obj("lamp").localScale(), (Vec3{2, 3, 0}));
  ts.EulerAngleRotation("lamp", 0, 0, 45);
  EXPECT_NEAR(obj("lamp").eulerAngles().z, 45, 1e-3);
  ts.LocalRotation("lamp", 0, 0, 60);
  // The angle is set and not added: after 45 the lamp stands at 60, not 105.
  EXPECT_NEAR(obj("lamp").localEulerAngles().z, 60, 1e-3);
}

}  // namespace derrick::kittest
