// The game's own scenes, every one with a layout: a scene load with its first frame drawn
// (layout, objects, starts, every image of the scene rasterised and uploaded, the frame on
// screen), cold each time as a scene change is; and one frame of game logic while the
// scene is busy (headless, no drawing).
//
// Under a display (xvfb-run -a) the frame is drawn in a real window through SDL's
// accelerated renderer, as the game does; without one, through the software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench_screen.h"
#include "bench_support.h"
#include "platform/engine.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/services.h"

namespace derrick {
namespace {

using bench::Screen;

void quiet(Engine& engine) {
  engine.log().echo = false;
  ads().trace = false;
}

void BM_SceneLoadAndFirstFrame(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  Screen screen;
  Engine engine;
  quiet(engine);
  SceneRenderer renderer(screen.renderer);
  for (auto _ : state) {
    engine.loadScene(scene);  // a new scene: its art is new to the renderer
    engine.frame(1.0f / 60);  // the scene's components start
    renderer.draw(engine, {1200, 800});
    screen.show();
  }
  state.counters["window"] = screen.windowed;
  state.counters["textures"] = static_cast<double>(renderer.textures().size());
}
BENCHMARK(BM_SceneLoadAndFirstFrame)
    ->Apply(bench::everyScene)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A frame of game logic a few seconds into the scene, when its machines are moving.
void BM_SceneFrame(benchmark::State& state) {
  Engine engine;
  quiet(engine);
  engine.loadScene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 5 * 60; ++i) engine.frame(1.0f / 60);
  for (auto _ : state) engine.frame(1.0f / 60);
}
BENCHMARK(BM_SceneFrame)->Apply(bench::everyScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace derrick
