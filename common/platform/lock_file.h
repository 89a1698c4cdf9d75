#pragma once
#include <string>

namespace sorrel::platform {

// An advisory lock on a file that other processes of these programs take too: held from a
// successful tryTake until release or destruction, and dropped by the system when the process
// ends in any way (also when it is killed), so a crashed holder never blocks the next one. The
// file is made when missing and never removed; a link in its place is not followed.
class LockFile {
 public:
  enum class Outcome {
    Taken,   // this object holds the lock now
    Held,    // another holder has it: nothing was waited for
    Failed,  // the file could not be made or opened
  };

  LockFile() = default;
  ~LockFile();
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // Never waits. Taking it again while held by this object answers Taken.
  Outcome tryTake(const std::string& path);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace sorrel::platform
