// The drilled hole grows by a new scale request every frame, each replacing the last. It
// must grow at half a unit a second whatever slots the tween engine gives the requests.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/game_object.h"

namespace derrick {
namespace {

using testing::EngineTest;

class HoleGrowth : public EngineTest {};

TEST_F(HoleGrowth, ARequestEveryFrameGrowsHalfAUnitASecond) {
  // Other steps come and go around it, as the drill's shake and the clouds do in play, so
  // the hole's requests land in slots before and after the one they replace.
  GameObject& hole = make("hole1");
  GameObject& other = make("cloud");
  hole.setLocalScale({1, 0.05f, 1});
  for (int frame = 0; frame < 60; ++frame) {
    const float h = hole.localScale().y;
    engine.tweens().scale(hole, TweenArgs().y(h + 1).time(2).ease(Ease::linear));
    if (frame % 3 == 0)
      engine.tweens().move(other, TweenArgs().x(frame).time(0.02).ease(Ease::linear));
    frames(1);
  }
  EXPECT_NEAR(hole.localScale().y, 0.05f + 0.5f, 0.02f);
}

}  // namespace
}  // namespace derrick
