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

#include "bench_support.h"
#include "platform/engine.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/services.h"

namespace derrick {
namespace {

void quiet(Engine& engine) {
  engine.log().echo = false;
  ads().trace = false;
}

// A 1200 x 800 window (or an off-screen surface) and its renderer.
struct Screen {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool windowed = false;
  Screen() {
    if (std::getenv("DISPLAY") && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      window = SDL_CreateWindow("bench", 0, 0, 1200, 800, SDL_WINDOW_HIDDEN);
      if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
      windowed = renderer != nullptr;
    }
    if (!renderer) {
      surface = SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer = SDL_CreateSoftwareRenderer(surface);
    }
  }
  ~Screen() {
    SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
  }
  // The frame is on screen once its pixels can be read back.
  void show() {
    SDL_RenderPresent(renderer);
    Uint32 pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }
};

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
