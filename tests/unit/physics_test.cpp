// Trigger volumes and rays: enter once, stay every fixed step, the other's name and tag,
// and rays finding the nearest box (what a finger hits).
#include "platform/physics.h"

#include "engine_fixture.h"
#include "platform/game_object.h"

namespace derrick {
namespace {

using testing::EngineTest;

struct TriggerLog : Component {
  std::vector<std::string> events;
  void onTriggerEnter(BoxCollider& other) override {
    events.push_back("enter " + other.object().name() + " " + other.object().tag());
  }
  void onTriggerStay(BoxCollider& other) override {
    events.push_back("stay " + other.object().name());
  }
};

class Triggers : public EngineTest {
 protected:
  GameObject& hole = make("col1");
  GameObject& drill = make("drill");
  TriggerLog& holeLog = hole.add<TriggerLog>();
  TriggerLog& drillLog = drill.add<TriggerLog>();
  void SetUp() override {
    hole.add<BoxCollider>().size = {1, 1, 1};
    hole.get<BoxCollider>()->isTrigger = true;
    drill.setTag("tool");
    drill.add<BoxCollider>().size = {1, 1, 1};
    drill.add<Rigidbody>();
    drill.setPosition({5, 0, 0});
    frames(1);
  }
};

TEST_F(Triggers, EnterOnceThenStayOnEveryStepBothSidesHear) {
  drill.setPosition({0.5f, 0, 0});
  run(0.1);  // 5 or 6 physics steps at 50 a second
  ASSERT_FALSE(holeLog.events.empty());
  EXPECT_EQ(holeLog.events[0], "enter drill tool");
  EXPECT_EQ(drillLog.events[0], "enter col1 ");
  EXPECT_EQ(std::count(holeLog.events.begin(), holeLog.events.end(), "enter drill tool"), 1);
  EXPECT_GE(holeLog.events.size(), 4u);
  EXPECT_EQ(holeLog.events[1], "stay drill");
  drill.setPosition({5, 0, 0});
  size_t seen = holeLog.events.size();
  run(0.1);
  EXPECT_EQ(holeLog.events.size(), seen);
  drill.setPosition({0, 0, 0});
  run(0.05);
  EXPECT_EQ(std::count(holeLog.events.begin(), holeLog.events.end(), "enter drill tool"), 2);
}

TEST_F(Triggers, PairNeedsATriggerAndARigidBody) {
  hole.get<BoxCollider>()->isTrigger = false;
  drill.setPosition({0, 0, 0});
  run(0.1);
  EXPECT_TRUE(holeLog.events.empty());
  hole.get<BoxCollider>()->isTrigger = true;
  drill.remove<Rigidbody>();
  run(0.1);
  EXPECT_TRUE(holeLog.events.empty());
}

TEST_F(Triggers, RigidBodyOfAParentCountsAndDisabledCollidersDoNot) {
  drill.remove<Rigidbody>();
  GameObject& truck = make("truck");
  truck.add<Rigidbody>();
  drill.setParent(&truck);
  drill.setPosition({0, 0, 0});
  hole.get<BoxCollider>()->setEnabled(false);
  run(0.1);
  EXPECT_TRUE(holeLog.events.empty());
  hole.get<BoxCollider>()->setEnabled(true);
  run(0.05);
  ASSERT_FALSE(holeLog.events.empty());
  EXPECT_EQ(holeLog.events[0], "enter drill tool");
}

TEST_F(Triggers, TurnedBoxesOverlapByTheirTrueShape) {
  hole.get<BoxCollider>()->size = {4, 0.2f, 1};
  hole.setEulerAngles({0, 0, 90});  // now a tall thin box
  drill.get<BoxCollider>()->size = {0.2f, 0.2f, 1};
  drill.setPosition({1.5f, 0, 0});  // inside the unturned box, outside the turned one
  run(0.1);
  EXPECT_TRUE(holeLog.events.empty());
  drill.setPosition({0, 1.5f, 0});
  run(0.05);
  EXPECT_FALSE(holeLog.events.empty());
}

using Rays = EngineTest;

TEST_F(Rays, TheNearestBoxAlongTheRayIsHit) {
  GameObject& back = make("back");
  back.add<BoxCollider>().size = {4, 4, 0.2f};
  back.setPosition({0, 0, 1});
  GameObject& front = make("front");
  front.add<BoxCollider>().size = {1, 1, 0.2f};
  front.setPosition({0, 0, 0});
  GameObject& off = make("off");
  off.add<BoxCollider>().size = {1, 1, 0.2f};
  off.setPosition({0, 0, -1});
  off.setActive(false);
  frames(1);
  Ray ray{{0.2f, 0.2f, -10}, {0, 0, 1}};
  auto hit = engine.physics().raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &front);
  Ray aside{{1.5f, 0, -10}, {0, 0, 1}};
  hit = engine.physics().raycast(aside);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &back);
  EXPECT_TRUE(front.get<BoxCollider>()->raycast(ray));
  EXPECT_FALSE(front.get<BoxCollider>()->raycast(aside));
  EXPECT_FALSE(engine.physics().raycast({{9, 9, -10}, {0, 0, 1}}));
}

}  // namespace
}  // namespace derrick
