#pragma once
#include <mutex>

#include "common/platform/lock_file.h"

// The one download worker of the program directory. Two indications, both behind one lock:
// - running: what the run checks before each server and file; the stop command clears it;
// - the worker slot: taken by the command that starts a worker and freed only by that worker
//   when it has ended. A stopped worker may still be inside an exchange (until its time-out),
//   so "not running" does not mean "no worker": a start meanwhile is refused as busy, and two
//   starts never make two workers.
// The slot also holds an advisory lock on config/download.lock, beside the data store, so a
// worker of another process (sorrel beside Sorrelmede, two sorrel runs) is refused the same way.
// The system drops that lock when a process ends, killed or not.
class DownloadState {
 public:
  // Takes the worker slot and the lock file and sets running. False (nothing changed) when the
  // slot is taken here or the lock file is held by another process. A lock file that cannot be
  // made (no config folder) does not refuse the start: the run then finds no store either and
  // says so.
  bool claim();
  // Clears running; the worker ends at its next check.
  void requestStop();
  // The worker has ended: frees the slot and the lock file and clears running.
  void release();

  bool running() const;
  // The slot is taken (a worker runs or is ending), here or in another process.
  bool busy() const;

 private:
  mutable std::mutex mutex_;
  bool running_ = false;
  bool taken_ = false;
  sorrel::platform::LockFile lockFile_;
};

// The file whose lock marks a running download: <program directory>config/download.lock.
std::string qevDownloadLockPath();

DownloadState& qevDownloadState();
