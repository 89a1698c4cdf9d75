/*
 * Answers system questions for the portable layer: the running executable's path, a path with its
 * links resolved, the current directory, and a pause. Windows returns these paths in UTF-16, at
 * times with the "\\?\" prefix, so each one is stripped and narrowed by withoutLongPrefix before
 * it is handed back.
 */
#include "common/platform/system.h"

#include <windows.h>

#include <thread>

#include "common/platform/win32_paths.h"

namespace sorrel::platform {

namespace {

// "\\?\X:\..." and "X:\..." alike give "X:\...".
std::string withoutLongPrefix(std::wstring path) {
  // Only a drive path behind the prefix is stripped: "\\?\C:\x" loses it, while "\\?\UNC\..."
  // keeps it and is narrowed whole.
  if (path.rfind(L"\\\\?\\", 0) == 0 && path.size() > 6 && path[5] == L':') path.erase(0, 4);
  return win32::narrow(path);
}

}  // namespace

bool executablePath(std::string& path) {
  std::wstring buffer(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  // A length equal to the buffer size means the name was cut short, so it counts as failure.
  if (length == 0 || length >= buffer.size()) return false;
  buffer.resize(length);
  path = withoutLongPrefix(buffer);
  return !path.empty();
}

bool resolvedPath(const std::string& path, std::string& resolved) {
  // The final path of the open directory or file: every link on the way resolved.
  const std::wstring literal = win32::longPath(path);
  if (literal.empty()) return false;
  // Following the leaf makes a link as the last component resolve to its target as well.
  const NativeHandle entry = win32::openForAttributes(literal, true);
  if (!entry.valid()) return false;
  std::wstring buffer(32768, L'\0');
  const DWORD length = GetFinalPathNameByHandleW(win32::handleOf(entry), buffer.data(), static_cast<DWORD>(buffer.size()),
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length >= buffer.size()) return false;
  buffer.resize(length);
  resolved = withoutLongPrefix(buffer);
  return !resolved.empty();
}

// A negative pause is taken as 0.
void sleepMilliseconds(int milliseconds) { Sleep(milliseconds < 0 ? 0 : static_cast<DWORD>(milliseconds)); }

bool currentDirectory(std::string& path) {
  path.clear();
  std::wstring buffer(32768, L'\0');
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
  if (length == 0 || length >= buffer.size()) return false;
  buffer.resize(length);
  path = withoutLongPrefix(buffer);
  // A directory that longPath refuses, such as a UNC path, gives false, with path still holding
  // its text.
  return win32::longPath(path).size() > 0;
}

}  // namespace sorrel::platform
