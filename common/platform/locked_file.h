#pragma once
#include <cstdint>
#include <string>

#include "common/platform/native_handle.h"

// Shared settings and list files, read and rewritten by more than one process.
namespace sorrel::platform {

// Why an open failed, in the terms callers report.
enum class FileError { None, NotFound, BadPath, TooManyOpen, AccessDenied, SharingViolation, Other };

// The lock of a shared file is held by another process: retried this often, this far apart.
struct LockRetry {
  int attempts = 31;
  int pauseMilliseconds = 100;
};

// An open file holding an advisory lock (flock). Readers hold a shared lock, writers an exclusive
// one; the lock goes with the object. The path is resolved with LinkPolicy::FollowAll: a
// settings file may be a link to where the operator keeps it. A file that was replaced while waiting for its lock is opened again, so
// the lock always covers the file that currently has the name.
class LockedFile {
 public:
  LockedFile() = default;

  // Existing file, shared lock.
  static LockedFile openForReading(const std::string& path, const LockRetry& retry);
  // Existing or new file (mode 0644), exclusive lock, for a read-modify-write with replace().
  static LockedFile openForUpdate(const std::string& path, const LockRetry& retry);
  // Existing or new file, exclusive lock, every write appended at the end.
  static LockedFile openForAppend(const std::string& path, const LockRetry& retry);

  bool isOpen() const { return handle_.valid(); }
  FileError error() const { return error_; }
  // Sharing violations met before the open succeeded or gave up.
  int sharingViolations() const { return sharingViolations_; }

  bool size(std::uint64_t& bytes) const;
  // Reads the whole file from its start; false when it is larger than maxBytes or a read fails.
  bool readAll(std::uint64_t maxBytes, std::string& bytes) const;
  bool truncate() const;
  // Writes all bytes with as few writes as the kernel allows (one for a log line).
  bool append(const std::string& bytes) const;
  // Writes bytes to a temporary file beside this one, flushes it to disk and renames it over
  // the name: readers see the old file or the new one, never a part. The lock stays held
  // until the object goes away; waiting writers then find the new file.
  bool replace(const std::string& bytes) const;

 private:
  enum class Access { Read, Update, Append };
  void openLocked(Access access, const LockRetry& retry);
  NativeHandle handle_;
  std::string path_;
  FileError error_ = FileError::None;
  int sharingViolations_ = 0;
};

}  // namespace sorrel::platform
