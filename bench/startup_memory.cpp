// Resident memory after loading a scene and drawing its first frames (the figure a phone's
// memory budget is about), reported as counters in megabytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/sdl/front_end.h"

namespace derrick {
namespace {

// Linux reports VmRSS in kB; stod skips the padding and stops at the unit, so "VmRSS:   204800 kB"
// gives 200. Where the file can't be opened the loop never runs and the result is 0.
double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_ResidentAfterSceneLoad(benchmark::State& state) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  const int scene = static_cast<int>(state.range(0));
  auto settings = std::filesystem::temp_directory_path() / "derrick-bench-memory";
  std::filesystem::remove_all(settings);
  // Read before the engine exists, so the growth counts the engine as well as the scene; pages
  // kept from an earlier scene's run are already in it.
  double before = residentMegabytes(), after = 0;
  for (auto _ : state) {
    Engine engine;
    engine.settings().open(settings);
    engine.loadScene(scene);
    std::string error;
    for (int i = 0; i < 60; ++i) {
      engine.frame(1.0f / 60);
      // Logic runs in all 60 frames, drawing only in frames 0, 20 and 40.
      if (i % 20 == 0) benchmark::DoNotOptimize(renderOffscreen(engine, error));
    }
    // Taken while the engine still lives: past this brace its destructor has run.
    after = residentMegabytes();
  }
  state.counters["rss_MB"] = after;
  state.counters["growth_MB"] = after - before;
  std::filesystem::remove_all(settings);
}
BENCHMARK(BM_ResidentAfterSceneLoad)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(7)
    ->Arg(16)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace derrick
