#include "platform/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace derrick {

namespace {

// Keeps a damaged file aside and says so once; the game goes on with no settings.
void setAside(const std::filesystem::path& file, const std::string& why) {
  std::filesystem::path bad = file;
  bad += ".bad";
  std::error_code ec;
  std::filesystem::rename(file, bad, ec);
  std::fprintf(stderr, "settings: %s %s; kept as %s, starting with no settings\n",
               file.string().c_str(), why.c_str(), bad.string().c_str());
}

bool syncPath(const std::filesystem::path& p, int flags) {
  int fd = ::open(p.c_str(), flags);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

void Settings::open(std::filesystem::path dir) {
  dir_ = std::move(dir);
  values_.clear();
  if (dir_.empty()) return;
  std::filesystem::path file = dir_ / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception&) {
    setAside(file, text.str().empty() ? "is empty" : "is damaged");
    return;
  }
  if (!doc.is_object() || !doc.contains("version") || !doc["version"].is_number_integer() ||
      !doc.contains("values") || !doc["values"].is_object()) {
    setAside(file, "is not a settings file");
    return;
  }
  int version = doc["version"].get<int>();
  if (version > kFormatVersion || version < 1) {
    setAside(file,
             "has format version " + std::to_string(version) + ", which this game cannot read");
    return;
  }
  std::map<std::string, int> read;
  for (auto it = doc["values"].begin(); it != doc["values"].end(); ++it) {
    if (!it->is_number_integer()) {
      setAside(file, "has a value that is not a whole number (" + it.key() + ")");
      return;
    }
    bool tooBig = it->is_number_unsigned() &&
                  it->get<unsigned long long>() >
                      static_cast<unsigned long long>(std::numeric_limits<int>::max());
    auto wide = tooBig ? 0 : it->get<long long>();
    if (tooBig || wide < std::numeric_limits<int>::min() ||
        wide > std::numeric_limits<int>::max()) {
      setAside(file, "has a value out of range (" + it.key() + ")");
      return;
    }
    read[it.key()] = static_cast<int>(wide);
  }
  values_ = std::move(read);
}

std::optional<int> Settings::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

int Settings::getInt(const std::string& key, int fallback) const {
  return get(key).value_or(fallback);
}

void Settings::setInt(const std::string& key, int value) {
  values_[key] = value;
  save();
}

void Settings::remove(const std::string& key) {
  if (values_.erase(key)) save();
}

bool Settings::save() {
  if (dir_.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  nlohmann::json doc = {{"version", kFormatVersion}, {"values", nlohmann::json::object()}};
  for (const auto& [k, v] : values_) doc["values"][k] = v;
  std::string text = doc.dump(2) + "\n";
  std::filesystem::path file = dir_ / kFileName;
  std::filesystem::path temp = dir_ / (std::string(kFileName) + ".tmp");
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
  }
  if (ok) ok = std::rename(temp.c_str(), file.c_str()) == 0;
  if (ok) syncPath(dir_, O_RDONLY | O_DIRECTORY);
  if (!ok) {
    std::fprintf(stderr, "settings: cannot write %s\n", file.string().c_str());
    std::filesystem::remove(temp, ec);
  }
  if (ok && afterSave) afterSave();
  return ok;
}

std::filesystem::path defaultSettingsDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "derrick";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "derrick";
  return {};
}

}  // namespace derrick
