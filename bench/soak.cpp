// An hour of headless play in one process, as the play-script runner drives the game: every
// scene with a layout in turn, half a minute each (its machines, hints, timed steps and
// sounds running, the runner watching the log), over and over. The game's heap after the first pass
// and at the end of the hour must be the same (nothing grows with the time played).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/play_script.h"
#include "app/play_script_runner.h"
#include "bench_support.h"
#include "platform/engine.h"
#include "platform/services.h"

namespace derrick {
namespace {

std::string onePass() {
  std::string pass;
  for (int scene : bench::scenesWithLayouts())
    pass += "load " + std::to_string(scene) + "\nwait 30\nexpect scene " + std::to_string(scene) +
            "\nexpect not log \"a line no scene writes\"\n";
  return pass;
}

void BM_HourOfHeadlessPlay(benchmark::State& state) {
  auto settings = std::filesystem::temp_directory_path() / "derrick-bench-soak";
  double first = 0, last = 0;
  int passes = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(settings);
    Engine engine;
    engine.settings().open(settings);
    engine.log().echo = false;
    ads().trace = false;
    // Both scripts are read first, so the heap holds them both before play begins.
    const std::string pass = onePass();
    const double passSeconds = 30.0 * bench::scenesWithLayouts().size();
    passes = static_cast<int>(3600 / passSeconds);
    std::string rest;
    for (int i = 1; i < passes; ++i) rest += pass;
    PlayScript once = parsePlayScriptText(pass, "soak-first.play");
    PlayScript hour = parsePlayScriptText(rest, "soak-hour.play");
    PlayScriptRunner firstRun(engine, once, 60, nullptr);
    PlayScriptRunner hourRun(engine, hour, 60, nullptr);
    if (firstRun.run() != 0) state.SkipWithError("the first pass failed");
    first = bench::heapMegabytes();
    if (hourRun.run() != 0) state.SkipWithError("a later pass failed");
    last = bench::heapMegabytes();
  }
  state.counters["passes"] = passes;
  state.counters["heap_after_first_pass_MB"] = first;
  state.counters["heap_after_hour_MB"] = last;
  state.counters["growth_MB"] = last - first;
  std::filesystem::remove_all(settings);
}
BENCHMARK(BM_HourOfHeadlessPlay)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace derrick
