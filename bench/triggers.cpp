// The physics step with many colliders: trigger volumes and moving bodies spread over a
// scene, a few of them overlapping, the figure a step of trigger enter / stay costs as the
// scene grows (it must stay flat per collider, not grow with their square).
#include <benchmark/benchmark.h>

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

// n colliders on a grid of 0.8 units, each 1 unit wide: neighbours overlap. Every fourth is
// a trigger volume, every third carries a rigid body.
void buildColliders(Engine& engine, int n) {
  int side = 1;
  while (side * side < n) ++side;
  for (int i = 0; i < n; ++i) {
    GameObject& o = engine.world().create("c" + std::to_string(i));
    o.setLocalPosition({(i % side) * 0.8f, (i / side) * 0.8f, 0});
    if (i % 7 == 0) o.setLocalEulerAngles({0, 0, 30});
    BoxCollider& c = o.add<BoxCollider>();
    c.isTrigger = i % 4 == 0;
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
  for (auto _ : state) engine.physics().step();
  state.counters["colliders"] = n;
  state.counters["ns_per_collider"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TriggerStep)->Arg(50)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace derrick
