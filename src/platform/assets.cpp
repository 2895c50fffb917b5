/*
 * Maps resource names to files below one assets folder. That folder is set with setAssetsDir, for
 * which locateAssets can supply a candidate, and findImage and findSound then try the known
 * extensions in order. Names pass unsafeResourceName before a path is built from them. Image hits
 * are remembered under a lock, while sounds are looked up on disk each time.
 */
#include "platform/assets.h"

#include <mutex>
#include <string>
#include <unordered_map>

#ifndef DERRICK_SOURCE_ASSETS
#define DERRICK_SOURCE_ASSETS ""
#endif

namespace derrick {

namespace {
std::filesystem::path& dir() {
  static std::filesystem::path d;
  return d;
}

// Extension order is priority: "common/hand" in "sprites" tries common/hand.svg before
// common/hand.png.
std::optional<std::filesystem::path> findWith(const char* folder, std::string_view resource,
                                              std::initializer_list<const char*> exts) {
  std::string name(resource);
  if (!unsafeResourceName(name).empty()) return std::nullopt;
  for (const char* ext : exts) {
    std::filesystem::path p = dir() / folder / (name + ext);
    // With an error code, a file system error counts as not found instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

// Image files found so far (a layout names the same art for many sprites; each would ask the
// file system again). Only files that exist are kept, so art added later is still found.
std::mutex imagesLock;
// Hold imagesLock while using the returned map.
std::unordered_map<std::string, std::filesystem::path>& foundImages() {
  static std::unordered_map<std::string, std::filesystem::path> found;
  return found;
}
}  // namespace

std::string unsafeResourceName(std::string_view name) {
  // This test comes first because front() below needs at least one character.
  if (name.empty()) return "an empty name";
  if (name.find('\0') != std::string_view::npos) return "a name with a NUL byte";
  if (name.front() == '/' || name.front() == '~')
    return "an absolute path (names are paths inside the assets folder)";
  if (name.find('\\') != std::string_view::npos) return "a name with a backslash";
  if (name.size() >= 2 && name[1] == ':')
    return "a drive letter (names are paths inside the assets folder)";
  // Any ".." part (and, as before, ".." anywhere: no real name needs it).
  if (name.find("..") != std::string_view::npos) return "a name with \"..\"";
  return {};
}

void setAssetsDir(std::filesystem::path d) {
  dir() = std::move(d);
  std::lock_guard<std::mutex> lock(imagesLock);
  // Remembered paths point into the old folder, so they must go when it changes.
  foundImages().clear();
}
const std::filesystem::path& assetsDir() { return dir(); }

std::filesystem::path locateAssets(const std::filesystem::path& executable) {
  std::error_code ec;
  std::filesystem::path exeDir = std::filesystem::weakly_canonical(executable, ec).parent_path();
  const std::filesystem::path candidates[] = {exeDir / "assets",
                                              exeDir / ".." / "share" / "derrick" / "assets",
                                              std::filesystem::path(DERRICK_SOURCE_ASSETS)};
  // The first candidate with a layouts folder wins; a bare assets folder is not enough.
  for (const auto& c : candidates)
    if (!c.empty() && std::filesystem::is_directory(c / "layouts", ec)) return c;
  return {};
}

std::optional<std::filesystem::path> findImage(std::string_view resource) {
  std::string key(resource);
  {
    // The lock is released before the disk search, so slow file access does not hold up other
    // lookups. Two threads may then search for the same name, and emplace keeps the first result.
    std::lock_guard<std::mutex> lock(imagesLock);
    if (auto it = foundImages().find(key); it != foundImages().end()) return it->second;
  }
  auto found = findWith("sprites", resource, {".svg", ".png"});
  if (found) {
    std::lock_guard<std::mutex> lock(imagesLock);
    foundImages().emplace(std::move(key), *found);
  }
  return found;
}

std::optional<std::filesystem::path> findSound(std::string_view resource) {
  return findWith("sounds", resource, {".ogg", ".wav"});
}

}  // namespace derrick
