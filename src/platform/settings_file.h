// The settings file of one folder, as the disk holds it: read (a damaged file set aside),
// and written with a run's changes over what it holds now, atomically and under a lock on
// the folder that a second game on the same folder takes too.
//
// Writes are atomic (a temporary file of this process's own in the same folder, flushed and
// synced, renamed over the old one, then the folder synced), so a crash never leaves half a
// file. A damaged file (empty, truncated, garbage, from a later version, too large, not a
// regular file) is moved aside to a ".bad" copy that never replaces an earlier one,
// reported once on standard error, and read as empty. A file that is there but cannot be
// read (permissions) is reported and left alone, and nothing is written over it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace derrick {

// One change a run made to a setting. A counter's change is an increment, so two games
// counting on one folder add up instead of one overwriting the other.
struct SettingChange {
  enum Kind { Set, Add, Remove } kind = Set;
  int value = 0;  // Set: the value; Add: the increment
};
using SettingChanges = std::map<std::string, SettingChange, std::less<>>;

// later made after earlier, on the same key: the one change that does both.
SettingChange combine(const SettingChange& earlier, const SettingChange& later);
// Adds up without wrapping (a counter stops at an int's ends).
int addWithoutWrapping(int a, int b);

class SettingsFile {
 public:
  static constexpr int kFormatVersion = 1;
  static constexpr const char* kFileName = "settings.json";
  // A settings file holds a few dozen keys; anything this large is not one.
  static constexpr std::size_t kFileLimit = 1u << 20;

  explicit SettingsFile(std::filesystem::path dir) : dir_(std::move(dir)) {}
  // What the file holds (empty when there is none or it was damaged and set aside). A file
  // that cannot be read is said once and left alone: later writes store nothing.
  std::map<std::string, int> read();
  // Writes the changes over what the file holds now; false (said once on standard error)
  // when they cannot be stored: the file cannot be read or written, or the result would be
  // larger than a settings file may be (the next start would refuse it).
  bool write(const SettingChanges& changes);
  bool leftAlone() const { return leftAlone_; }

 private:
  std::filesystem::path dir_;
  bool leftAlone_ = false;  // the file could not be read: nothing is written over it
  bool writeFailureTold_ = false;
  std::pair<unsigned long long, unsigned long long> stuck_{};  // a damaged file that stays put
};

// The reader and the writer of the file's text, on their own (the fuzz target reads with
// it): whatever text it is given, the reader says what it holds or, in a few words, why it is
// no settings file; what the writer writes, the reader reads back as it was.
struct SettingsText {
  bool fine = false;
  std::map<std::string, int> values;
  std::string why;  // not fine: "is damaged", "is not a settings file", ...
};
SettingsText readSettingsText(std::string_view text);
std::string settingsText(const std::map<std::string, int>& values);

}  // namespace derrick
