#pragma once
// Path text and entry lookups shared by the win32 files of this layer; not for use outside
// common/platform/.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/platform/entry_status.h"
#include "common/platform/native_handle.h"

namespace sorrel::platform::win32 {

// UTF-8 (with the lossless escapes of text_codec.h) to UTF-16 and back; "" when it does not
// convert.
std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);

// The "\\?\" form of an absolute path ("X:\..."), which the file system takes literally: names
// such as "con.asp", "aux" or "a." reach the entry itself, and paths past MAX_PATH work. Every
// "/" becomes "\" and runs of separators collapse; "" when the path is not absolute, holds a
// NUL, or a component is "." or ".." (a literal path has no room for them).
std::wstring longPath(std::string_view path);

// The components of an absolute path below its root; false for a path longPath refuses.
bool splitBelowRoot(std::string_view path, std::string& root, std::vector<std::string>& components);

// Opens an entry to look at it (attributes only: no other opener is ever refused by it). With
// followLeaf false a reparse point as the last component is opened as itself.
NativeHandle openForAttributes(const std::wstring& longPath, bool followLeaf);

// What an open handle is: a reparse point opened as itself is a File of its own size.
EntryStatus statusOfHandle(HANDLE handle);

// The kind of a missing entry from the error of its lookup.
EntryKind missingKind(DWORD error);

// Every leading directory of an absolute path is a real directory (no reparse point, no "." or
// ".."): Directory when so, ParentNotFound when one is missing or a file, Error otherwise.
EntryKind checkLeadingDirectories(std::string_view path);

inline HANDLE handleOf(const NativeHandle& handle) { return reinterpret_cast<HANDLE>(handle.get()); }
inline NativeHandle owning(HANDLE handle) {
  return NativeHandle(handle == INVALID_HANDLE_VALUE || handle == nullptr ? NativeHandle::kInvalid : reinterpret_cast<std::intptr_t>(handle));
}

// Reparse points (symbolic links, junctions, mounted folders) count as files and are never
// entered.
inline bool isRealDirectory(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// The listing of a directory by FindFirstFileExW, "." and ".." left out, in listing order: each
// is called with every entry. False when it cannot be listed to the end.
template <typename Each>
bool listEntries(const std::wstring& directoryLongPath, Each&& each) {
  std::wstring pattern = directoryLongPath;
  if (pattern.empty() || pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  bool complete = true;
  do {
    const std::wstring_view name(found.cFileName);
    if (name.empty() || name == L"." || name == L"..") continue;
    each(found);
  } while (FindNextFileW(search, &found));
  complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(search);
  return complete;
}

}  // namespace sorrel::platform::win32
