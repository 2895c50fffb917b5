// The frame in which the player accepts the privacy notice, the game storing the consent:
// the menu from a first launch (a settings folder on the disk, beside this program), its
// "ok" tapped through the pointer as a play script taps it. Each iteration's time is the
// longest frame of the tap. The game hands the settings to their writer and the frame goes
// on (BM_ConsentFrame); BM_ConsentFrameWaitingForTheDisk waits in that frame for the write,
// two fsyncs and a rename, as every stored setting once did. Budget: 0.2 ms of game logic a
// frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/play_script.h"
#include "app/play_script_runner.h"
#include "bench_support.h"
#include "platform/engine.h"
#include "platform/services.h"

namespace derrick {
namespace {

std::filesystem::path settingsFolder() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path() : self.parent_path()) / "consent-settings";
}

void consentFrame(benchmark::State& state, bool waitForTheDisk) {
  const auto folder = settingsFolder();
  // The menu's buttons have come in (as the menu walkthroughs wait), then the tap.
  const PlayScript ready = parsePlayScriptText(
      "wait-until position \"Play\" -0.53 -1.82 local within 2.5\n", "ready.play");
  // The button answers when its press animation ends, a few frames after the finger lifts.
  const PlayScript tap = parsePlayScriptText("tap \"okBtn\"\nwait 0.2\n", "consent.play");
  long stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    {
      Engine engine;
      engine.log().echo = false;
      ads().trace = false;
      engine.settings().open(folder);
      engine.loadScene(0);
      if (PlayScriptRunner(engine, ready, 60, nullptr).run() != 0)
        state.SkipWithError("the menu did not come in");
      PlayScriptRunner runner(engine, tap, 60, nullptr);
      std::chrono::steady_clock::time_point began;
      double longest = 0;
      runner.beforeFrame = [&] { began = std::chrono::steady_clock::now(); };
      runner.afterFrame = [&] {
        if (waitForTheDisk) engine.settings().save();
        longest = std::max(
            longest,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
      };
      state.ResumeTiming();
      if (runner.run() != 0) state.SkipWithError("the tap did not run");
      state.SetIterationTime(longest);
      state.PauseTiming();
      engine.settings().save();
      stored += engine.settings().getInt(Ads::kConsentKey) == 1;
    }
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
  state.counters["stored"] = static_cast<double>(stored) / static_cast<double>(state.iterations());
}

void BM_ConsentFrame(benchmark::State& state) { consentFrame(state, false); }
void BM_ConsentFrameWaitingForTheDisk(benchmark::State& state) { consentFrame(state, true); }
BENCHMARK(BM_ConsentFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ConsentFrameWaitingForTheDisk)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace
}  // namespace derrick
