// What a bump shows a child: the jolt that stands the picture exactly where it stood, the
// picture of a vehicle that takes part in nothing, the warning sign that fades in and out,
// and the bonk that pops and goes.
#include <gtest/gtest.h>

#include "kit/danger_sign.h"
#include "kit/impact_burst.h"
#include "kit/jolt.h"
#include "kit/picture.h"
#include "kit_fixture.h"
#include "platform/particles.h"
#include "platform/physics.h"

namespace derrick::kittest {
namespace {

class Bump : public KitScene {
 protected:
  void SetUp() override {
    build(R"([
      {"name": "car", "tag": "cars", "position": [2, -1, -5], "scale": 0.5,
       "components": [{"type": "Sprite", "image": "box", "order": 12, "pivot": [0.5, 0.2]},
                      {"type": "BoxCollider"}, {"type": "Rigidbody"}],
       "children": [{"name": "wheel", "position": [-0.4, 0, -0.1],
                     "components": [{"type": "Sprite", "image": "button", "order": 13}]},
                    {"name": "lamp", "active": false,
                     "components": [{"type": "Sprite", "image": "box"}]}]},
      {"name": "sign", "components": [
        {"type": "Sprite", "image": "box", "color": [1, 1, 1, 0]}, {"type": "DangerSign"}]},
      {"name": "bonk", "components": [
        {"type": "Sprite", "image": "box", "color": [1, 1, 1, 0]}, {"type": "ImpactBurst"}],
       "children": [{"name": "dust", "components": [{"type": "ParticleEffect"}]}]}])");
  }
  float alpha(const char* name) { return obj(name).get<Sprite>()->color.a; }
};

TEST_F(Bump, AJoltSwingsThenStandsExactlyWhereItStood) {
  GameObject& car = obj("car");
  car.setLocalEulerAngles({0, 0, 10});
  Jolt::shake(car, {0.2f, 0, 0}, 0.5f, 6);
  float farthest = 0;
  for (int i = 0; i < 20; ++i, step())
    farthest = std::max(farthest, std::abs(car.position().x - 2));
  EXPECT_GT(farthest, 0.05f);
  // Shaken again before it stood still: it starts over from the same rest.
  Jolt::shake(car, {0.2f, 0, 0}, 0.5f, 6);
  run(0.6f);
  EXPECT_FLOAT_EQ(car.position().x, 2);
  EXPECT_FLOAT_EQ(car.position().y, -1);
  EXPECT_NEAR(car.localEulerAngles().z, 10, 1e-3);
  EXPECT_EQ(car.get<Jolt>(), nullptr);
}

TEST_F(Bump, APictureLooksTheSameAndTakesPartInNothing) {
  GameObject& picture = pictureOf(obj("car"), "wreck");
  step();
  EXPECT_EQ(picture.position(), obj("car").position());
  EXPECT_NEAR(picture.lossyScale().x, 0.5f, 1e-5);
  EXPECT_EQ(picture.tag(), "");
  EXPECT_EQ(picture.get<BoxCollider>(), nullptr);
  EXPECT_EQ(picture.get<Rigidbody>(), nullptr);
  const Sprite* s = picture.get<Sprite>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->image(), "box");
  EXPECT_EQ(s->sortingOrder, 12);
  EXPECT_EQ(s->pivot.y, 0.2f);
  ASSERT_EQ(picture.childCount(), 1);  // the hidden lamp stays out of it
  EXPECT_EQ(picture.child(0)->get<Sprite>()->image(), "button");
  EXPECT_EQ(picture.child(0)->position(), obj("wheel").position());
}

TEST_F(Bump, TheSignFadesInWhileWarnedAndTheBonkPopsAndGoes) {
  obj("sign").get<DangerSign>()->warn(true);
  run(0.5f);
  EXPECT_GT(alpha("sign"), 0.4f);
  obj("sign").get<DangerSign>()->warn(false);
  run(0.3f);
  EXPECT_EQ(alpha("sign"), 0);

  ImpactBurst::at("bonk", {1, 2, 0});
  step();
  EXPECT_GT(alpha("bonk"), 0);
  EXPECT_FLOAT_EQ(obj("bonk").position().x, 1);
  EXPECT_TRUE(obj("dust").get<ParticleEffect>()->isPlaying());
  run(ImpactBurst::kLength);
  EXPECT_EQ(alpha("bonk"), 0);
}

}  // namespace
}  // namespace derrick::kittest
