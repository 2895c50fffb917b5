// Reading the game's small text files (layouts, prefabs, play scripts, stored settings)
// the safe way: only a regular file is read, and only up to a size no real file comes near,
// so a link to a device, a FIFO or a runaway file can neither block the game nor fill its
// memory.
//
//   SmallFile f = readSmallFile(path, kLayoutFileLimit);
//   if (f.status != SmallFile::Read) fail(f.error);
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace derrick {

inline constexpr std::size_t kLayoutFileLimit = 16u << 20;  // a layout or a prefab
inline constexpr std::size_t kScriptFileLimit = 16u << 20;  // a play script

struct SmallFile {
  enum Status {
    Read,        // text holds the whole file
    Missing,     // nothing of that name
    Unreadable,  // there, but cannot be opened or read (permissions, I/O): error says why
    NotRegular,  // a directory, device, FIFO or socket (a link is followed)
    TooLarge,    // larger than the limit
  };
  Status status = Missing;
  std::string text;
  std::string error;  // for every status but Read: what is wrong, in a few words
  // Which file was opened (device and inode), to tell whether a name still means it.
  unsigned long long device = 0, inode = 0;
};

SmallFile readSmallFile(const std::filesystem::path& file, std::size_t limit);

}  // namespace derrick
