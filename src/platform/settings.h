// Stored integer settings in a small file of the per-user preference folder.
//
// The game reads and changes them in memory; each change is handed to a writer that stores
// it off the frame thread (settings_writer.h), atomically and under a lock on the folder, so
// no frame waits on the disk. Two games on one folder take turns and a write puts this run's
// changes over what the file holds now, so neither loses what the other stored; a counter's
// change (addInt) is an increment, so two games counting at once add up. The writer stores
// everything before the game ends (the settings' end, open() of another folder, save()).
// The file's rules (its format, a damaged file set aside, one that cannot be read left
// alone) are in settings_file.h.
//
// Keys are bounded where they are accepted, so a run never writes a file its next start would
// refuse: a key is 1 to 64 printable characters without a double quote, a run keeps at most
// 256 of them; anything else is refused with one line on standard error.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_file.h"

namespace derrick {

class SettingsWriter;

class Settings {
 public:
  static constexpr int kFormatVersion = SettingsFile::kFormatVersion;
  static constexpr const char* kFileName = SettingsFile::kFileName;
  static constexpr std::size_t kFileLimit = SettingsFile::kFileLimit;
  static constexpr std::size_t kKeyLimit = 64;    // bytes of a key
  static constexpr std::size_t kKeysLimit = 256;  // keys of a run
  // Whether a key may be stored: 1 to kKeyLimit printable ASCII characters, no double quote.
  static bool isKey(std::string_view key);

  Settings();
  ~Settings();  // stores what is still waiting
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Reads the folder's file (creating nothing yet); what the last folder still had waiting is
  // stored first. An empty dir keeps settings in memory.
  void open(std::filesystem::path dir);
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  std::optional<int> get(const std::string& key) const;
  int getInt(const std::string& key, int fallback = 0) const;
  void setInt(const std::string& key, int value);
  // A counter: adds delta (without wrapping); stored as an increment.
  void addInt(const std::string& key, int delta);
  void remove(const std::string& key);
  // This run's view: the file as it was opened, with this run's changes.
  const std::map<std::string, int>& values() const { return values_; }
  const std::filesystem::path& dir() const { return dir_; }
  // Waits until every change so far is written; false (and a line on standard error) when
  // they cannot be stored. With nothing changed there is nothing to write.
  bool save();
  // Runs after each successful write (a browser copies the folder to its own storage), on
  // the writer's thread: set it before the first change.
  std::function<void()> afterSave;

 private:
  bool accepts(const std::string& key);
  void hand(const std::string& key, SettingChange change);

  std::filesystem::path dir_;
  std::map<std::string, int> values_;
  std::optional<SettingsFile> file_;        // read at open; the writer takes it
  std::unique_ptr<SettingsWriter> writer_;  // made at the first change
  bool refusalTold_ = false;
};

// The platform's per-user preference folder for the game.
std::filesystem::path defaultSettingsDir();

}  // namespace derrick
