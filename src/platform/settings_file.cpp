#include "platform/settings_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/message_text.h"
#include "platform/small_file.h"

namespace derrick {

int addWithoutWrapping(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  sum = std::min<long long>(std::max<long long>(sum, std::numeric_limits<int>::min()),
                            std::numeric_limits<int>::max());
  return static_cast<int>(sum);
}

SettingChange combine(const SettingChange& earlier, const SettingChange& later) {
  if (later.kind != SettingChange::Add) return later;
  switch (earlier.kind) {
    case SettingChange::Set:
      return {SettingChange::Set, addWithoutWrapping(earlier.value, later.value)};
    case SettingChange::Add:
      return {SettingChange::Add, addWithoutWrapping(earlier.value, later.value)};
    case SettingChange::Remove:
      return {SettingChange::Set, later.value};  // counted up from nothing
  }
  return later;
}

SettingsText readSettingsText(std::string_view text) {
  SettingsText r;
  auto damaged = [&](std::string why) {
    r.values.clear();
    r.why = std::move(why);
    return r;
  };
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    return damaged(text.empty() ? "is empty" : "is damaged");
  }
  if (!doc.is_object() || !doc.contains("version") || !doc["version"].is_number_integer() ||
      !doc.contains("values") || !doc["values"].is_object())
    return damaged("is not a settings file");
  const nlohmann::json& version = doc["version"];
  // Read wide: a version past a long long's end is no version this game knows either.
  bool known = version.is_number_unsigned()
                   ? version.get<unsigned long long>() >= 1 &&
                         version.get<unsigned long long>() <= SettingsFile::kFormatVersion
                   : version.get<long long>() >= 1 &&
                         version.get<long long>() <= SettingsFile::kFormatVersion;
  if (!known)
    return damaged("has format version " + cutForMessage(version.dump()) +
                   ", which this game cannot read");
  for (auto it = doc["values"].begin(); it != doc["values"].end(); ++it) {
    if (!it->is_number_integer())
      return damaged("has a value that is not a whole number (" + cutForMessage(it.key()) + ")");
    bool tooBig = it->is_number_unsigned() &&
                  it->get<unsigned long long>() >
                      static_cast<unsigned long long>(std::numeric_limits<int>::max());
    auto wide = tooBig ? 0 : it->get<long long>();
    if (tooBig || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
      return damaged("has a value out of range (" + cutForMessage(it.key()) + ")");
    r.values[it.key()] = static_cast<int>(wide);
  }
  r.fine = true;
  return r;
}

std::string settingsText(const std::map<std::string, int>& values) {
  nlohmann::json doc = {{"version", SettingsFile::kFormatVersion},
                        {"values", nlohmann::json::object()}};
  for (const auto& [k, v] : values) doc["values"][k] = v;
  // Keys the reader took from a file are valid UTF-8; one that is not is written with the
  // replacement character rather than throwing.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

namespace {

// Turns between games on one folder: a lock on the folder itself, held only while a file is
// read or written. Without one (a file system that has no locks) the game goes on unlocked.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& dir) {
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    // Another game holds it only for a read or a write; a stuck one is not waited for long.
    for (int tries = 0; tries < 5000; ++tries) {  // about 5 s
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return held_; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

struct Reading {
  enum Kind { Fine, Missing, Damaged, Unreadable } kind = Missing;
  std::map<std::string, int> values;
  std::string why;  // Damaged, Unreadable: in a few words
  unsigned long long device = 0, inode = 0;
};

Reading parse(const SmallFile& f) {
  Reading r;
  r.device = f.device;
  r.inode = f.inode;
  switch (f.status) {
    case SmallFile::Read:
      break;
    case SmallFile::Missing:
      return r;
    case SmallFile::Unreadable:
      r.kind = Reading::Unreadable;
      r.why = f.error;
      return r;
    case SmallFile::NotRegular:
    case SmallFile::TooLarge:
      r.kind = Reading::Damaged;
      r.why = f.error;
      return r;
  }
  SettingsText text = readSettingsText(f.text);
  r.kind = text.fine ? Reading::Fine : Reading::Damaged;
  r.values = std::move(text.values);
  r.why = std::move(text.why);
  return r;
}

// Whether the name still means the file that was read (another game may have replaced it).
bool stillThere(const std::filesystem::path& file, const Reading& r) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && static_cast<unsigned long long>(st.st_dev) == r.device &&
         static_cast<unsigned long long>(st.st_ino) == r.inode;
}

// Moves from to to, unless to exists: a second damaged file never replaces the first copy.
bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                          int& error) {
#if defined(RENAME_NOREPLACE) && defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  error = errno;
  if (error != EINVAL && error != ENOSYS) return false;
#endif
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) == 0) return true;
    error = errno;
    ::unlink(to.c_str());
    return false;
  }
  error = errno;
  if (error == EEXIST) return false;
  // A file system without hard links (a browser's store, some removable disks): the name is
  // looked at first. Only one game writes such a folder at a time.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    error = EEXIST;
    return false;
  }
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  error = errno;
  return false;
}

// Keeps a damaged file aside under the first free ".bad" name and says what happened;
// false when it could not be moved.
bool setAside(const std::filesystem::path& file, const std::string& why) {
  int error = 0;
  for (int n = 1; n <= 100; ++n) {
    std::filesystem::path bad = file;
    bad += n == 1 ? ".bad" : "." + std::to_string(n) + ".bad";
    if (moveWithoutReplacing(file, bad, error)) {
      std::fprintf(stderr, "settings: %s %s; kept as %s, starting with no settings\n",
                   file.string().c_str(), why.c_str(), bad.string().c_str());
      return true;
    }
    if (error != EEXIST) break;
  }
  std::fprintf(stderr,
               "settings: %s %s and could not be moved aside (%s); it stays as it is, "
               "starting with no settings\n",
               file.string().c_str(), why.c_str(), std::strerror(error));
  return false;
}

// Reads the file; a damaged one is set aside (once the name is known to still mean it).
// One that could not be moved is remembered in stuck, and not reported again.
Reading readOrSetAside(const std::filesystem::path& file,
                       std::pair<unsigned long long, unsigned long long>& stuck) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    Reading r = parse(readSmallFile(file, SettingsFile::kFileLimit));
    if (r.kind != Reading::Damaged) return r;
    if (!stillThere(file, r)) continue;  // replaced meanwhile: read the new one
    if (stuck != std::pair{r.device, r.inode} && !setAside(file, r.why))
      stuck = {r.device, r.inode};
    r.values.clear();
    return r;
  }
  return parse(readSmallFile(file, SettingsFile::kFileLimit));
}

// Temporary files that a game killed while writing left behind (only ever removed while the
// folder is locked, when no game can be writing one).
void removeLeftTemporaries(const std::filesystem::path& dir) {
  std::error_code ec;
  std::string prefix = std::string(SettingsFile::kFileName) + ".";
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.size() > 4 &&
        name.compare(name.size() - 4, 4, ".tmp") == 0)
      std::filesystem::remove(e.path(), ec);
  }
}

bool syncFolder(const FolderLock& lock, const std::filesystem::path& dir) {
  if (lock.fd() >= 0) return ::fsync(lock.fd()) == 0;
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

void sayLeftAlone(const std::filesystem::path& file, const std::string& why) {
  std::fprintf(stderr, "settings: %s %s; it is left as it is, and this run stores no settings\n",
               file.string().c_str(), why.c_str());
}

}  // namespace

std::map<std::string, int> SettingsFile::read() {
  leftAlone_ = writeFailureTold_ = false;
  stuck_ = {};
  std::filesystem::path file = dir_ / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
  FolderLock lock(dir_);
  if (lock.held()) removeLeftTemporaries(dir_);
  Reading r = readOrSetAside(file, stuck_);
  if (r.kind == Reading::Unreadable) {
    leftAlone_ = true;
    sayLeftAlone(file, r.why);
    return {};
  }
  return std::move(r.values);
}

bool SettingsFile::write(const SettingChanges& changes) {
  if (changes.empty()) return true;
  if (leftAlone_) return false;  // said once when the file could not be read
  std::filesystem::path file = dir_ / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  FolderLock lock(dir_);
  // What the file holds now (another game may have stored something since), with this run's
  // changes over it: a counter's increments on the count the file has.
  Reading now = readOrSetAside(file, stuck_);
  if (now.kind == Reading::Unreadable) {
    leftAlone_ = true;
    sayLeftAlone(file, now.why);
    return false;
  }
  std::map<std::string, int> merged = std::move(now.values);
  for (const auto& [k, change] : changes) {
    switch (change.kind) {
      case SettingChange::Set:
        merged[k] = change.value;
        break;
      case SettingChange::Add: {
        auto it = merged.find(k);
        merged[k] =
            it == merged.end() ? change.value : addWithoutWrapping(it->second, change.value);
        break;
      }
      case SettingChange::Remove:
        merged.erase(k);
        break;
    }
  }
  std::string text = settingsText(merged);
  auto failed = [&](const std::string& why) {
    // Said once: every later change would fail the same way.
    if (!writeFailureTold_)
      std::fprintf(stderr, "settings: cannot write %s (%s); settings of this run are not stored\n",
                   file.string().c_str(), why.c_str());
    writeFailureTold_ = true;
    return false;
  };
  // The next start would set such a file aside, the consent in it: it is never written.
  if (text.size() > kFileLimit)
    return failed("it would be larger than the " + std::to_string(kFileLimit) +
                  " bytes a settings file may have");
  // A name of this process's own: two games never write into one temporary file.
  static std::atomic<unsigned> serial{0};
  std::filesystem::path temp = dir_ / (std::string(kFileName) + "." + std::to_string(::getpid()) +
                                       "." + std::to_string(++serial) + ".tmp");
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  int error = ok ? 0 : errno;
  if (ok) {
    ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (!ok) error = errno ? errno : ENOSPC;
    if (ok && ::fsync(fd) != 0) ok = false, error = errno;
    if (::close(fd) != 0 && ok) ok = false, error = errno;
  }
  if (ok && std::rename(temp.c_str(), file.c_str()) != 0) ok = false, error = errno;
  if (ok) syncFolder(lock, dir_);
  if (!ok) {
    std::filesystem::remove(temp, ec);
    return failed(std::strerror(error));
  }
  return true;
}

}  // namespace derrick
