/*
 * Holds a run's integer settings in a map that is read and changed directly, and passes each
 * accepted change on to be stored. open() fills the map from the folder's file; the first change
 * then moves that file object into a writer, and from there the map and the file are updated
 * separately.
 */
#include "platform/settings.h"

#include <cstdio>
#include <cstdlib>

#include "platform/message_text.h"
#include "platform/settings_writer.h"

namespace derrick {

bool Settings::isKey(std::string_view key) {
  if (key.empty() || key.size() > kKeyLimit) return false;
  for (unsigned char c : key)
    if (c < 0x20 || c > 0x7e || c == '"') return false;
  return true;
}

Settings::Settings() = default;

Settings::~Settings() { writer_.reset(); }

void Settings::open(std::filesystem::path dir) {
  // Ending the old writer first stores what it still holds, so opening the same folder again reads
  // those changes back.
  writer_.reset();
  dir_ = std::move(dir);
  values_.clear();
  file_.reset();
  refusalTold_ = false;
  if (dir_.empty()) return;
  file_.emplace(dir_);
  values_ = file_->read();
}

std::optional<int> Settings::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

int Settings::getInt(const std::string& key, int fallback) const {
  return get(key).value_or(fallback);
}

bool Settings::accepts(const std::string& key) {
  // A key already held passes even at the limit: with 256 keys, changing one works and a 257th is
  // refused.
  if (isKey(key) && (values_.count(key) || values_.size() < kKeysLimit)) return true;
  if (!refusalTold_)
    std::fprintf(stderr, "settings: \"%s\" is not stored: %s\n", cutForMessage(key).c_str(),
                 isKey(key) ? "this run already keeps as many settings as a run may (256)"
                            : "a setting's name is 1 to 64 printable characters without \"");
  refusalTold_ = true;
  return false;
}

void Settings::setInt(const std::string& key, int value) {
  if (!accepts(key)) return;
  values_[key] = value;
  hand(key, {SettingChange::Set, value});
}

void Settings::addInt(const std::string& key, int delta) {
  if (!accepts(key)) return;
  int& v = values_[key];
  v = addWithoutWrapping(v, delta);
  hand(key, {SettingChange::Add, delta});
}

void Settings::remove(const std::string& key) {
  // A key this run does not hold hands nothing over, so one that another game stored since open()
  // stays in the file.
  if (values_.erase(key)) hand(key, {SettingChange::Remove, 0});
}

void Settings::hand(const std::string& key, SettingChange change) {
  if (dir_.empty() || !file_) return;  // kept in memory
  // file_ still counts as filled after the move, so later changes pass the check above and reach
  // the writer.
  if (!writer_)
    writer_ = std::make_unique<SettingsWriter>(std::move(*file_), [this] {
      if (afterSave) afterSave();
    });
  writer_->hand(key, change);
}

bool Settings::save() { return writer_ ? writer_->flush() : true; }

std::filesystem::path defaultSettingsDir() {
  // A variable set to nothing counts as unset; with neither usable, the empty path makes open()
  // keep settings in memory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "derrick";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "derrick";
  return {};
}

}  // namespace derrick
