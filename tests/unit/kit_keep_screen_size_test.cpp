// A piece kept at its size on screen while the camera zooms: the way on laid out for the
// near view is where it was, as big, and still takes the finger once the view has widened.
#include <gtest/gtest.h>

#include "kit/keep_screen_size.h"
#include "kit_fixture.h"

namespace derrick::kittest {
namespace {

class KeepScreenSizeTest : public KitScene {};

TEST_F(KeepScreenSizeTest, AChildOfTheCameraStaysPutOnScreenAsTheViewWidens) {
  build(R"([
    {"name": "s1", "components": [{"type": "Probe"}]},
    {"name": "hud", "position": [0, 0, 1], "scale": 0.5,
     "components": [{"type": "KeepScreenSize", "designSize": 4}],
     "children": [{"name": "next", "position": [6, -4], "components": [
       {"type": "Sprite", "image": "box"}, {"type": "BoxCollider", "size": [2, 2]},
       {"type": "SpriteButton", "targetObject": "s1", "TouchUp": "hit"}]}]}])");
  GameObject& hud = obj("hud");
  hud.setParent(&obj("Main Camera"), false);
  step();
  const Vec2 near = screen(obj("next").position());
  EXPECT_NEAR(hud.localScale().x, 0.5f, 1e-5);

  mainCamera()->orthographicSize = 10;  // the view two and a half times as wide
  step();
  EXPECT_NEAR(hud.localScale().x, 1.25f, 1e-5);
  EXPECT_NEAR(hud.localScale().z, 1, 1e-5);  // depth, and so what lies in front, is kept
  const Vec2 far = screen(obj("next").position());
  EXPECT_NEAR(far.x, near.x, 0.5f);
  EXPECT_NEAR(far.y, near.y, 0.5f);

  tapAt(obj("next").position());
  run(0.1f);
  EXPECT_EQ(obj("s1").get<Probe>()->heard, std::vector<std::string>{"hit"});
}

// The sun over a site the view pulls back from keeps its place in the sky's corner of the
// screen but shrinks with the world.
TEST_F(KeepScreenSizeTest, OneThatDoesNotKeepItsSizeKeepsItsPlaceAndShrinksWithTheWorld) {
  build(R"([{"name": "sun", "position": [-2, 2.5, 5], "scale": 0.8, "components": [
    {"type": "Sprite", "image": "box"},
    {"type": "KeepScreenSize", "designSize": 4, "keepsSize": false}]}])");
  GameObject& sun = obj("sun");
  sun.setParent(&obj("Main Camera"), false);
  step();
  const Vec2 near = screen(sun.position());
  mainCamera()->orthographicSize = 8;
  step();
  const Vec2 far = screen(sun.position());
  EXPECT_NEAR(far.x, near.x, 0.5f);
  EXPECT_NEAR(far.y, near.y, 0.5f);
  EXPECT_NEAR(sun.localScale().x, 0.8f, 1e-5);  // the world's size: half as big on screen
  EXPECT_NEAR(sun.localPosition().z, 5, 1e-5);
}

}  // namespace
}  // namespace derrick::kittest
