// The menu left alone in the window: the CPU the game takes over 30 s (user and system time
// of its process, all its threads and a software GPU's among them, against the wall time)
// and the frames it shows a second, drawn with the window's GL renderer and with SDL's
// software renderer (no GL at all). The yardstick: an empty loop on the same display that
// clears and presents 60 frames a second. Needs a display: run under xvfb-run -a.
// DERRICK_GAME names another build of the game to measure (an older one, side by side).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench_support.h"

namespace derrick {
namespace {

constexpr double kSeconds = 30;

double cpuSeconds(const rusage& u) {
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
         u.ru_stime.tv_usec / 1e6;
}

void BM_MenuAtRestInTheWindow(benchmark::State& state, bool software) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display; run under xvfb-run -a");
    return;
  }
  const char* other = std::getenv("DERRICK_GAME");
  const std::string game = other && *other ? other : DERRICK_EXECUTABLE;
  const auto settings = std::filesystem::temp_directory_path() / "derrick-bench-idle";
  const auto trace = std::filesystem::temp_directory_path() / "derrick-bench-idle.txt";
  const std::string drivers =
      software ? "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 " : "";
  const std::string command = drivers + "SDL_AUDIODRIVER=dummy DERRICK_TRACE_START=1 '" + game +
                              "' --quit-after " + std::to_string(kSeconds) +
                              " --scene 0 --settings '" + settings.string() + "' 2>'" +
                              trace.string() + "' >/dev/null";
  double cpu = 0, wall = 0, frames = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(settings);
    rusage before{}, after{};
    getrusage(RUSAGE_CHILDREN, &before);
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the game did not run");
      break;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    getrusage(RUSAGE_CHILDREN, &after);
    cpu += cpuSeconds(after) - cpuSeconds(before);
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
      if (auto at = line.find(" frames shown"); at != std::string::npos)
        frames += std::stod(line.substr(line.find(' ') + 1)) / kSeconds;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["cpu_pct"] = wall > 0 ? 100 * cpu / wall : 0;
  state.counters["fps"] = frames / runs;
  std::filesystem::remove(trace);
  std::filesystem::remove_all(settings);
}
BENCHMARK_CAPTURE(BM_MenuAtRestInTheWindow, gl, false)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_MenuAtRestInTheWindow, software, true)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// The yardstick: a window of the game's size that only clears and presents, 60 times a
// second (the rest of each frame slept), through the GL renderer.
void BM_EmptyLoopInTheWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display; run under xvfb-run -a");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("idle", 0, 0, 1200, 800, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  double cpu = 0, wall = 0, frames = 0;
  for (auto _ : state) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    auto due = start;
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kSeconds)) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
      ++frames;
      due += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(due);
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    getrusage(RUSAGE_SELF, &after);
    cpu += cpuSeconds(after) - cpuSeconds(before);
  }
  state.counters["cpu_pct"] = 100 * cpu / wall;
  state.counters["fps"] = frames / wall;
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_EmptyLoopInTheWindow)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace derrick
