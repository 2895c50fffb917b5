// The well site's digger in the real layout: a press of the dig button that comes just as
// the rod reaches the bottom must not send the camera back down once the rod is done (the
// button goes off with its collider, so no release clears the hole flag), or the digger
// never leaves and the truck never comes.
#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/game_object.h"
#include "platform/messages.h"
#include "platform/world.h"

namespace derrick {
namespace {

class CraneDig : public testing::EngineTest {
 protected:
  void SetUp() override {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    engine.settings().open({});
    engine.log().echo = false;
    engine.loadScene(3);
    frames(1);
  }
  void send(const char* operation) { sendMessage(engine.world().find("s2"), operation); }
  GameObject& named(const char* name) { return *engine.world().find(name); }
};

TEST_F(CraneDig, APressAsTheRodReachesTheBottomStillSendsTheDiggerAway) {
  send("diggingCrane");  // the crane's part done: the digger drives in
  run(3.2);
  send("RightBtn");
  run(3.2);
  ASSERT_NEAR(named("digger").position().x, 0.49f, 1e-3f);
  send("DownBtn");
  frames(299);  // a frame short of the rod's five seconds
  send("DownUp");
  frames(2);
  send("DownBtn");
  engine.frame(2 * kFrame);  // the rod arrives before the next physics step
  run(6);
  EXPECT_NEAR(named("Main Camera").localPosition().y, 3.18f, 1e-3f);
  EXPECT_GT(named("digger").position().x, 1.5f);  // on its way out
}

}  // namespace
}  // namespace derrick
