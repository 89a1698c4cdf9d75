/*
 * Keeps a single download worker per program directory. claim takes the in-process slot and then
 * the lock file; requestStop only clears running; release frees both. busy also probes the lock
 * file without keeping it.
 */
#include "maintenance/logs/download_state.h"

#include "common/files/paths.h"

using sorrel::platform::LockFile;

std::string qevDownloadLockPath() { return qevProgramPath("config/download.lock"); }

bool DownloadState::claim() {
  std::lock_guard lock(mutex_);
  if (taken_) return false;
  // Only a lock held elsewhere refuses the start; any other outcome still takes the slot.
  if (lockFile_.tryTake(qevDownloadLockPath()) == LockFile::Outcome::Held) return false;
  taken_ = true;
  running_ = true;
  return true;
}

void DownloadState::requestStop() {
  std::lock_guard lock(mutex_);
  running_ = false;
}

void DownloadState::release() {
  std::lock_guard lock(mutex_);
  taken_ = false;
  running_ = false;
  lockFile_.release();
}

bool DownloadState::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

bool DownloadState::busy() const {
  std::lock_guard lock(mutex_);
  if (taken_) return true;
  // Asked without keeping it: another process's worker holds it for its run.
  LockFile probe;
  return probe.tryTake(qevDownloadLockPath()) == LockFile::Outcome::Held;
}

DownloadState& qevDownloadState() {
  static DownloadState state;
  return state;
}
