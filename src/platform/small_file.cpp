/*
 * Opens a file by path, refuses one that is not regular or is over the limit, and returns the rest
 * as text with a status. Type and size are checked on the open descriptor rather than on the path,
 * so the file that was checked is the one read, even if its name passes to another meanwhile.
 * Failures come back as a status and a short reason that reads on after the file's name.
 */
#include "platform/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace derrick {

namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

SmallFile failed(SmallFile::Status status, std::string error) {
  SmallFile f;
  f.status = status;
  f.error = std::move(error);
  return f;
}

}  // namespace

SmallFile readSmallFile(const std::filesystem::path& file, std::size_t limit) {
  // Non-blocking, so that opening a FIFO does not wait for a writer that never comes.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    int e = errno;
    // A link whose target is gone ends here too, since open follows links.
    if (e == ENOENT) return failed(SmallFile::Missing, "does not exist");
    return failed(SmallFile::Unreadable, std::string("cannot be opened: ") + std::strerror(e));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // close may overwrite errno, so it is copied first.
    int e = errno;
    ::close(fd);
    return failed(SmallFile::Unreadable, std::string("cannot be read: ") + std::strerror(e));
  }
  // Adds which file was opened, known only once fstat has succeeded; Unreadable results keep 0 for
  // both.
  auto identified = [&](SmallFile f) {
    f.device = static_cast<unsigned long long>(st.st_dev);
    f.inode = static_cast<unsigned long long>(st.st_ino);
    return f;
  };
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return identified(failed(SmallFile::NotRegular, std::string("is ") + kindOf(st.st_mode)));
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    ::close(fd);
    return identified(
        failed(SmallFile::TooLarge, "is larger than " + std::to_string(limit) + " bytes"));
  }
  SmallFile f = identified({});
  f.status = SmallFile::Read;
  // Read up to one byte past the limit: a file that grows while it is read is caught too.
  f.text.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t have = 0;
  for (;;) {
    // A full buffer of limit + 1 bytes proves the file too large. A smaller one grows: a file
    // reported as 0 bytes starts with 1, then gets 4098 if the limit allows.
    if (have == f.text.size()) {
      if (f.text.size() > limit) break;
      f.text.resize(std::min(limit + 1, f.text.size() * 2 + 4096));
    }
    ssize_t n = ::read(fd, f.text.data() + have, f.text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int e = errno;
      ::close(fd);
      return failed(SmallFile::Unreadable, std::string("cannot be read: ") + std::strerror(e));
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (have > limit)
    return identified(
        failed(SmallFile::TooLarge, "is larger than " + std::to_string(limit) + " bytes"));
  f.text.resize(have);
  return f;
}

}  // namespace derrick
