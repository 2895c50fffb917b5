// Play scripts: plain-text files of commands that drive the real game, headless, the way a
// tester's hands would (tap, hold and drag scene objects through the pointer, wait in game
// time, check what the game shows). The whole file is parsed before anything runs.
//
//   load 2
//   wait-until position "drill" -8.71 1.56 within 0.05 within 2
//   drag "drill" to "col1"
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/recording_header.h"

namespace derrick {

// One condition: a word, its arguments (names and texts in quotes, numbers), `not` nested.
struct Condition {
  std::string kind;                            // "scene", "log", "position", ...; "not" wraps inner
  std::vector<std::string> names;              // quoted arguments, in order
  std::vector<std::optional<double>> numbers;  // numbers in order; nullopt for "_"
  bool local = false;
  std::optional<double> within;  // the condition's own tolerance
  std::optional<int> count;      // log ... count N
  bool absentValue = false;      // setting "KEY" absent
  std::string word;              // ads / rate: which figure
  std::unique_ptr<Condition> inner;
};

struct Command {
  int line = 0;
  std::string kind;
  std::vector<std::string> names;
  std::vector<double> numbers;
  std::optional<double> over;  // drag ... over T
  std::optional<std::string> via;
  bool toPoint = false, byVector = false;
  bool atPoint = false;    // tap / press at X Y: numbers hold the world point
  bool fromPoint = false;  // drag from X1 Y1 to X2 Y2: numbers hold both points
  std::unique_ptr<Condition> condition;
  std::optional<double> within;  // wait-until ... within T
};

struct PlayScript {
  std::filesystem::path file;
  std::vector<Command> commands;
  // A recorded session says how the game was started; a recording cut off by a crash or a
  // kill ends in a line without its line end, which is left out.
  std::optional<RecordingHeader> recording = std::nullopt;
  bool cutOff = false;
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bounds every number of a script keeps to (the parser refuses the rest, naming the
// line): an hour of game time is longer than any scene, and no scene reaches 1e5 units.
inline constexpr double kScriptSecondsLimit = 3600;
inline constexpr double kScriptWorldLimit = 1e5;
inline constexpr double kScriptCountLimit = 1e9;
inline constexpr int kScriptNotLimit = 8;  // `not not ...` nested at most this deep

// Throws ScriptError naming the file and line.
PlayScript parsePlayScript(const std::filesystem::path& file);
PlayScript parsePlayScriptText(const std::string& text, const std::filesystem::path& file);

}  // namespace derrick
