// The game's own memory in every scene with a layout, each measured from a fresh start (no
// art, sound or objects of another scene kept): its heap, its textures at the window's sizes
// and its decoded sounds, after five seconds of the scene (its first steps started, the art
// it holds rasterised). Headless: the textures live in the heap of SDL's software renderer
// and the sounds in the mixer's (dummy device), so the heap figure is the game's own whole,
// with no graphics driver in it; textures and sounds are also given apart.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/services.h"

namespace derrick {
namespace {

constexpr double kMB = 1024.0 * 1024.0;

void BM_GameMemoryInScene(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  auto settings = std::filesystem::temp_directory_path() / "derrick-bench-memory";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  double own = 0, textures = 0, sounds = 0, left = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(settings);
    const double before = bench::heapMegabytes();
    {
      MixerAudio audio;
      bool heard = audio.open();
      if (heard) setAudioDevice(&audio);
      SDL_Surface* surface =
          SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
      {
        Engine engine;
        engine.settings().open(settings);
        engine.log().echo = false;
        ads().trace = false;
        SceneRenderer drawing(renderer, ArtSizes::largestDrawn);
        engine.loadScene(scene);
        for (int i = 0; i < 5 * 60; ++i) {
          engine.frame(1.0f / 60);
          drawing.prepare(engine, {1200, 800});
        }
        drawing.submit();
        own = bench::heapMegabytes() - before;
        textures = static_cast<double>(drawing.textureBytes()) / kMB;
        sounds = static_cast<double>(audio.decodedBytes()) / kMB;
      }
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
      setAudioDevice(nullptr);
    }
    left = bench::heapMegabytes() - before;
  }
  state.counters["own_MB"] = own;
  state.counters["textures_MB"] = textures;
  state.counters["sounds_MB"] = sounds;
  // What stays once the scene and its engine are gone (caches of file facts; it must not
  // grow from scene to scene).
  state.counters["kept_MB"] = left;
  std::filesystem::remove_all(settings);
}
BENCHMARK(BM_GameMemoryInScene)
    ->Apply(bench::everyScene)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace derrick
