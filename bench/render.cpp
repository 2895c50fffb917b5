// The software renderer's cost of a busy 1200 x 800 frame: a full background and 300
// sprites (scaled, tinted, overlapping; none, some or all of them turned) - the screenshot
// path. Art is
// rasterised in the first frame; the figure is the steady cost of drawing one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/image_info.h"
#include "platform/layout.h"
#include "platform/sdl/art_rasteriser.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/services.h"
#include "platform/sprite.h"

namespace derrick {
namespace {

// turnedPercent of the sprites are turned (wheels, valves, cranes); the rest stand upright.
void buildBusyScene(Engine& engine, int sprites, int turnedPercent) {
  std::string layout = R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "size": 3.2, "background": "#8fd3ff"}]},
    {"name": "backdrop", "position": [0, 0, 5],
     "components": [{"type": "Sprite", "image": "menu/backdrop", "order": -100}]})";
  const char* art[] = {"ui/next", "env/cloud", "fx/star", "ui/hand", "ui/arrow", "ui/replay"};
  for (int i = 0; i < sprites; ++i) {
    float x = -4.5f + (i % 20) * 0.47f, y = -2.9f + (i / 20) * 0.4f;
    layout += ",\n{\"name\": \"s" + std::to_string(i) + "\", \"position\": [" + std::to_string(x) +
              ", " + std::to_string(y) +
              "], \"rotation\": " + std::to_string(i % 100 < turnedPercent ? (i * 37) % 360 : 0) +
              ", \"scale\": " + std::to_string(0.4f + (i % 5) * 0.1f) +
              ", \"components\": [{\"type\": \"Sprite\", \"image\": \"" + art[i % 6] +
              "\", \"color\": \"#ffffffe0\", \"order\": " + std::to_string(i % 7) + "}]}";
  }
  layout += "]}";
  engine.layouts().buildText(layout, "busy", engine.world());
  engine.frame(1.0f / 60);
}

void BM_SoftwareFrame(benchmark::State& state) {
  Engine engine;
  buildBusyScene(engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::string error;
  renderOffscreen(engine, error);  // rasterise the art once
  for (auto _ : state) benchmark::DoNotOptimize(renderOffscreen(engine, error));
  state.counters["sprites"] = static_cast<double>(state.range(0));
  state.counters["turned_pct"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_SoftwareFrame)
    ->Args({0, 0})
    ->Args({300, 0})
    ->Args({300, 10})
    ->Args({300, 100})
    ->Unit(benchmark::kMillisecond);

// The renderer's own work each frame of the window, before SDL draws anything: walking the
// scene, sorting, transforming and batching 300 sprites, and the frame's signature.
void BM_PrepareFrame(benchmark::State& state) {
  Engine engine;
  buildBusyScene(engine, 300, 10);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    SceneRenderer scene(renderer);
    scene.prepare(engine, {1200, 800});
    for (auto _ : state) benchmark::DoNotOptimize(scene.prepare(engine, {1200, 800}));
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_PrepareFrame)->Unit(benchmark::kMicrosecond);

// Rasterising one big image at the window's size (125 px to the unit at 1200 x 800): in one
// piece on one thread (as every image was), and in bands on every core.
void BM_RasteriseImage(benchmark::State& state, const char* resource, bool banded) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ArtRasteriser art(renderer, 4096);
  art.setWholeImages(!banded);
  art.setSingleThreaded(!banded);
  const std::filesystem::path file = *findImage(resource);
  for (auto _ : state) {
    ArtTexture t = art.make({{file, {1.25f, 1.25f}}})[0];
    SDL_DestroyTexture(t.texture);
  }
  Vec2 size = *imageWorldSize(resource);
  state.counters["megapixels"] = size.x * 125 * size.y * 125 / 1e6;
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK_CAPTURE(BM_RasteriseImage, menu_backdrop_whole, "menu/backdrop", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasteriseImage, menu_backdrop_bands, "menu/backdrop", true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RasteriseImage, finale_backdrop_whole, "finale/backdrop", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasteriseImage, finale_backdrop_bands, "finale/backdrop", true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The art the game rasterises, each file at the largest size the window asks for it in the
// first five seconds of any scene (1200 x 800), largest files first.
std::vector<ArtRequest> artAsTheGameAsks() {
  static const std::vector<ArtRequest> asked = [] {
    Engine engine;
    engine.log().echo = false;
    ads().trace = false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::map<std::string, Vec2> largest;
    std::vector<std::string> resources;
    const auto sprites = assetsDir() / "sprites";
    for (const auto& e : std::filesystem::recursive_directory_iterator(sprites))
      if (e.path().extension() == ".svg")
        resources.push_back(
            std::filesystem::relative(e.path(), sprites).replace_extension().generic_string());
    {
      SceneRenderer scene(renderer, ArtSizes::largestDrawn);
      for (int n : bench::scenesWithLayouts()) {
        engine.loadScene(n);
        for (int i = 0; i < 5 * 60; ++i) {
          engine.frame(1.0f / 60);
          scene.prepare(engine, {1200, 800});
        }
        for (const std::string& r : resources)
          if (auto k = scene.textures().scaleOf(r); k && std::isfinite(k->x)) {
            Vec2& most = largest[r];
            most = {std::max(most.x, k->x), std::max(most.y, k->y)};
          }
      }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    std::vector<ArtRequest> out;
    for (const auto& [r, k] : largest) out.push_back({*findImage(r), k});
    std::sort(out.begin(), out.end(), [](const ArtRequest& a, const ArtRequest& b) {
      return std::filesystem::file_size(a.file) > std::filesystem::file_size(b.file);
    });
    return out;
  }();
  return asked;
}

// The ten largest art files at the sizes the game asks for, each in one piece on one core,
// by SDL_image's built-in rasteriser and by librsvg, in one run.
void BM_RasteriseTenLargestOnOneCore(benchmark::State& state, SvgEngine engine) {
  std::vector<ArtRequest> ten = artAsTheGameAsks();
  ten.resize(std::min<size_t>(ten.size(), 10));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ArtRasteriser art(renderer, 4096);
  art.setSvgEngine(engine);
  art.setWholeImages(true);
  art.setSingleThreaded(true);
  double pixels = 0;
  for (auto _ : state) {
    pixels = 0;
    for (ArtTexture& t : art.make(ten)) {
      pixels += static_cast<double>(t.width) * t.height;
      SDL_DestroyTexture(t.texture);
    }
  }
  state.counters["megapixels"] = pixels / 1e6;
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK_CAPTURE(BM_RasteriseTenLargestOnOneCore, sdl_image, SvgEngine::sdlImage)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasteriseTenLargestOnOneCore, librsvg, SvgEngine::librsvg)
    ->Unit(benchmark::kMillisecond);

// Images rasterised while a scene runs on its own: the window's renderer drawing every frame
// of ten seconds, from the fifth second of the scene on (its first steps have started and
// every hint pulses). The figure must be 0.
void BM_RasterisingInASteadyScene(benchmark::State& state) {
  Engine engine;
  engine.log().echo = false;
  ads().trace = false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  long during = 0, first = 0;
  {
    SceneRenderer scene(renderer, ArtSizes::largestDrawn);
    for (auto _ : state) {
      engine.loadScene(static_cast<int>(state.range(0)));
      long start = scene.textures().rasterised();
      for (int i = 0; i < 5 * 60; ++i) {
        engine.frame(1.0f / 60);
        scene.prepare(engine, {1200, 800});
      }
      first = scene.textures().rasterised() - start;
      long before = scene.textures().rasterised();
      for (int i = 0; i < 10 * 60; ++i) {
        engine.frame(1.0f / 60);
        scene.prepare(engine, {1200, 800});
      }
      during = scene.textures().rasterised() - before;
    }
  }
  state.counters["in_first_5s"] = static_cast<double>(first);
  state.counters["in_next_10s"] = static_cast<double>(during);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_RasterisingInASteadyScene)
    ->Apply(bench::everyScene)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace derrick
