// The game's own scenes: how long a scene load takes (layout, objects, starts) and what
// one frame of game logic costs while the scene is busy. Headless: no drawing.
#include <benchmark/benchmark.h>

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/services.h"

namespace derrick {
namespace {

void quiet(Engine& engine) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  engine.log().echo = false;
  ads().trace = false;
}

void BM_SceneLoad(benchmark::State& state) {
  Engine engine;
  quiet(engine);
  const int scene = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine.loadScene(scene);
    engine.frame(1.0f / 60);  // the scene's components start
  }
}
BENCHMARK(BM_SceneLoad)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(7)
    ->Arg(11)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond);

// A frame of game logic a few seconds into the scene, when its machines are moving.
void BM_SceneFrame(benchmark::State& state) {
  Engine engine;
  quiet(engine);
  engine.loadScene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 5 * 60; ++i) engine.frame(1.0f / 60);
  for (auto _ : state) engine.frame(1.0f / 60);
}
BENCHMARK(BM_SceneFrame)->Arg(0)->Arg(2)->Arg(7)->Arg(11)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace derrick
