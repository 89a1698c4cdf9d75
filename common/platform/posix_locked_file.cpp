#include "common/platform/locked_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/platform/posix_file_io.h"
#include "common/platform/posix_resolver.h"
#include "common/platform/system.h"

namespace sorrel::platform {

namespace {

using posix::fdOf;

FileError errorOf(int errorNumber) {
  switch (errorNumber) {
    case ENOENT: return FileError::NotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return FileError::BadPath;
    case EMFILE:
    case ENFILE: return FileError::TooManyOpen;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return FileError::AccessDenied;
    default: return FileError::Other;
  }
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True while fd still is the file that the path names (it was not replaced meanwhile).
bool stillNamed(int fd, const std::string& path) {
  int errorNumber = 0;
  const NativeHandle current = posix::openEntry(path, O_PATH, LinkPolicy::FollowAll, 0, errorNumber);
  struct stat opened {};
  struct stat named {};
  return current.valid() && fstat(fd, &opened) == 0 && fstat(fdOf(current), &named) == 0 &&
         sameFile(opened, named);
}

}  // namespace

// Opens and locks, retrying while the lock is held; opens again when the file was replaced
// while this process waited, so that the lock is on the file that has the name.
void LockedFile::openLocked(Access access, const LockRetry& retry) {
  // Read access is all the lock and the read of an update need: the new content goes to a new
  // file, so a read-only file can be replaced as well.
  const int openFlags = access == Access::Read     ? O_RDONLY
                        : access == Access::Update ? O_RDONLY | O_CREAT
                                                   : O_WRONLY | O_CREAT | O_APPEND;
  const int lockKind = access == Access::Read ? LOCK_SH : LOCK_EX;
  for (int attempt = 1; attempt <= retry.attempts; ++attempt) {
    int errorNumber = 0;
    NativeHandle file = posix::openEntry(path_, openFlags, LinkPolicy::FollowAll, 0644, errorNumber);
    if (!file.valid()) {
      error_ = errorOf(errorNumber);
      return;
    }
    struct stat info {};
    if (fstat(fdOf(file), &info) != 0 || S_ISDIR(info.st_mode)) {
      error_ = FileError::AccessDenied;
      return;
    }
    if (flock(fdOf(file), lockKind | LOCK_NB) == 0) {
      if (stillNamed(fdOf(file), path_)) {
        handle_ = std::move(file);
        return;
      }
      continue;  // replaced while waiting: take the new file
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      error_ = FileError::Other;
      return;
    }
    ++sharingViolations_;
    if (attempt < retry.attempts) sleepMilliseconds(retry.pauseMilliseconds);
  }
  error_ = FileError::SharingViolation;
}

bool LockedFile::size(std::uint64_t& bytes) const {
  struct stat info {};
  if (!isOpen() || fstat(fdOf(handle_), &info) != 0) return false;
  bytes = static_cast<std::uint64_t>(info.st_size);
  return true;
}

bool LockedFile::readAll(std::uint64_t maxBytes, std::string& bytes) const {
  bytes.clear();
  std::uint64_t length = 0;
  if (!size(length) || length > maxBytes) return false;
  bytes.resize(static_cast<std::size_t>(length));
  std::uint64_t done = 0;
  if (lseek(fdOf(handle_), 0, SEEK_SET) != 0 || !posix::readFully(fdOf(handle_), bytes.data(), length, done)) {
    bytes.clear();
    return false;
  }
  bytes.resize(static_cast<std::size_t>(done));  // a file that shrank meanwhile
  return true;
}

bool LockedFile::truncate() const { return isOpen() && ftruncate(fdOf(handle_), 0) == 0; }

bool LockedFile::append(const std::string& bytes) const {
  return isOpen() && posix::writeFully(fdOf(handle_), bytes.data(), bytes.size());
}

bool LockedFile::replace(const std::string& bytes) const {
  if (!isOpen()) return false;
  const posix::ParentAndLeaf parent = posix::resolveParent(path_, LinkPolicy::FollowAll);
  struct stat current {};
  if (!parent.ok() || fstat(fdOf(handle_), &current) != 0) return false;
  return posix::writeAndRenameOver(parent, bytes, current.st_mode & 07777, &current);
}

}  // namespace sorrel::platform
