// The tanker convoy, scene 7, on the real layout: the road's look by route, the lane
// buttons and the newest upper-lane car's collider, where copies appear, and a crash that
// freezes the road before it clears it.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/messages.h"
#include "platform/physics.h"
#include "platform/sprite.h"
#include "scenes/refinery/convoy/s6.h"
#include "shell/game_manager.h"

namespace derrick {
namespace {

class Convoy : public testing::EngineTest {
 protected:
  int savedLower = s6::car1Count, savedUpper = s6::car2Count;
  bool savedWrench = GameManager::Instance().wrenchCheck;

  void SetUp() override {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    engine.log().echo = false;
    engine.log().listen([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    s6::car1Count = savedLower;
    s6::car2Count = savedUpper;
    GameManager::Instance().wrenchCheck = savedWrench;
  }
  void load() {
    engine.loadScene(7);
    frames(1);
  }
  GameObject& obj(const std::string& name) {
    GameObject* o = engine.world().find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) throw std::runtime_error("no " + name);
    return *o;
  }
  s6& script() { return *obj("s6").get<s6>(); }
  std::vector<std::string> lines;
};

TEST_F(Convoy, RoadLookFollowsTheRouteAndStaysAfterTheOffshoreChapter) {
  struct Case {
    bool offshorePlayed;
    const char* look;
  };
  for (Case c : {Case{false, "s7/road"}, Case{true, "road2"}, Case{true, "road2"}}) {
    SCOPED_TRACE(c.look);
    GameManager::Instance().wrenchCheck = c.offshorePlayed;
    load();
    EXPECT_EQ(obj("road").get<Sprite>()->image(), c.look);
    EXPECT_EQ(obj("road2").get<Sprite>()->image(), c.look);
  }
}

TEST_F(Convoy, LaneButtonsSwitchOnlyTheNewestUpperCarsCollider) {
  load();
  // Two upper-lane cars on the road, the newer one last.
  int n = s6::car2Count;
  auto upperCar = [&](int k) -> BoxCollider& {
    GameObject& car = make(("car_" + std::to_string(k)).c_str());
    return car.add<BoxCollider>();
  };
  BoxCollider& older = upperCar(n + 1);
  BoxCollider& newer = upperCar(n + 2);
  s6::car2Count = n + 2;

  invokeOperation(script(), "DownBtn");
  EXPECT_FLOAT_EQ(obj("tanker").localPosition().y, -2.18f);
  EXPECT_FALSE(newer.enabled());
  EXPECT_TRUE(older.enabled());
  invokeOperation(script(), "DownBtn");  // twice: the same place, the same collider state
  EXPECT_FLOAT_EQ(obj("tanker").localPosition().x, -4.7f);
  EXPECT_FALSE(newer.enabled());

  invokeOperation(script(), "UpBtn");
  EXPECT_FLOAT_EQ(obj("tanker").localPosition().y, -1.18f);
  EXPECT_TRUE(newer.enabled());
  EXPECT_TRUE(older.enabled());

  // A later visit before its first upper-lane copy: the counter names a car that is gone,
  // so only the move takes effect.
  s6::car2Count = n + 3;
  invokeOperation(script(), "DownBtn");
  EXPECT_FLOAT_EQ(obj("tanker").localPosition().y, -2.18f);
  EXPECT_TRUE(newer.enabled());
}

TEST_F(Convoy, CopiesStartAtTheirTemplateUnderCarsWithTheirWheelsTurning) {
  load();
  int before = s6::car1Count;
  run(0.55);
  ASSERT_EQ(s6::car1Count, before + 1);
  GameObject& car = obj("car" + std::to_string(before + 1));
  EXPECT_EQ(car.parent(), &obj("cars"));
  EXPECT_EQ(car.tag(), "cars");
  EXPECT_FLOAT_EQ(car.position().z, -5);
  EXPECT_NEAR(car.position().x, 13, 0.5);  // the template's place, just started
  EXPECT_NEAR(car.position().y, -2.55, 0.01);
  EXPECT_EQ(engine.world().find("redCar"), nullptr);  // the template is no scene object
  float wheel = car.child(0)->eulerAngles().z;
  run(0.2);
  EXPECT_NE(car.child(0)->eulerAngles().z, wheel);
  EXPECT_LT(car.position().x, 13);
}

TEST_F(Convoy, ACrashFreezesTheRoadThenClearsIt) {
  load();
  run(15.5);  // the upper-lane car is on its way to the tanker in the upper lane
  const std::string upper = "car_" + std::to_string(s6::car2Count);
  ASSERT_NE(engine.world().find(upper), nullptr);
  // Hold the crash at the freeze: without the scene script's object the handler ends
  // before it hands over to stopAll.
  GameObject& director = obj("s6");
  director.setName("s6 (held)");
  for (int i = 0; i < 180 && engine.world().find(upper); ++i) frames(1);
  ASSERT_EQ(std::count(lines.begin(), lines.end(), "end*******"), 1);
  ASSERT_NE(engine.world().find("cars"), nullptr);

  GameObject& cars = obj("cars");
  ASSERT_GT(cars.childCount(), 0);
  std::vector<Vec3> where;
  std::vector<float> wheels;
  for (const auto& c : cars.children()) {
    where.push_back(c->position());
    wheels.push_back(c->child(0)->eulerAngles().z);
  }
  Vec3 camera = obj("Main Camera").position();
  run(0.5);
  for (size_t i = 0; i < where.size(); ++i) {
    EXPECT_FLOAT_EQ(cars.child(static_cast<int>(i))->position().x, where[i].x);
    EXPECT_FLOAT_EQ(cars.child(static_cast<int>(i))->child(0)->eulerAngles().z, wheels[i]);
  }
  EXPECT_FLOAT_EQ(obj("Main Camera").position().x, camera.x);
  EXPECT_FALSE(obj("cranesound").get<SoundSource>()->isPlaying());

  director.get<s6>()->stopAll();
  frames(1);
  EXPECT_EQ(engine.world().findAny("cars"), nullptr);
  int made = s6::car1Count + s6::car2Count;
  run(12);  // no more traffic, and the factory is never reached
  EXPECT_EQ(s6::car1Count + s6::car2Count, made);
  EXPECT_FLOAT_EQ(obj("replay").localScale().x, 1);
  EXPECT_FLOAT_EQ(obj("controller").localPosition().y, -3.15f);
}

}  // namespace
}  // namespace derrick
