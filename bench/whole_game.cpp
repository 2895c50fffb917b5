// The whole game as its two whole-game walkthroughs play it (land then sea, and sea then
// land, from the first launch to "home"), each in a fresh child process, as a launch.
//
// BM_WholeGameHeadless: the walkthrough alone, as the tests run it (nothing drawn): its game
// time against the wall time it takes (`x_real_time`).
// BM_WholeGameFrames: the same run drawn through a real window (run under xvfb-run -a; without
// a display, through SDL's software renderer, `window` 0). For every scene: the frame in which
// it loads with its first drawn frame (the load, every component's start, the art of the
// first frame rasterised and uploaded, the frame on screen; scene 0's first is the cold
// start), its game logic frame by frame (mean and worst), its drawing (mean and worst), and
// after the first second of a visit, when the scene runs, the images still rasterised and the
// worst drawing. The busiest scene's figures are counters; a table of every scene goes to
// standard output.
// BM_WholeGameMemory: the same run with the software renderer (the art in the game's own
// heap, no graphics driver) and the sounds decoded as the mixer holds them: the game's own
// heap at its peak in every scene, its textures and sounds, and what a second visit of a
// scene holds more than the first.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "app/play_script.h"
#include "app/play_script_runner.h"
#include "bench_screen.h"
#include "bench_support.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/services.h"

namespace derrick {
namespace {

using bench::Screen;

using Clock = std::chrono::steady_clock;

constexpr std::array<const char*, 2> kWalkthroughs = {"whole-game-land-then-sea.play",
                                                      "whole-game-sea-then-land.play"};
constexpr double kMB = 1024.0 * 1024.0;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

PlayScript walkthrough(benchmark::State& state) {
  return parsePlayScript(std::filesystem::path(DERRICK_SOURCE_WALKTHROUGHS) /
                         kWalkthroughs[static_cast<size_t>(state.range(0))]);
}

using Figures = std::map<std::string, double>;

// Runs one whole game in a child process: the game's statics, its shared counters and its
// services start as a launch finds them (this process never plays), as the walkthroughs
// expect. The child's figures come back through a pipe; a failure comes back as the
// figure "failed".
Figures inFreshProcess(const std::function<Figures()>& play) {
  int ends[2];
  if (pipe(ends) != 0) return {{"failed", 1}};
  std::fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    std::ostringstream out;
    for (const auto& [name, value] : play()) out << name << ' ' << value << '\n';
    std::fflush(stdout);
    const std::string text = out.str();
    ssize_t written = write(ends[1], text.data(), text.size());
    _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  close(ends[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(ends[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return {{"failed", 1}};
  Figures figures;
  std::istringstream in(text);
  for (std::string name; in >> name;) in >> figures[name];
  return figures;
}

// Counters from a child's figures; false (the run marked failed) when the walkthrough failed.
bool report(benchmark::State& state, const Figures& figures) {
  if (figures.count("failed")) {
    state.SkipWithError("the walkthrough failed");
    return false;
  }
  for (const auto& [name, value] : figures) state.counters[name] = value;
  return true;
}

// A fresh launch's engine: its own settings folder, nothing echoed.
struct Launch {
  std::filesystem::path settings =
      std::filesystem::temp_directory_path() / "derrick-bench-whole-game";
  Engine engine;
  Launch() {
    std::filesystem::remove_all(settings);
    engine.settings().open(settings);
    engine.log().echo = false;
    ads().trace = false;
  }
  ~Launch() { std::filesystem::remove_all(settings); }
};

// What one scene cost over all its visits in the run.
struct SceneFigures {
  int visits = 0;
  double loadMs = 0;  // the worst visit's load plus its first drawn frame
  long frames = 0;
  double logicMs = 0, logicWorstMs = 0;
  long drawn = 0;
  double drawMs = 0, drawWorstMs = 0;
  // After the first second of a visit, when the scene runs: images rasterised, the worst draw.
  long lateArt = 0;
  double lateDrawWorstMs = 0;
  double heapPeakMB = 0;                // the game's own heap at its peak in the scene
  double texturesMB = 0, soundsMB = 0;  // one second into the last visit
  double firstVisitMB = 0;              // the heap one second into the first and the last visit
  double lastVisitMB = 0;
};

void BM_WholeGameHeadless(benchmark::State& state) {
  const PlayScript script = walkthrough(state);
  for (auto _ : state) {
    Figures f = inFreshProcess([&] {
      Launch launch;
      PlayScriptRunner runner(launch.engine, script, 60, nullptr);
      auto start = Clock::now();
      launch.engine.loadScene(0);
      if (runner.run() != 0) return Figures{{"failed", 1}};
      const double wall = msSince(start) / 1000, game = launch.engine.clock().time;
      return Figures{{"game_s", game}, {"wall_s", wall}, {"x_real_time", game / wall}};
    });
    if (!report(state, f)) break;
    state.SetIterationTime(f["wall_s"]);
  }
}
BENCHMARK(BM_WholeGameHeadless)
    ->DenseRange(0, 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseManualTime();

void printTable(const char* title, const std::map<int, SceneFigures>& scenes, bool memory) {
  std::printf("\n%s\n", title);
  if (memory) {
    std::printf(
        "scene visits  heap peak MB  first visit MB  last visit MB  textures MB  sounds MB\n");
    for (const auto& [index, f] : scenes)
      std::printf("%5d %6d %13.1f %15.1f %14.1f %12.1f %10.1f\n", index, f.visits, f.heapPeakMB,
                  f.firstVisitMB, f.lastVisitMB, f.texturesMB, f.soundsMB);
    return;
  }
  std::printf(
      "scene visits  load+first ms  logic mean us  logic worst us  draw mean ms  draw worst ms"
      "  late art  late draw worst ms\n");
  for (const auto& [index, f] : scenes)
    std::printf("%5d %6d %14.1f %14.1f %15.1f %13.2f %14.2f %9ld %19.2f\n", index, f.visits,
                f.loadMs, f.frames ? 1000 * f.logicMs / f.frames : 0, 1000 * f.logicWorstMs,
                f.drawn ? f.drawMs / f.drawn : 0, f.drawWorstMs, f.lateArt, f.lateDrawWorstMs);
}

// Every frame's logic is timed; every fourth frame, and every frame in which a scene loads, is
// drawn and put on screen (drawing them all would take the run minutes, not its figures).
Figures playFramed(const PlayScript& script, const char* title) {
  constexpr long kDrawEvery = 4;
  std::map<int, SceneFigures> scenes;
  Screen screen(true);
  Launch launch;
  Engine& engine = launch.engine;
  SceneRenderer renderer(screen.renderer);
  PlayScriptRunner runner(engine, script, 60, nullptr);
  Clock::time_point start;
  uint64_t serial = 0;
  long frame = 0, rasterised = 0;
  double visitStart = 0;
  runner.beforeFrame = [&] {
    serial = engine.sceneSerial();
    start = Clock::now();
  };
  runner.afterFrame = [&] {
    const double logic = msSince(start);
    const bool loaded = engine.sceneSerial() != serial;
    SceneFigures& f = scenes[engine.sceneIndex()];
    double draw = 0;
    // Every frame of a visit's first two seconds is drawn, as the window draws them while the
    // scene's art still comes in; then every fourth.
    const bool settling = engine.clock().time - visitStart < 2;
    if (loaded || settling || ++frame % kDrawEvery == 0) {
      auto drawing = Clock::now();
      renderer.draw(engine, {1200, 800});
      screen.show();
      draw = msSince(drawing);
    }
    const long rasterisedNow = renderer.textures().rasterised();
    const long newArt = rasterisedNow - rasterised;
    rasterised = rasterisedNow;
    if (loaded) {
      ++f.visits;
      f.loadMs = std::max(f.loadMs, logic + draw);
      visitStart = engine.clock().time;
      return;
    }
    if (engine.clock().time - visitStart > 1) {
      f.lateArt += newArt;
      f.lateDrawWorstMs = std::max(f.lateDrawWorstMs, draw);
    }
    ++f.frames;
    f.logicMs += logic;
    f.logicWorstMs = std::max(f.logicWorstMs, logic);
    if (draw > 0) {
      ++f.drawn;
      f.drawMs += draw;
      f.drawWorstMs = std::max(f.drawWorstMs, draw);
    }
  };
  // The first scene loads before the first frame, as a launch does.
  auto launchStart = Clock::now();
  engine.loadScene(0);
  engine.frame(1.0f / 60);
  renderer.draw(engine, {1200, 800});
  screen.show();
  scenes[0].visits = 1;
  scenes[0].loadMs = msSince(launchStart);
  if (runner.run() != 0) return {{"failed", 1}};
  // The busiest scene: the most game logic a frame on average.
  auto mean = [](const SceneFigures& f) { return f.frames ? f.logicMs / f.frames : 0; };
  int busiest = 0;
  double slowestLoad = 0, drawWorst = 0, lateDrawWorst = 0;
  long lateArt = 0;
  for (const auto& [index, f] : scenes) {
    if (mean(f) > mean(scenes[busiest])) busiest = index;
    slowestLoad = std::max(slowestLoad, f.loadMs);
    drawWorst = std::max(drawWorst, f.drawWorstMs);
    lateDrawWorst = std::max(lateDrawWorst, f.lateDrawWorstMs);
    lateArt += f.lateArt;
  }
  const SceneFigures& b = scenes[busiest];
  printTable(title, scenes, false);
  return {{"window", screen.windowed ? 1 : 0},
          {"slowest_load_ms", slowestLoad},
          {"busiest_scene", busiest},
          {"busiest_logic_us", 1000 * mean(b)},
          {"busiest_logic_worst_us", 1000 * b.logicWorstMs},
          {"busiest_draw_ms", b.drawn ? b.drawMs / b.drawn : 0},
          {"draw_worst_ms", drawWorst},
          {"late_art", static_cast<double>(lateArt)},
          {"late_draw_worst_ms", lateDrawWorst}};
}

// Every frame's logic is timed; every fourth frame, and every frame in which a scene loads, is
// drawn and put on screen (drawing them all would take the run minutes, not its figures).
void BM_WholeGameFrames(benchmark::State& state) {
  const PlayScript script = walkthrough(state);
  const char* title = kWalkthroughs[static_cast<size_t>(state.range(0))];
  for (auto _ : state)
    if (!report(state, inFreshProcess([&] { return playFramed(script, title); }))) break;
}
BENCHMARK(BM_WholeGameFrames)
    ->DenseRange(0, 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

Figures playMeasured(const PlayScript& script, const char* title) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::map<int, SceneFigures> scenes;
  double peak = 0, texturesPeak = 0, sounds = 0, before = 0;
  const double start = bench::heapMegabytes();
  bool failed = false;
  {
    MixerAudio audio;
    if (audio.open()) setAudioDevice(&audio);
    // The off-screen picture stands for the window's, which is the graphics driver's.
    Screen screen(false);
    before = bench::heapMegabytes();
    {
      Launch launch;
      Engine& engine = launch.engine;
      SceneRenderer drawing(screen.renderer, ArtSizes::largestDrawn);
      PlayScriptRunner runner(engine, script, 60, nullptr);
      uint64_t serial = 0;
      long inScene = 0;
      runner.afterFrame = [&] {
        drawing.prepare(engine, {1200, 800});  // the art the window would hold
        SceneFigures& f = scenes[engine.sceneIndex()];
        if (engine.sceneSerial() != serial) {
          serial = engine.sceneSerial();
          ++f.visits;
          inScene = 0;
        }
        const double own = bench::heapMegabytes() - before;
        f.heapPeakMB = std::max(f.heapPeakMB, own);
        if (++inScene == 60) {
          (f.visits == 1 ? f.firstVisitMB : f.lastVisitMB) = own;
          f.texturesMB = static_cast<double>(drawing.textureBytes()) / kMB;
          f.soundsMB = static_cast<double>(audio.decodedBytes()) / kMB;
        }
        peak = std::max(peak, own);
        texturesPeak = std::max(texturesPeak, static_cast<double>(drawing.textureBytes()) / kMB);
      };
      engine.loadScene(0);
      failed = runner.run() != 0;
      sounds = static_cast<double>(audio.decodedBytes()) / kMB;
    }
    setAudioDevice(nullptr);
  }
  if (failed) return {{"failed", 1}};
  double growth = 0;
  for (auto& [index, f] : scenes) {
    if (f.visits < 2) f.lastVisitMB = f.firstVisitMB;
    growth = std::max(growth, f.lastVisitMB - f.firstVisitMB);
  }
  printTable(title, scenes, true);
  return {{"own_peak_MB", peak},
          {"textures_peak_MB", texturesPeak},
          {"sounds_MB", sounds},
          {"second_visit_growth_MB", growth},
          {"kept_MB", bench::heapMegabytes() - start}};
}

void BM_WholeGameMemory(benchmark::State& state) {
  const PlayScript script = walkthrough(state);
  const char* title = kWalkthroughs[static_cast<size_t>(state.range(0))];
  for (auto _ : state)
    if (!report(state, inFreshProcess([&] { return playMeasured(script, title); }))) break;
}
BENCHMARK(BM_WholeGameMemory)
    ->DenseRange(0, 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace derrick
