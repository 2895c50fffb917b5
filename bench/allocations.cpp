// Heap allocations in a steady frame: a frame of game logic a few seconds into every scene
// with a layout (headless: the figure must be zero), the same frames with a finger held
// still on a button and with a finger dragging (the pointer's share must be zero), and the
// window's per-frame work of the renderer (walking, sorting and batching the scene) on the
// same scenes. A counting allocator replaces the program's operator new; the counters are
// per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench_support.h"
#include "kit/drag_base.h"
#include "kit/sprite_button.h"
#include "platform/camera.h"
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

// Where a finger goes in a scene five seconds in: on the first button that takes a press
// now, told to send its messages nowhere, so the press runs in full (the route, the look,
// the button following its finger) and the scene goes on as if untouched; for a drag, on the
// first thing that can be carried, whose drag member acts as it does under a child's finger.
// Failing those, on the first collider on screen, else the middle of the screen.
Vec2 fingerTarget(Engine& engine, bool carried) {
  std::optional<Vec2> button, part, any;
  SpriteButton* pressed = nullptr;
  Camera* cam = mainCamera();
  if (!cam) return Vec2{engine.screenSize.x / 2, engine.screenSize.y / 2};
  engine.world().forEachObject([&](GameObject& o) {
    const BoxCollider* box = o.get<BoxCollider>();
    if (!o.activeInHierarchy() || !box || !box->isActiveAndEnabled()) return;
    Vec2 at = cam->worldToScreen(box->worldBox().center, engine.screenSize);
    if (at.x < 0 || at.y < 0 || at.x > engine.screenSize.x || at.y > engine.screenSize.y) return;
    if (!any) any = at;
    SpriteButton* b = o.get<SpriteButton>();
    if (!button && b && b->isActiveAndEnabled()) {
      button = at;
      pressed = b;
    }
    if (!part && o.get<DragBase>()) part = at;
  });
  if (carried && part) return *part;
  if (pressed) pressed->targetObject = {};
  return button ? *button : any ? *any : Vec2{engine.screenSize.x / 2, engine.screenSize.y / 2};
}

// The logic frames of the first benchmark with a finger down from five seconds in: held still,
// or dragging (moving a few pixels every frame). The frame the finger lands in is not counted
// (a press starts its routine there). What the scene does by itself in the same frames is
// counted as in the first benchmark: a held frame's figure equal to that one's is the
// finger's share of nothing.
void fingerFrames(benchmark::State& state, bool dragging) {
  Engine engine;
  settle(engine, static_cast<int>(state.range(0)));
  Vec2 at = fingerTarget(engine, dragging);
  engine.input().touch(0, TouchPhase::Began, at);
  engine.frame(kFrame);
  long frames = 0, before = allocations.load();
  for (auto _ : state) {
    if (dragging) {
      at.x += frames % 8 < 4 ? 3.0f : -3.0f;
      engine.input().touch(0, TouchPhase::Moved, at);
    }
    engine.frame(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.load() - before) / std::max(1L, frames);
}

void BM_AllocationsPerHeldFrame(benchmark::State& state) { fingerFrames(state, false); }
BENCHMARK(BM_AllocationsPerHeldFrame)
    ->Apply(bench::everyScene)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

void BM_AllocationsPerDraggingFrame(benchmark::State& state) { fingerFrames(state, true); }
BENCHMARK(BM_AllocationsPerDraggingFrame)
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
