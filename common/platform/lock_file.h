#pragma once
#include <string>

#include "common/platform/native_handle.h"

namespace sorrel::platform {

// An advisory lock on a file that other processes of these programs take too: held from a
// successful tryTake until release or destruction, and dropped by the system when the process
// ends in any way (also when it is killed), so a crashed holder never blocks the next one. The
// file is made when missing and never removed; a link in its place is refused
// (LinkPolicy::FollowOnTheWay).
class LockFile {
 public:
  enum class Outcome {
    Taken,   // this object holds the lock now
    Held,    // another holder has it: nothing was waited for
    Failed,  // the file could not be made or opened
  };

  LockFile() = default;

  // Never waits. Taking it again while held by this object answers Taken.
  Outcome tryTake(const std::string& path);
  void release();
  bool held() const { return handle_.valid(); }

 private:
  NativeHandle handle_;
};

}  // namespace sorrel::platform
