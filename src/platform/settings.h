// Stored integer settings in a small file of the per-user preference folder.
//
// Writes are atomic (a temporary file in the same folder, flushed and synced, renamed over
// the old one, then the folder synced), so a crash never leaves half a file. The file has a
// format version. A damaged file (empty, truncated, garbage, from a later version) is kept
// aside as a ".bad" copy, reported once on standard error, and treated as empty.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace derrick {

class Settings {
 public:
  static constexpr int kFormatVersion = 1;
  static constexpr const char* kFileName = "settings.json";

  // Reads the folder's file (creating nothing yet). An empty dir keeps settings in memory.
  void open(std::filesystem::path dir);
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  std::optional<int> get(const std::string& key) const;
  int getInt(const std::string& key, int fallback = 0) const;
  void setInt(const std::string& key, int value);
  void remove(const std::string& key);
  const std::map<std::string, int>& values() const { return values_; }
  const std::filesystem::path& dir() const { return dir_; }
  // Writes now; false (and a line on standard error) when the folder cannot be written.
  bool save();
  // Runs after each successful write (a browser copies the folder to its own storage).
  std::function<void()> afterSave;

 private:
  std::filesystem::path dir_;
  std::map<std::string, int> values_;
};

// The platform's per-user preference folder for the game.
std::filesystem::path defaultSettingsDir();

}  // namespace derrick
