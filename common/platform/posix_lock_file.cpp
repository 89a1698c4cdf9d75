#include "common/platform/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace sorrel::platform {

LockFile::~LockFile() { release(); }

LockFile::Outcome LockFile::tryTake(const std::string& path) {
  if (fd_ >= 0) return Outcome::Taken;
  if (path.empty()) return Outcome::Failed;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return Outcome::Failed;
  // flock locks belong to the open file description: a second open in this process is a second
  // holder, as another process would be.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return held ? Outcome::Held : Outcome::Failed;
  }
  fd_ = fd;
  return Outcome::Taken;
}

void LockFile::release() {
  if (fd_ < 0) return;
  flock(fd_, LOCK_UN);
  close(fd_);
  fd_ = -1;
}

}  // namespace sorrel::platform
