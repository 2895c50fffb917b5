// The command line of the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace derrick {

struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> script;
  int scene = 0;
  uint32_t seed = 1;  // 0 to 4294967295
  int fps = 60;
  std::optional<std::filesystem::path> settingsDir;
  bool offline = false;
  int width = 1200, height = 800;
  std::optional<std::filesystem::path> assetsDir;
  bool adsOverlay = false;
  double quitAfter = 0;  // seconds of game time; 0 runs until the player quits
  // The storm: this many pseudo-random pointer events per scene (0: no storm).
  long monkey = 0;
  bool sceneGiven = false;  // --scene on the command line (a storm on one scene)
  std::optional<std::filesystem::path> walkthroughsDir;
  // The window's session is written to this file as a play script.
  std::optional<std::filesystem::path> record;
  // The language of the game's words ("de", "pt-BR"); none: the device's.
  std::optional<std::string> language;
  bool help = false;
  // The command line as given, the program first: what reproduces the run (the storm's
  // replay line prints it).
  std::vector<std::string> arguments;
};

// Parses argv; on a fault returns nullopt after writing the reason to standard error.
std::optional<Options> parseOptions(int argc, char** argv);
const char* usage();

}  // namespace derrick
