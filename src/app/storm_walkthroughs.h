// Which walkthrough the storm replays on each scene: the one that carries the header line
// "# storm: K" plays scene K from a fresh `--scene K` load to its end. A folder of
// walkthroughs is read once; two walkthroughs that claim the same scene, or one that needs
// options the storm does not give, are refused.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "shell/scene_table.h"

namespace derrick {

struct StormWalkthroughs {
  std::array<std::optional<std::filesystem::path>, kSceneCount> byScene;
};

// Reads every *.play file of dir; throws std::runtime_error naming the file and line at
// a fault. A folder that does not exist gives no walkthroughs.
StormWalkthroughs findStormWalkthroughs(const std::filesystem::path& dir);

// The default folder: tests/walkthroughs of the source tree the assets belong to.
std::filesystem::path defaultWalkthroughsDir(const std::filesystem::path& assets);

}  // namespace derrick
