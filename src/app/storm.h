// The storm: a seeded monkey's pointer events and back-key presses on one scene (or on
// every scene in turn), then that scene's walkthrough from a fresh load, which must still
// reach its end. A failure prints the seed, the scene, the event number and the events
// before it as play-script lines, so it can be replayed.
//
//   derrick --headless --monkey 3000 --seed 1 --scene 2
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/play_script_runner.h"

namespace derrick {

class Engine;

struct StormOptions {
  long events = 0;
  unsigned seed = 1;
  std::optional<int> scene;  // nullopt: every scene in turn
  int fps = 60;
  std::filesystem::path walkthroughs;
  std::filesystem::path settingsDir;  // empty: settings kept in memory only
  // The command line the storm was started with, the program first: a failure prints it,
  // with the failing scene and the seed, as the line that replays it.
  std::vector<std::string> command;
};

// The command that replays a storm's failure on one scene: every option of the run as it
// was given, with --scene K and --seed S, each word quoted for a POSIX shell where it needs it.
std::string stormReplayCommand(const std::vector<std::string>& command, int scene, unsigned seed);

// Exit status: 0 when nothing crashed, no command failed and every walkthrough finished;
// 1 at the first failure; 2 when the walkthroughs cannot be read.
int runStorm(Engine& engine, const StormOptions& options, PlayScriptRunner::Screenshot shot);

}  // namespace derrick
