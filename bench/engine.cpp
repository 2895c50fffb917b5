// Engine costs a scene pays every frame or every load: messages by name, lookup by name,
// building a layout.
#include "platform/engine.h"

#include <benchmark/benchmark.h>

#include <string>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/layout.h"

namespace derrick {
namespace {

struct Receiver : Behaviour {
  int hits = 0;
  void a() {}
  void b() {}
  void tapValve() { ++hits; }
  void c(int) {}
  const MethodTable& methods() const override {
    static const auto t = MethodTable::of<Receiver>({{"a", &Receiver::a},
                                                     {"b", &Receiver::b},
                                                     {"tapValve", &Receiver::tapValve},
                                                     {"c", &Receiver::c}});
    return t;
  }
};

void BM_MessageByName(benchmark::State& state) {
  Engine engine;
  GameObject& o = engine.world().create("s8");
  o.add<Receiver>();
  o.add<Behaviour>();
  Receiver& r = o.add<Receiver>();
  for (auto _ : state) benchmark::DoNotOptimize(sendMessage(&o, "tapValve"));
  benchmark::DoNotOptimize(r.hits);
}
BENCHMARK(BM_MessageByName);

void BM_LookupInA500ObjectScene(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 100; ++i) {
    GameObject& top = engine.world().create("group" + std::to_string(i));
    for (int k = 0; k < 4; ++k) engine.world().create("part" + std::to_string(i * 4 + k), &top);
  }
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.world().find(i % 2 ? "part377" : "group42"));
    ++i;
  }
}
BENCHMARK(BM_LookupInA500ObjectScene);

std::string layoutOf(int objects) {
  std::string text =
      R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 3.2}]})";
  for (int i = 1; i < objects; ++i)
    text +=
        R"(, {"name": "part)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 19) +
        R"(, 1.5], "rotation": 15, "components": [{"type": "Sprite", "image": "ui/next", "order": 3}, {"type": "BoxCollider", "size": [1, 1]}]})";
  return text + "]}";
}

void BM_LayoutLoad300Objects(benchmark::State& state) {
  Engine engine;
  const std::string text = layoutOf(300);
  for (auto _ : state) {
    std::vector<GameObject*> before = engine.world().sceneRoots();
    engine.layouts().buildText(text, "bench.json", engine.world());
    state.PauseTiming();
    engine.world().destroyNow(before);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LayoutLoad300Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace derrick
