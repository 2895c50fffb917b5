// The physics step with many colliders: trigger volumes and bodies spread over a scene, one
// in eight touching its neighbour (a part held in its target's volume), the figure a step of
// trigger enter / stay costs as the scene grows (it must stay flat per collider, not grow
// with their square).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench_support.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace derrick {
namespace {

struct Listener : Component {
  int heard = 0;
  void onTriggerEnter(BoxCollider&) override { ++heard; }
  void onTriggerStay(BoxCollider&) override { ++heard; }
};

// n colliders 1 unit wide on a grid of 1.5 units; every eighth is moved onto its right-hand
// neighbour. Every other one is a trigger volume, every third carries a rigid body, every
// seventh is turned.
void buildColliders(Engine& engine, int n) {
  int side = 1;
  while (side * side < n) ++side;
  for (int i = 0; i < n; ++i) {
    GameObject& o = engine.world().create("c" + std::to_string(i));
    float x = (i % side) * 1.5f + (i % 8 == 0 ? 1.0f : 0.0f);
    o.setLocalPosition({x, (i / side) * 1.5f, 0});
    if (i % 7 == 0) o.setLocalEulerAngles({0, 0, 30});
    BoxCollider& c = o.add<BoxCollider>();
    c.isTrigger = i % 2 == 0;
    if (i % 3 == 0) o.add<Rigidbody>();
    o.add<Listener>();
  }
  engine.frame(1.0f / 60);  // components start
}

void BM_TriggerStep(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  buildColliders(engine, n);
  engine.physics().step();  // the first overlaps enter
  int before = 0;
  for (GameObject* o : engine.world().allObjects()) before += o->get<Listener>()->heard;
  for (auto _ : state) engine.physics().step();
  int after = 0;
  for (GameObject* o : engine.world().allObjects()) after += o->get<Listener>()->heard;
  state.counters["events_per_step"] =
      static_cast<double>(after - before) / std::max<int64_t>(1, state.iterations());
  state.counters["colliders"] = n;
  state.counters["ns_per_collider"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TriggerStep)->Arg(50)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace derrick
