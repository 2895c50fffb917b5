// The shared looks: a control shows whether it can be used now (on, or greyed with its
// glyph faded and no glow), all of it following the button's own alpha; a burst plays at
// the place of the action.
#include <gtest/gtest.h>

#include "kit/button_look.h"
#include "kit/sprite_button.h"
#include "kit_fixture.h"

namespace derrick::kittest {
namespace {

class Looks : public KitScene {
 protected:
  void SetUp() override {
    build(R"([
      {"name": "s1", "components": [{"type": "Probe"}]},
      {"name": "DownBtn", "position": [2, 0], "components": [
        {"type": "Sprite", "frames": [["on", "button"], ["off", "box"]], "order": 52},
        {"type": "BoxCollider"},
        {"type": "SpriteButton", "targetObject": "s1", "TouchDown": "hit"},
        {"type": "ButtonLook", "glyph": "down"}],
       "children": [
        {"name": "glyph", "components": [{"type": "Sprite", "image": "outline"}]},
        {"name": "glow", "components": [{"type": "Sprite", "image": "outline", "color": [1, 1, 1, 0]}]}]},
      {"name": "hit1", "position": [0, 0, -1], "components": [{"type": "ParticleEffect"}]},
      {"name": "bolt", "position": [-3, 1], "components": [
        {"type": "BoxCollider", "size": [1, 1], "center": [0.5, 0.5]}]}])");
  }
  Sprite& sprite(const char* name) { return *obj(name).get<Sprite>(); }
};

TEST_F(Looks, AControlLooksUsableOrNot) {
  run(0.5f);
  EXPECT_EQ(sprite("DownBtn").image(), "button");
  EXPECT_EQ(sprite("glyph").color.a, 1);
  EXPECT_GT(sprite("glow").color.a, 0);  // it invites
  EXPECT_EQ(sprite("glyph").sortingOrder, 53);
  EXPECT_EQ(sprite("glow").sortingOrder, 51);
  EXPECT_EQ(sprite("glyph").image(), "ui/glyph-down");

  obj("DownBtn").get<SpriteButton>()->setEnabled(false);
  step();
  EXPECT_EQ(sprite("DownBtn").image(), "box");
  EXPECT_LT(sprite("glyph").color.a, 0.6f);
  EXPECT_EQ(sprite("glow").color.a, 0);
  tapAt({2, 0, 0});  // a dimmed control takes no press: no message, no sound
  run(0.5f);
  EXPECT_TRUE(obj("s1").get<Probe>()->heard.empty());
  EXPECT_TRUE(audio.clips.empty());

  // Its sprite button on but its collider off (scenes switch either): no finger reaches it.
  obj("DownBtn").get<SpriteButton>()->setEnabled(true);
  obj("DownBtn").get<BoxCollider>()->setEnabled(false);
  step();
  EXPECT_EQ(sprite("DownBtn").image(), "box");
  EXPECT_EQ(sprite("glow").color.a, 0);
  tapAt({2, 0, 0});
  run(0.5f);
  EXPECT_TRUE(obj("s1").get<Probe>()->heard.empty());
  EXPECT_TRUE(audio.clips.empty());

  obj("DownBtn").get<BoxCollider>()->setEnabled(true);
  sprite("DownBtn").color.a = 0;  // hidden by its colour: glyph and glow too
  step();
  EXPECT_EQ(sprite("DownBtn").image(), "button");
  EXPECT_EQ(sprite("glyph").color.a, 0);
  EXPECT_EQ(sprite("glow").color.a, 0);
}

// A dimmed control (scenes 3 and 6) is drawn at half strength while it cannot be used, and
// the look changes in the very operation that switches it, whichever half is switched.
TEST_F(Looks, ADimmedControlShowsAtOnceWhetherItCanBeUsed) {
  build(R"([
    {"name": "PourBtn", "components": [
      {"type": "Sprite", "frames": [["on", "button"], ["off", "box"]], "color": [1, 0, 0.21, 1]},
      {"type": "BoxCollider"}, {"type": "SpriteButton"}, {"type": "ButtonLook", "dimmed": 0.5}]}])");
  Sprite& button = sprite("PourBtn");
  EXPECT_EQ(button.color.a, 1);
  Script::switchOff("PourBtn");
  EXPECT_EQ(button.image(), "box");
  EXPECT_EQ(button.color.a, 0.5f);
  EXPECT_EQ(button.color.r, 1);  // its own tint stays: only the strength changes
  EXPECT_EQ(button.color.g, 0);
  Script::enableButton("PourBtn");  // the collider is still off: not usable yet
  EXPECT_EQ(button.color.a, 0.5f);
  Script::enableCollider("PourBtn");
  EXPECT_EQ(button.image(), "button");
  EXPECT_EQ(button.color.a, 1);
  Script::disableCollider("PourBtn");
  EXPECT_EQ(button.color.a, 0.5f);
  Script::switchOn("PourBtn");
  button.color.a = 0;  // hidden by its colour, and left so while nothing switches it
  step(3);
  EXPECT_EQ(button.color.a, 0);
}

TEST_F(Looks, AControlWithoutItsFramesIsRefusedWhenTheLayoutLoads) {
  try {
    build(R"([{"name": "b", "components": [{"type": "Sprite", "image": "button"},
      {"type": "SpriteButton"}, {"type": "ButtonLook", "glyph": "sideways"}]}])");
    ADD_FAILURE() << "accepted";
  } catch (const LayoutError& e) {
    EXPECT_NE(std::string(e.what()).find("glyph: expected up, down, left, right or press"),
              std::string::npos)
        << e.what();
  }
  try {
    build(R"([{"name": "b", "components": [{"type": "Sprite", "image": "button"},
      {"type": "SpriteButton"}, {"type": "ButtonLook"}]}])");
    ADD_FAILURE() << "accepted";
  } catch (const LayoutError& e) {
    EXPECT_NE(std::string(e.what()).find("frames \"on\" and \"off\""), std::string::npos)
        << e.what();
  }
}

TEST_F(Looks, ABurstPlaysAtThePlaceOfTheAction) {
  Script::playParticlesAt("hit1", obj("bolt"));
  EXPECT_TRUE(obj("hit1").get<ParticleEffect>()->isPlaying());
  EXPECT_NEAR(obj("hit1").position().x, -2.5, 1e-4);  // the bolt's collider centre
  EXPECT_NEAR(obj("hit1").position().y, 1.5, 1e-4);
  EXPECT_NEAR(obj("hit1").position().z, -1, 1e-4);  // in front, as it was
}

}  // namespace
}  // namespace derrick::kittest
