#include "common/platform/locked_file.h"

#include "common/platform/system.h"
#include "common/platform/win32_file_io.h"
#include "common/platform/win32_paths.h"

// Windows locks a shared file by its share mode: a reader lets others read but not write, a
// writer lets nobody in. An open refused by another holder's share mode is the sharing violation
// that is waited out.
namespace sorrel::platform {

namespace {

FileError errorOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return FileError::NotFound;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return FileError::BadPath;
    case ERROR_TOO_MANY_OPEN_FILES: return FileError::TooManyOpen;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return FileError::AccessDenied;
    default: return FileError::Other;
  }
}

HANDLE openOnce(const std::wstring& literal, bool forReading) {
  const DWORD access = forReading ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  const DWORD share = forReading ? FILE_SHARE_READ : 0;
  const DWORD creation = forReading ? OPEN_EXISTING : OPEN_ALWAYS;
  return CreateFileW(literal.c_str(), access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

void LockedFile::openLocked(Access access, const LockRetry& retry) {
  const std::wstring literal = win32::longPath(path_);
  if (literal.empty()) {
    error_ = FileError::BadPath;
    return;
  }
  bool clearedReadOnly = false;
  for (int attempt = 1; attempt <= retry.attempts; ++attempt) {
    HANDLE file = openOnce(literal, access == Access::Read);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = win32::owning(file);
      BY_HANDLE_FILE_INFORMATION info{};
      if (!GetFileInformationByHandle(file, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        handle_.reset();
        error_ = FileError::AccessDenied;
      }
      return;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED && access != Access::Read && !clearedReadOnly) {
      // A read-only file is made writable once, so that a list file can be replaced.
      const DWORD attributes = GetFileAttributesW(literal.c_str());
      clearedReadOnly = true;
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
          (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && SetFileAttributesW(literal.c_str(), FILE_ATTRIBUTE_ARCHIVE)) {
        --attempt;
        continue;
      }
    }
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) {
      error_ = errorOf(error);
      return;
    }
    ++sharingViolations_;
    if (attempt < retry.attempts) sleepMilliseconds(retry.pauseMilliseconds);
  }
  error_ = FileError::SharingViolation;
}

bool LockedFile::size(std::uint64_t& bytes) const {
  LARGE_INTEGER length{};
  if (!isOpen() || !GetFileSizeEx(win32::handleOf(handle_), &length)) return false;
  bytes = static_cast<std::uint64_t>(length.QuadPart);
  return true;
}

bool LockedFile::readAll(std::uint64_t maxBytes, std::string& bytes) const {
  bytes.clear();
  std::uint64_t length = 0;
  if (!size(length) || length > maxBytes) return false;
  bytes.resize(static_cast<std::size_t>(length));
  std::uint64_t done = 0;
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(win32::handleOf(handle_), start, nullptr, FILE_BEGIN) ||
      !win32::readFully(win32::handleOf(handle_), bytes.data(), length, done)) {
    bytes.clear();
    return false;
  }
  bytes.resize(static_cast<std::size_t>(done));
  return true;
}

bool LockedFile::truncate() const {
  if (!isOpen()) return false;
  LARGE_INTEGER start{};
  return SetFilePointerEx(win32::handleOf(handle_), start, nullptr, FILE_BEGIN) &&
         SetEndOfFile(win32::handleOf(handle_));
}

bool LockedFile::append(const std::string& bytes) const {
  // Nobody else can write while the file is held, so the end found here stays the end.
  LARGE_INTEGER none{};
  return isOpen() && SetFilePointerEx(win32::handleOf(handle_), none, nullptr, FILE_END) &&
         win32::writeFully(win32::handleOf(handle_), bytes.data(), bytes.size());
}

bool LockedFile::replace(const std::string& bytes) const {
  if (!isOpen()) return false;
  // The file is held without sharing, so no reader sees it while it is rewritten; it cannot be
  // renamed over while held, so it is rewritten in place and flushed.
  LARGE_INTEGER start{};
  HANDLE file = win32::handleOf(handle_);
  return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && win32::writeFully(file, bytes.data(), bytes.size()) &&
         SetEndOfFile(file) && FlushFileBuffers(file);
}

}  // namespace sorrel::platform
