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
#include <string_view>
#include <variant>
#include <vector>

#include "app/recording_header.h"

namespace derrick {

// The kinds of conditions and commands are the types of two variants, ConditionKind and
// CommandKind: each type says its own word, the parser finds a line's word among the
// variant's types, and the runner checks and describes a condition and runs a command by
// std::visit, so a kind left out of any of them does not compile.

struct Condition;

// A world point (x, y), or a vector by (dx, dy).
struct ScriptPoint {
  double x = 0, y = 0;
};

// Where a finger goes down: on the point of the object of that name, or at a world point.
using Aim = std::variant<std::string, ScriptPoint>;

namespace conditions {

struct Scene {
  static constexpr std::string_view word = "scene";
  double index = 0;
};
struct Log {
  static constexpr std::string_view word = "log";
  std::string text;
  std::optional<int> count;  // log ... count N
};
struct NoLog {
  static constexpr std::string_view word = "no-log";
  std::string text;
};
// The conditions on one named object with nothing more to say.
template <const char* Word>
struct OnObject {
  static constexpr std::string_view word = Word;
  std::string name;
};
inline constexpr char kActive[] = "active", kInactive[] = "inactive", kAbsent[] = "absent",
                      kOnScreen[] = "on-screen", kEnabled[] = "enabled", kDisabled[] = "disabled",
                      kShown[] = "shown", kHidden[] = "hidden", kPlaying[] = "playing",
                      kSilent[] = "silent", kEmitting[] = "emitting", kStill[] = "still",
                      kAnimating[] = "animating", kFrozen[] = "frozen";
using Active = OnObject<kActive>;
using Inactive = OnObject<kInactive>;
using Absent = OnObject<kAbsent>;
using OnScreen = OnObject<kOnScreen>;
using Enabled = OnObject<kEnabled>;
using Disabled = OnObject<kDisabled>;
using Shown = OnObject<kShown>;
using Hidden = OnObject<kHidden>;
using Playing = OnObject<kPlaying>;
using Silent = OnObject<kSilent>;
using Emitting = OnObject<kEmitting>;
using Still = OnObject<kStill>;
using Animating = OnObject<kAnimating>;
using Frozen = OnObject<kFrozen>;

struct Alpha {
  static constexpr std::string_view word = "alpha";
  std::string name;
  double alpha = 0;
};
// Two values of an object, either one "_" (not checked), with a tolerance.
template <const char* Word>
struct Pair {
  static constexpr std::string_view word = Word;
  std::string name;
  std::optional<double> x, y;
  bool local = false;  // position only
  std::optional<double> within;
};
inline constexpr char kPosition[] = "position", kScale[] = "scale", kSize[] = "size";
using Position = Pair<kPosition>;
using Scale = Pair<kScale>;
using Size = Pair<kSize>;
struct Rotation {
  static constexpr std::string_view word = "rotation";
  std::string name;
  double z = 0;
  bool local = false;
  std::optional<double> within;
};
struct Image {
  static constexpr std::string_view word = "image";
  std::string name, image;
};
struct Children {
  static constexpr std::string_view word = "children";
  std::string name;
  double count = 0;
};
struct Sorting {
  static constexpr std::string_view word = "sorting";
  std::string name;
  double order = 0;
};
struct CameraSize {
  static constexpr std::string_view word = "camera-size";
  double size = 0;
  std::optional<double> within;
};
struct Setting {
  static constexpr std::string_view word = "setting";
  std::string key;
  std::optional<double> value;  // none: setting "KEY" absent
};
struct Ads {
  static constexpr std::string_view word = "ads";
  std::string figure;           // initialised, banners, banner-hides, interstitials, showing
  std::optional<double> count;  // none for showing
};
struct Rate {
  static constexpr std::string_view word = "rate";
  std::string figure;  // prompts, events
  double count = 0;
};
struct Not {
  static constexpr std::string_view word = "not";
  std::unique_ptr<Condition> inner;
};
// The idle hint's hand is on show, pointing at the object of that name (an extension:
// following the hand).
struct Hint {
  static constexpr std::string_view word = "hint";
  std::string name;
};

}  // namespace conditions

using ConditionKind =
    std::variant<conditions::Scene, conditions::Log, conditions::NoLog, conditions::Active,
                 conditions::Inactive, conditions::Absent, conditions::OnScreen,
                 conditions::Enabled, conditions::Disabled, conditions::Shown, conditions::Hidden,
                 conditions::Alpha, conditions::Position, conditions::Scale, conditions::Size,
                 conditions::Rotation, conditions::Image, conditions::Children, conditions::Sorting,
                 conditions::Playing, conditions::Silent, conditions::Emitting, conditions::Still,
                 conditions::Animating, conditions::Frozen, conditions::CameraSize,
                 conditions::Setting, conditions::Ads, conditions::Rate, conditions::Not,
                 conditions::Hint>;

struct Condition {
  ConditionKind kind;
};

namespace commands {

struct Wait {
  static constexpr std::string_view word = "wait";
  double seconds = 0;
};
struct WaitUntil {
  static constexpr std::string_view word = "wait-until";
  Condition condition;
  std::optional<double> within;  // wait-until ... within T
};
struct Expect {
  static constexpr std::string_view word = "expect";
  Condition condition;
};
struct Tap {
  static constexpr std::string_view word = "tap";
  Aim at;
};
struct Press {
  static constexpr std::string_view word = "press";
  Aim at;
};
struct Release {
  static constexpr std::string_view word = "release";
  std::optional<ScriptPoint> at;  // none: where the pointer is
};
struct Move {
  static constexpr std::string_view word = "move";
  ScriptPoint to;
};
struct Hold {
  static constexpr std::string_view word = "hold";
  std::string name;
  double seconds = 0;
};
// drag "NAME" to "TARGET" | to X Y | by DX DY, or drag from X1 Y1 to X2 Y2.
struct Drag {
  static constexpr std::string_view word = "drag";
  struct By {
    ScriptPoint vector;
  };
  Aim from;
  std::variant<std::string, ScriptPoint, By> to;
  std::optional<std::string> via;  // the part that is carried
  std::optional<double> over;
};
struct Key {
  static constexpr std::string_view word = "key";
  std::optional<double> seconds;  // key back [T]
};
struct Screenshot {
  static constexpr std::string_view word = "screenshot";
  std::string file;
};
struct Load {
  static constexpr std::string_view word = "load";
  int index = 0;
};
struct Quit {
  static constexpr std::string_view word = "quit";
};
// follow-hint [late S] until COND [within T]: a finger that does only what the idle hint's
// hand shows, until COND holds (an extension: following the hand).
struct FollowHint {
  static constexpr std::string_view word = "follow-hint";
  Condition condition;
  std::optional<double> late;    // the finger acts this long after the hand came
  std::optional<double> within;  // default 60 s
};

}  // namespace commands

using CommandKind =
    std::variant<commands::Wait, commands::WaitUntil, commands::Expect, commands::Tap,
                 commands::Press, commands::Release, commands::Move, commands::Hold, commands::Drag,
                 commands::Key, commands::Screenshot, commands::Load, commands::Quit,
                 commands::FollowHint>;

struct Command {
  int line = 0;
  CommandKind kind;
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
