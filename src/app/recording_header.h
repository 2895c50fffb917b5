// The first lines of a recorded session: how the game was started, so that a headless run
// starts it the same way. To anything else that reads play scripts they are comments.
//
//   #@ recording 1
//   #@ seed 1
//   #@ fps 60
//   #@ scene 0
//   #@ network online
//   #@ ads trace
//   #@ setting "ConsentSet" 1
//
// Only how the game was set going is kept: no name, path, clock time or machine.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace derrick {

class Settings;
struct Options;

struct RecordingHeader {
  static constexpr int kFormat = 1;
  unsigned seed = 1;
  int fps = 60;
  int scene = 0;
  bool online = true;
  bool adsOverlay = false;
  std::map<std::string, int> settings;  // every stored setting at the start

  bool operator==(const RecordingHeader&) const = default;
};

// The header's lines, without line ends. A setting whose key cannot be written in quotes
// is left out.
std::vector<std::string> headerLines(const RecordingHeader& header);

// The header of a play script's text: its "#@" lines, which come before the first command.
// nullopt when there are none. A fault throws ScriptError naming the file and the line.
std::optional<RecordingHeader> readRecordingHeader(const std::string& text,
                                                   const std::filesystem::path& file);

// A replay starts as the recording did: its seed, frame rate, scene, network and ads replace
// the command line's, and the stored settings become exactly the recorded ones.
void startAsRecorded(const RecordingHeader& header, Options& options);
void restoreSettings(const RecordingHeader& header, Settings& settings);

}  // namespace derrick
