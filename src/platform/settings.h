// Stored integer settings in a small file of the per-user preference folder.
//
// Writes are atomic (a temporary file of this process's own in the same folder, flushed and
// synced, renamed over the old one, then the folder synced), so a crash never leaves half a
// file. Two games on one folder take turns (a lock on the folder), and a save writes this
// run's changes over what the file holds now, so neither loses what the other stored.
// The file has a format version. A damaged file (empty, truncated, garbage, from a later
// version, too large, not a regular file) is moved aside to a ".bad" copy that never
// replaces an earlier one, reported once on standard error, and read as empty. A file that
// is there but cannot be read (permissions) is reported and left alone, and this run
// stores nothing over it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace derrick {

class Settings {
 public:
  static constexpr int kFormatVersion = 1;
  static constexpr const char* kFileName = "settings.json";
  // A settings file holds a few dozen keys; anything this large is not one.
  static constexpr std::size_t kFileLimit = 1u << 20;

  // Reads the folder's file (creating nothing yet). An empty dir keeps settings in memory.
  void open(std::filesystem::path dir);
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  std::optional<int> get(const std::string& key) const;
  int getInt(const std::string& key, int fallback = 0) const;
  void setInt(const std::string& key, int value);
  void remove(const std::string& key);
  const std::map<std::string, int>& values() const { return values_; }
  const std::filesystem::path& dir() const { return dir_; }
  // Writes this run's changes now; false (and a line on standard error) when they cannot be
  // stored. With nothing changed since the last save there is nothing to write.
  bool save();

 private:
  std::filesystem::path dir_;
  std::map<std::string, int> values_;
  std::map<std::string, std::optional<int>> changed_;  // since the last save; nullopt: removed
  bool leftAlone_ = false;  // the file could not be read: nothing is written over it
  bool writeFailureTold_ = false;
  std::pair<unsigned long long, unsigned long long> stuck_;  // a damaged file that stays put
};

// The platform's per-user preference folder for the game.
std::filesystem::path defaultSettingsDir();

}  // namespace derrick
