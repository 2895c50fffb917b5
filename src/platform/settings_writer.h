// Writes a folder's settings off the frame thread. A change is handed over at once (the
// frame never waits on the disk) and a thread of the writer's own writes it, with whatever
// else was handed over meanwhile, in one atomic write under the folder's lock. The writer
// writes what it holds before it goes (flush(), or its end): a game closed a moment after a
// change still stores it. Where no thread can start (a browser's single thread), a change
// is written as it is handed over, the same way.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/settings_file.h"

namespace derrick {

class SettingsWriter {
 public:
  // file: the folder's file, already read. afterWrite runs after each successful write, on
  // the thread that wrote.
  SettingsWriter(SettingsFile file, std::function<void()> afterWrite);
  ~SettingsWriter();  // writes what it still holds, then stops
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  // Never waits on the disk where the writer has its thread.
  void hand(const std::string& key, SettingChange change);
  // Waits until everything handed over so far is written; false when some of it could not
  // be stored (said once on standard error by the file).
  bool flush();

 private:
  void run();
  // Writes what waits (and what failed before); called with the lock held, which it lets go
  // while the disk works.
  void writeWaiting(std::unique_lock<std::mutex>& lock);

  SettingsFile file_;
  std::function<void()> afterWrite_;
  std::mutex mutex_;
  std::condition_variable wake_, written_;
  SettingChanges waiting_;          // handed over, not yet written
  SettingChanges failed_;           // a write that failed: tried again with the next one
  uint64_t handed_ = 0, done_ = 0;  // changes handed over, and of them written or tried
  bool writing_ = false, stopping_ = false, lastOk_ = true;
  bool threaded_ = false;
  std::thread thread_;
};

}  // namespace derrick
