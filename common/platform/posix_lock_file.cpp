#include "common/platform/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "common/platform/posix_resolver.h"

namespace sorrel::platform {

LockFile::Outcome LockFile::tryTake(const std::string& path) {
  if (held()) return Outcome::Taken;
  if (path.empty()) return Outcome::Failed;
  int errorNumber = 0;
  NativeHandle file = posix::openEntry(path, O_RDWR | O_CREAT, LinkPolicy::FollowOnTheWay, 0644, errorNumber);
  if (!file.valid()) return Outcome::Failed;
  // flock locks belong to the open file description: a second open in this process is a second
  // holder, as another process would be.
  if (flock(posix::fdOf(file), LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK ? Outcome::Held : Outcome::Failed;
  handle_ = std::move(file);
  return Outcome::Taken;
}

void LockFile::release() { handle_.reset(); }  // closing drops the lock

}  // namespace sorrel::platform
