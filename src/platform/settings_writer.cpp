#include "platform/settings_writer.h"

#include <system_error>

namespace derrick {

SettingsWriter::SettingsWriter(SettingsFile file, std::function<void()> afterWrite)
    : file_(std::move(file)), afterWrite_(std::move(afterWrite)) {}

SettingsWriter::~SettingsWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();  // it writes what waits before it ends
  std::unique_lock<std::mutex> lock(mutex_);
  if (!waiting_.empty() || !failed_.empty()) writeWaiting(lock);  // a last try
}

void SettingsWriter::hand(const std::string& key, SettingChange change) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto it = waiting_.find(key);
  if (it == waiting_.end())
    waiting_.emplace(key, change);
  else
    it->second = combine(it->second, change);
  ++handed_;
#ifndef DERRICK_NO_THREADS
  if (!threaded_ && !thread_.joinable()) {
    try {
      thread_ = std::thread([this] { run(); });
      threaded_ = true;
    } catch (const std::system_error&) {
      // No thread to be had: this writer writes on the caller's thread from now on.
    }
  }
  if (threaded_) {
    wake_.notify_one();
    return;
  }
#endif
  if (!writing_) writeWaiting(lock);
}

bool SettingsWriter::flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (threaded_) {
    const uint64_t target = handed_;
    wake_.notify_one();
    written_.wait(lock, [&] { return done_ >= target && !writing_; });
  }
  // What failed before is tried once more now (what waits, where there is no thread).
  if (!writing_ && (!waiting_.empty() || !failed_.empty())) writeWaiting(lock);
  return lastOk_ && failed_.empty();
}

void SettingsWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || (!waiting_.empty() && !writing_); });
    if (!waiting_.empty() && !writing_) {
      writeWaiting(lock);
      continue;
    }
    if (stopping_) return;
  }
}

void SettingsWriter::writeWaiting(std::unique_lock<std::mutex>& lock) {
  // What failed before goes first; what was handed over since goes over it.
  SettingChanges batch = std::move(failed_);
  failed_.clear();
  for (auto& [key, change] : waiting_) {
    auto it = batch.find(key);
    if (it == batch.end())
      batch.emplace(key, change);
    else
      it->second = combine(it->second, change);
  }
  waiting_.clear();
  const uint64_t upTo = handed_;
  writing_ = true;
  lock.unlock();
  const bool ok = file_.write(batch);
  if (ok && afterWrite_) afterWrite_();
  const bool never = file_.leftAlone();
  lock.lock();
  writing_ = false;
  // A folder that could not take them (a full disk, say) may take them with the next change;
  // a file left alone takes nothing from this run.
  if (!ok && !never) failed_ = std::move(batch);
  lastOk_ = ok;
  done_ = upTo;
  written_.notify_all();
  if (!waiting_.empty()) wake_.notify_one();
}

}  // namespace derrick
