// Heap allocations in a steady frame: a frame of game logic a few seconds into every scene
// with a layout (headless: the figure must be zero), and the window's per-frame work of
// the renderer (walking, sorting and batching the scene) on the same scenes. A counting
// allocator replaces the program's operator new; the counters are per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench_support.h"
#include "platform/engine.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/services.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace derrick {
namespace {

constexpr float kFrame = 1.0f / 60;

void quiet(Engine& engine) {
  engine.log().echo = false;
  ads().trace = false;
}

// Five seconds in: the scene's first steps have started and its machines move.
void settle(Engine& engine, int scene) {
  quiet(engine);
  engine.loadScene(scene);
  for (int i = 0; i < 5 * 60; ++i) engine.frame(kFrame);
}

void BM_AllocationsPerLogicFrame(benchmark::State& state) {
  Engine engine;
  settle(engine, static_cast<int>(state.range(0)));
  long frames = 0, before = allocations.load();
  for (auto _ : state) {
    engine.frame(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.load() - before) / std::max(1L, frames);
}
BENCHMARK(BM_AllocationsPerLogicFrame)
    ->Apply(bench::everyScene)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// The renderer's side of a window frame (prepare: the scene walked, sorted, batched, its
// signature taken), after the frame of logic.
void BM_AllocationsPerWindowFrame(benchmark::State& state) {
  Engine engine;
  settle(engine, static_cast<int>(state.range(0)));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    SceneRenderer scene(renderer);
    for (int i = 0; i < 60; ++i) {  // its art in place
      engine.frame(kFrame);
      scene.prepare(engine, {1200, 800});
    }
    long frames = 0, logic = 0, drawing = 0;
    for (auto _ : state) {
      long a = allocations.load();
      engine.frame(kFrame);
      long b = allocations.load();
      benchmark::DoNotOptimize(scene.prepare(engine, {1200, 800}));
      logic += b - a;
      drawing += allocations.load() - b;
      ++frames;
    }
    state.counters["logic_allocs"] = static_cast<double>(logic) / std::max(1L, frames);
    state.counters["render_allocs"] = static_cast<double>(drawing) / std::max(1L, frames);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_AllocationsPerWindowFrame)
    ->Apply(bench::everyScene)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace derrick
