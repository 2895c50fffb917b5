// Cold start to the first drawn frame. In process: the engine, stored settings, the menu's
// layout and its first frame drawn (software renderer, art rasterised for the first time).
// As a player sees it: the game binary opening its window, presenting the menu's first
// frame and closing again (needs a display: run under xvfb-run); that figure includes the
// process start and its tear-down, so it bounds the start from above; the counters give the
// start to the first frame shown and the memory at that point.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/sdl/front_end.h"

namespace derrick {
namespace {

void BM_EngineToFirstFrame(benchmark::State& state) {
  auto settings = std::filesystem::temp_directory_path() / "derrick-bench-startup";
  for (auto _ : state) {
    std::filesystem::remove_all(settings);
    Engine engine;
    engine.settings().open(settings);
    engine.loadScene(0);
    engine.frame(1.0f / 60);
    std::string error;
    benchmark::DoNotOptimize(renderOffscreen(engine, error));
  }
  std::filesystem::remove_all(settings);
}
BENCHMARK(BM_EngineToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WindowToFirstPresent(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display; run under xvfb-run -a");
    return;
  }
  auto settings = std::filesystem::temp_directory_path() / "derrick-bench-window";
  auto trace = std::filesystem::temp_directory_path() / "derrick-bench-window.txt";
  std::string command = std::string("SDL_AUDIODRIVER=dummy DERRICK_TRACE_START=1 '") +
                        DERRICK_EXECUTABLE + "' --quit-after 0.0001 --scene 0 --settings '" +
                        settings.string() + "' 2>'" + trace.string() + "' >/dev/null";
  double shown = 0, resident = 0, textures = 0, heap = 0;
  int runs = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(settings);
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the game did not run");
      break;
    }
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
      if (auto at = line.find("first frame shown "); at != std::string::npos) {
        shown += std::stod(line.substr(at + 18));
        ++runs;
      }
      if (line.find("first frame shown ") == std::string::npos) continue;
      auto figure = [&](const char* name) {
        auto at = line.find(name);
        return at == std::string::npos ? 0.0 : std::stod(line.substr(at + std::strlen(name)));
      };
      resident = figure("resident ");
      textures = figure("textures ");
      heap = figure("heap in use ");
    }
  }
  // The process's whole run is the time above; this is its start to the first frame shown.
  if (runs) state.counters["first_frame_ms"] = shown / runs;
  // Memory with the first frame shown: the game's textures as it counts them, the heap in
  // use (the game's, SDL's and a software GPU's) and the whole resident set (a software GPU
  // makes it large).
  state.counters["textures_MB"] = textures;
  state.counters["heap_MB"] = heap;
  state.counters["rss_MB"] = resident;
  std::filesystem::remove(trace);
  std::filesystem::remove_all(settings);
}
BENCHMARK(BM_WindowToFirstPresent)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace derrick
