// Trigger volumes and rays: enter once, stay every fixed step, the other's name and tag,
// and rays finding the nearest box (what a finger hits).
#include "platform/physics.h"

#include "engine_fixture.h"
#include "platform/game_object.h"

namespace derrick {
namespace {

using testing::EngineTest;

// Keeps the events in the order they arrive. An object without a tag leaves a trailing space,
// hence "enter col1 " in the first test.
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
  // The order of these members matters: the logs are added to objects that have to be made first,
  // and the base class has already built the engine that make() uses.
  GameObject& hole = make("col1");
  GameObject& drill = make("drill");
  TriggerLog& holeLog = hole.add<TriggerLog>();
  TriggerLog& drillLog = drill.add<TriggerLog>();
  // The hole is the trigger and the drill has the rigid body, so each side brings one of the two
  // things a pair needs. The drill waits at x = 5, clear of the hole, until a test moves it.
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
  // Two unit boxes whose centres are 0.5 apart overlap, since their half widths add up to 1.
  drill.setPosition({0.5f, 0, 0});
  run(0.1);  // 5 or 6 physics steps at 50 a second
  ASSERT_FALSE(holeLog.events.empty());
  EXPECT_EQ(holeLog.events[0], "enter drill tool");
  EXPECT_EQ(drillLog.events[0], "enter col1 ");
  EXPECT_EQ(std::count(holeLog.events.begin(), holeLog.events.end(), "enter drill tool"), 1);
  // One enter and at least three stays, which leaves some room for how many steps fit into 0.1 s.
  EXPECT_GE(holeLog.events.size(), 4u);
  EXPECT_EQ(holeLog.events[1], "stay drill");
  drill.setPosition({5, 0, 0});
  // Once the boxes are apart no further event arrives. Coming back then counts as a new meeting,
  // so the number of enters rises to 2.
  size_t seen = holeLog.events.size();
  run(0.1);
  EXPECT_EQ(holeLog.events.size(), seen);
  drill.setPosition({0, 0, 0});
  run(0.05);
  EXPECT_EQ(std::count(holeLog.events.begin(), holeLog.events.end(), "enter drill tool"), 2);
}

// The boxes overlap throughout, and each half takes away one condition: first the trigger, then,
// with the trigger restored, the rigid body.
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
  // Set after the parenting and in world coordinates, so the drill lies on the hole whatever the
  // truck's own transform is.
  drill.setPosition({0, 0, 0});
  hole.get<BoxCollider>()->setEnabled(false);
  run(0.1);
  EXPECT_TRUE(holeLog.events.empty());
  // The boxes already overlap when the collider is enabled, and this still counts as an enter; no
  // movement is needed.
  hole.get<BoxCollider>()->setEnabled(true);
  run(0.05);
  ASSERT_FALSE(holeLog.events.empty());
  EXPECT_EQ(holeLog.events[0], "enter drill tool");
}

TEST_F(Triggers, TurnedBoxesOverlapByTheirTrueShape) {
  // Turned by 90, the 4 by 0.2 box covers x from -0.1 to 0.1 and y from -2 to 2. The small box at
  // x = 1.5 covers 1.4 to 1.6 and misses it, though it would hit the unturned box; at y = 1.5 it
  // lies inside.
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

// From z = -10 the ray meets the front box after 9.9 and the back one after 10.9. The back box is
// made first, so taking the first match in creation order would give the wrong answer. The
// inactive box would be nearest, at 8.9, and must be ignored.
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
  // At x = 1.5 the ray passes the front box, which reaches only to 0.5, and meets the back one,
  // which reaches to 2.
  Ray aside{{1.5f, 0, -10}, {0, 0, 1}};
  hit = engine.physics().raycast(aside);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &back);
  EXPECT_TRUE(front.get<BoxCollider>()->raycast(ray));
  EXPECT_FALSE(front.get<BoxCollider>()->raycast(aside));
  EXPECT_FALSE(engine.physics().raycast({{9, 9, -10}, {0, 0, 1}}));
}

// The step files boxes in a grid and tests only those sharing a cell; it must find exactly
// the pairs that testing every pair finds, in the same order: a crowd of boxes of many
// sizes, turned, nested, deep and shallow, one as wide as the scene, one far away.
struct EventOrder : Component {
  // Shared by all instances, so the events of the whole crowd form one list in the order of
  // delivery. It has to be set before an event can fire.
  static std::vector<std::string>* heard;
  void onTriggerEnter(BoxCollider& other) override {
    heard->push_back(object().name() + "+" + other.object().name());
  }
};
std::vector<std::string>* EventOrder::heard = nullptr;

TEST(TriggerGrid, FindsThePairsEveryPairFindsInTheSameOrder) {
  Engine engine;
  std::vector<std::string> heard;
  EventOrder::heard = &heard;
  // A fixed seed and a generator of its own give the same crowd on every run and platform. The
  // unsigned product wraps at 2^32, and the shift leaves 24 bits, which a float holds exactly, so
  // next() gives values from 0 up to but not including 1.
  uint32_t seed = 7;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / static_cast<float>(1 << 24);
  };
  std::vector<BoxCollider*> boxes;
  GameObject* parent = nullptr;
  for (int i = 0; i < 240; ++i) {
    // Every ninth box from b3 on becomes a child of the box made three before it: b3 under b0, b12
    // under b9. Their random positions are therefore relative to a moved, scaled parent.
    GameObject& o = engine.world().create("b" + std::to_string(i), i % 9 == 3 ? parent : nullptr);
    o.setLocalPosition({next() * 30 - 15, next() * 20 - 10, next() * 4 - 2});
    o.setLocalEulerAngles({0, 0, i % 3 ? next() * 360 : 0});
    o.setLocalScale({0.5f + next(), 0.5f + next(), 1});
    BoxCollider& c = o.add<BoxCollider>();
    // Every seventeenth box can be up to 9.2 wide before scaling, the others up to 2.2, so some
    // boxes are far wider than their neighbours.
    c.size = {0.2f + next() * (i % 17 ? 2 : 9), 0.2f + next() * 2, 0.5f + next() * 2};
    c.center = {next() - 0.5f, next() - 0.5f, 0};
    // Every third box is a trigger and every second has a body, so all mixes occur: b0 has both,
    // b2 only a body, b9 only the trigger and b1 neither.
    c.isTrigger = i % 3 == 0;
    if (i % 2 == 0) o.add<Rigidbody>();
    o.add<EventOrder>();
    if (i % 9 == 0) parent = &o;
    boxes.push_back(&c);
  }
  GameObject& wide = engine.world().create("wide");
  wide.add<BoxCollider>().size = {60, 0.5f, 10};
  wide.get<BoxCollider>()->isTrigger = true;
  wide.add<EventOrder>();
  boxes.push_back(wide.get<BoxCollider>());
  GameObject& far = engine.world().create("far");
  far.setLocalPosition({4000, -3000, 0});
  far.add<BoxCollider>();
  far.add<Rigidbody>();
  boxes.push_back(far.get<BoxCollider>());
  // A sixtieth of a second is shorter than the physics step of a fiftieth. The pairs must first
  // meet in the step() call below, because an enter is sent only once for each meeting.
  engine.frame(1.0f / 60);  // components start
  heard.clear();
  engine.physics().step();

  // Every pair, one after another, in scene order.
  std::vector<std::string> expected;
  // Looks up through the parents, because a body on a parent counts for the colliders beneath it.
  auto body = [](GameObject& o) {
    for (GameObject* p = &o; p; p = p->parent())
      if (p->get<Rigidbody>()) return true;
    return false;
  };
  std::vector<BoxCollider*> order;
  for (GameObject* o : engine.world().allObjects())
    if (BoxCollider* c = o->get<BoxCollider>()) order.push_back(c);
  // Starting j after i visits each pair once: 242 boxes make 29161 pairs. The order of these loops
  // is also the order in which the events are expected.
  for (size_t i = 0; i < order.size(); ++i)
    for (size_t j = i + 1; j < order.size(); ++j) {
      BoxCollider &a = *order[i], &b = *order[j];
      if (!a.isTrigger && !b.isTrigger) continue;
      if (!body(a.object()) && !body(b.object())) continue;
      if (!overlaps(a.worldBox(), b.worldBox())) continue;
      // Both sides hear of the meeting, the one earlier in the scene first. A side without an
      // EventOrder, such as "far", records nothing.
      for (auto [x, y] : {std::pair{&a, &b}, std::pair{&b, &a}})
        if (x->object().get<EventOrder>())
          expected.push_back(x->object().name() + "+" + y->object().name());
    }
  // Without this, two empty lists would compare equal and the test would prove nothing.
  EXPECT_GT(expected.size(), 40u);  // a crowd, not a few
  EXPECT_EQ(heard, expected);
  // The static pointer would otherwise outlive the local vector it points to.
  EventOrder::heard = nullptr;
}

}  // namespace
}  // namespace derrick
