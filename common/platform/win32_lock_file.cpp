#include "common/platform/lock_file.h"

#include "common/platform/win32_paths.h"

namespace sorrel::platform {

LockFile::Outcome LockFile::tryTake(const std::string& path) {
  if (held()) return Outcome::Taken;
  const std::wstring literal = win32::longPath(path);
  if (literal.empty()) return Outcome::Failed;
  // A reparse point in the file's place is opened as itself and refused.
  NativeHandle file = win32::owning(CreateFileW(literal.c_str(), GENERIC_READ | GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid()) return Outcome::Failed;
  if (win32::statusOfHandle(win32::handleOf(file)).kind != EntryKind::File ||
      (GetFileAttributesW(literal.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return Outcome::Failed;
  }
  // A byte-range lock belongs to the handle: a second open in this process is a second holder,
  // as another process would be, and the system drops it when the process ends.
  OVERLAPPED start{};
  if (!LockFileEx(win32::handleOf(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
    return GetLastError() == ERROR_LOCK_VIOLATION ? Outcome::Held : Outcome::Failed;
  }
  handle_ = std::move(file);
  return Outcome::Taken;
}

void LockFile::release() { handle_.reset(); }  // closing the handle drops the lock

}  // namespace sorrel::platform
