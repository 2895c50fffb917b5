// The game's own scenes, every one with a layout: a scene load with its first frame drawn
// (layout, objects, starts, every image of the scene rasterised and uploaded, the frame on
// screen), cold each time; the same change as the player makes it, from the scene before it
// in the chain; and one frame of game logic while the scene is busy (headless, no drawing).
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
#include "shell/scene_table.h"

namespace derrick {
namespace {

using bench::Screen;

void quiet(Engine& engine) {
  engine.log().echo = false;
  ads().trace = false;
}

// Called once a measured change is over: an instruction count of the change alone, on every
// thread, is the part of the program between two dumps of valgrind --tool=callgrind
// --dump-before='*loadAndShow*' --dump-before='*changeOver*'.
[[gnu::noinline]] void changeOver() { asm volatile(""); }

// One scene loaded and its first frame on the screen.
[[gnu::noinline]] void loadAndShow(Engine& engine, SceneRenderer& renderer, Screen& screen,
                                   int scene) {
  engine.loadScene(scene);
  engine.frame(1.0f / 60);  // the scene's components start
  renderer.draw(engine, {1200, 800});
  screen.show();
  changeOver();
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

// The scene change as the player makes it: from the scene that leads to N (the game's chain),
// on the screen with all its art, to N's first frame. What the last scene held and N shows
// is kept; the rest of N's art is made.
int cameFrom(int scene) {
  for (const SceneEntry& e : kScenes)
    for (int n : e.leadsTo)
      if (n == scene) return e.buildIndex;
  return scene;
}

void BM_SceneChange(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  Screen screen;
  Engine engine;
  quiet(engine);
  SceneRenderer renderer(screen.renderer);
  warmUp(engine, renderer, screen, scene);
  for (auto _ : state) {
    state.PauseTiming();
    renderer.forgetTextures();
    engine.loadScene(cameFrom(scene));
    for (int i = 0; i < 60; ++i) {  // a second of it: its upcoming art is made
      engine.frame(1.0f / 60);
      renderer.draw(engine, {1200, 800});
    }
    screen.show();
    state.ResumeTiming();
    loadAndShow(engine, renderer, screen, scene);
  }
  state.counters["window"] = screen.windowed;
  state.counters["from"] = cameFrom(scene);
}
BENCHMARK(BM_SceneChange)->Apply(bench::everyScene)->Unit(benchmark::kMillisecond)->UseRealTime();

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
