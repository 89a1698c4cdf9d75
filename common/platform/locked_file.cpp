#include "common/platform/locked_file.h"

// What every system's LockedFile shares; the opening, locking and I/O are in posix_locked_file.cpp
// and win32_locked_file.cpp.
namespace sorrel::platform {

LockedFile LockedFile::openForReading(const std::string& path, const LockRetry& retry) {
  LockedFile file;
  file.path_ = path;
  file.openLocked(Access::Read, retry);
  return file;
}

LockedFile LockedFile::openForUpdate(const std::string& path, const LockRetry& retry) {
  LockedFile file;
  file.path_ = path;
  file.openLocked(Access::Update, retry);
  return file;
}

LockedFile LockedFile::openForAppend(const std::string& path, const LockRetry& retry) {
  LockedFile file;
  file.path_ = path;
  file.openLocked(Access::Append, retry);
  return file;
}

}  // namespace sorrel::platform
