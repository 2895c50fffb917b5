// Engine costs a scene pays every frame or every load: messages by name, lookup by name,
// building a layout and taking it down again (both must grow linearly with the objects).
#include "platform/engine.h"

#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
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

// A flat layout of n objects with a sprite and a collider each; with references, each
// object's fader refers to the object before it by path.
std::string layoutOf(int objects, bool references) {
  std::string text =
      R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 3.2}]})";
  for (int i = 1; i < objects; ++i) {
    text +=
        R"(, {"name": "part)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 19) +
        R"(, 1.5], "rotation": 15, "components": [{"type": "Sprite", "image": "ui/next", "order": 3}, {"type": "BoxCollider", "size": [1, 1]})";
    if (references && i > 1)
      text += R"(, {"type": "ImageFadeOut", "img": "part)" + std::to_string(i - 1) + R"("})";
    text += "]}";
  }
  return text + "]}";
}

void perObject(benchmark::State& state, int objects) {
  state.counters["objects"] = objects;
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Building the objects of a layout; the figure per object stays flat as layouts grow.
void BM_LayoutLoad(benchmark::State& state) {
  Engine engine;
  const int objects = static_cast<int>(state.range(0));
  const std::string text = layoutOf(objects, state.range(1) != 0);
  for (auto _ : state) {
    std::vector<GameObject*> before = engine.world().sceneRoots();
    engine.layouts().buildText(text, "bench.json", engine.world());
    state.PauseTiming();
    engine.world().destroyNow(before);
    state.ResumeTiming();
  }
  perObject(state, objects);
  state.counters["references"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_LayoutLoad)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({3000, 0})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({3000, 1})
    ->Unit(benchmark::kMillisecond);

// A layout of n objects each naming templates as the convoy's script does (its four cars):
// each template is checked once, so the figure per object stays flat however many fields
// name one (1,000 objects with four each once took 12.7 s, a trial copy for every field).
void BM_LayoutLoadWithTemplates(benchmark::State& state) {
  Engine engine;
  const int objects = static_cast<int>(state.range(0)),
            templates = static_cast<int>(state.range(1));
  std::string text = R"({"objects": [)";
  for (int i = 0; i < objects; ++i) {
    text += std::string(i ? ", " : "") + R"({"name": "o)" + std::to_string(i) +
            R"(", "components": [{"type": "s6")";
    for (int t = 1; t <= templates; ++t)
      text += R"(, "car)" + std::to_string(t) + R"(": "prefab:car)" + std::to_string(t) + "\"";
    text += "}]}";
  }
  text += "]}";
  for (auto _ : state) {
    std::vector<GameObject*> before = engine.world().sceneRoots();
    engine.layouts().buildText(text, "bench.json", engine.world());
    state.PauseTiming();
    engine.world().destroyNow(before);
    state.ResumeTiming();
  }
  perObject(state, objects);
  state.counters["templates"] = templates;
}
BENCHMARK(BM_LayoutLoadWithTemplates)
    ->Args({1000, 1})
    ->Args({1000, 4})
    ->Args({3000, 4})
    ->Unit(benchmark::kMillisecond);

// Taking a scene of n objects down, as a scene load does with the old one.
void BM_SceneTeardown(benchmark::State& state) {
  Engine engine;
  const int objects = static_cast<int>(state.range(0));
  const std::string text = layoutOf(objects, true);
  for (auto _ : state) {
    state.PauseTiming();
    engine.layouts().buildText(text, "bench.json", engine.world());
    std::vector<GameObject*> tops = engine.world().sceneRoots();
    state.ResumeTiming();
    engine.world().destroyNow(tops);
  }
  perObject(state, objects);
}
// Each iteration builds its scene untimed first: a fixed count keeps the run short.
BENCHMARK(BM_SceneTeardown)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace derrick
