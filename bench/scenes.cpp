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

// One scene loaded and its first frame on the screen; out of line, so that an instruction
// count (valgrind --tool=callgrind) can be read for it alone.
[[gnu::noinline]] void loadAndShow(Engine& engine, SceneRenderer& renderer, Screen& screen,
                                   int scene) {
  engine.loadScene(scene);
  engine.frame(1.0f / 60);  // the scene's components start
  renderer.draw(engine, {1200, 800});
  screen.show();
}

// The game has been running before a scene change: the rasteriser and the graphics driver are
// set up (a software driver compiles its drawing code for each kind of texture it meets), and
// another scene is on the screen.
[[gnu::noinline]] void warmUp(Engine& engine, SceneRenderer& renderer, Screen& screen, int scene) {
  for (int s : {scene, scene == 0 ? 1 : 0}) {
    engine.loadScene(s);
    engine.frame(1.0f / 60);
    renderer.draw(engine, {1200, 800});
    screen.show();
  }
}

void BM_SceneLoadAndFirstFrame(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  Screen screen;
  Engine engine;
  quiet(engine);
  SceneRenderer renderer(screen.renderer);
  warmUp(engine, renderer, screen, scene);
  for (auto _ : state) {
    renderer.forgetTextures();  // cold: none of the scene's art or text is made yet
    loadAndShow(engine, renderer, screen, scene);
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
