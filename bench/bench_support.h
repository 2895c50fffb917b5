// What every benchmark program shares: the game's assets found wherever the program is
// started from, the scenes that have a layout (new scenes join every per-scene benchmark
// without an edit), and the game's own heap in use.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets.h"

namespace derrick::bench {

// DERRICK_ASSETS names another assets folder; else the source tree's.
inline std::filesystem::path assetsFolder() {
  const char* env = std::getenv("DERRICK_ASSETS");
  return env && *env ? std::filesystem::path(env) : std::filesystem::path(DERRICK_SOURCE_ASSETS);
}

// Set before any benchmark runs, whatever the working folder.
inline const bool assetsSet = (setAssetsDir(assetsFolder()), true);

// Build indices of the scenes with a layout file (NN-name.json), in order.
inline std::vector<int> scenesWithLayouts() {
  std::vector<int> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(assetsFolder() / "layouts", ec)) {
    std::string name = e.path().filename().string();
    if (e.path().extension() != ".json" || name.size() < 4 || name[2] != '-') continue;
    if (name[0] < '0' || name[0] > '9' || name[1] < '0' || name[1] > '9') continue;
    out.push_back((name[0] - '0') * 10 + (name[1] - '0'));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// For BENCHMARK(...)->Apply(everyScene): one run per scene with a layout.
inline void everyScene(benchmark::internal::Benchmark* b) {
  for (int scene : scenesWithLayouts()) b->Arg(scene);
}

// Megabytes of heap the program holds now (glibc's count of blocks in use, the large ones
// it maps on their own among them).
inline double heapMegabytes() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace derrick::bench
