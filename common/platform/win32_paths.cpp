/*
 * Turns path text into the literal "\\?\" form the file system is called with, converts text to
 * and from UTF-16 through qevAnsiToWide and qevWideToAnsi, and classifies entries. splitBelowRoot
 * is the one parser: longPath joins its result, and checkLeadingDirectories walks it one prefix at
 * a time, so both refuse the same paths. statusOfHandle and missingKind turn an open handle or a
 * failed lookup's error into an EntryStatus or EntryKind.
 */
#include "common/platform/win32_paths.h"

#include "common/platform/path_rules.h"
#include "common/text/text_codec.h"

namespace sorrel::platform::win32 {

std::wstring widen(std::string_view text) {
  std::u16string wide;
  // Empty input and any conversion result other than 1 both give "", so callers cannot tell them
  // apart.
  if (text.empty() || qevAnsiToWide(std::string(text), wide) != 1) return {};
  return std::wstring(wide.begin(), wide.end());
}

std::string narrow(std::wstring_view text) {
  std::string ansi;
  if (text.empty() || qevWideToAnsi(std::u16string(text.begin(), text.end()), ansi) != 1) return {};
  return ansi;
}

bool splitBelowRoot(std::string_view path, std::string& root, std::vector<std::string>& components) {
  components.clear();
  if (!isAbsolutePath(path) || path.find('\0') != std::string_view::npos) return false;
  // The root is rebuilt from the drive and colon plus "\", so "c:/x" gets the root "c:\".
  root = std::string(path.substr(0, 2)) + '\\';
  std::size_t at = 3;
  while (at < path.size()) {
    std::size_t end = at;
    while (end < path.size() && !isPathSeparator(path[end])) ++end;
    // Empty components from doubled or trailing separators are skipped: "C:\a\\b\" gives a and b.
    if (end > at) {
      const std::string_view component = path.substr(at, end - at);
      if (component == "." || component == "..") return false;
      components.emplace_back(component);
    }
    at = end + 1;
  }
  return true;
}

std::wstring longPath(std::string_view path) {
  std::string root;
  std::vector<std::string> components;
  if (!splitBelowRoot(path, root, components)) return {};
  std::string joined = root;
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (i > 0) joined += '\\';
    joined += components[i];
  }
  const std::wstring wide = widen(joined);
  // A failed conversion gives "" rather than a bare "\\?\" prefix.
  return wide.empty() ? std::wstring() : L"\\\\?\\" + wide;
}

NativeHandle openForAttributes(const std::wstring& longPath, bool followLeaf) {
  // FILE_FLAG_BACKUP_SEMANTICS lets a directory be opened as well as a file.
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLeaf ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  return owning(CreateFileW(longPath.c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, flags,
                            nullptr));
}

EntryStatus statusOfHandle(HANDLE handle) {
  EntryStatus status;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return status;
  status.kind = isRealDirectory(info.dwFileAttributes) ? EntryKind::Directory : EntryKind::File;
  // A directory's size is reported as 0; a file's size joins the two 32-bit halves.
  status.size = status.kind == EntryKind::Directory
                    ? 0
                    : (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  status.device = info.dwVolumeSerialNumber;
  return status;
}

EntryKind missingKind(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return EntryKind::NotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE: return EntryKind::ParentNotFound;
    default: return EntryKind::Error;
  }
}

EntryKind checkLeadingDirectories(std::string_view path) {
  std::string root;
  std::vector<std::string> components;
  if (!splitBelowRoot(path, root, components)) return EntryKind::Error;
  std::string leading = root;
  // Only components before the last are checked: for "C:\a\b\f" that is "C:\a" and then "C:\a\b",
  // and the leaf itself may be missing.
  for (std::size_t i = 0; i + 1 < components.size(); ++i) {
    if (i > 0) leading += '\\';
    leading += components[i];
    const DWORD attributes = GetFileAttributesW(longPath(leading).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      const EntryKind kind = missingKind(GetLastError());
      // A missing leading directory means the path's parent is missing, whatever error the lookup
      // gave.
      return kind == EntryKind::NotFound ? EntryKind::ParentNotFound : kind;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return EntryKind::Error;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return EntryKind::ParentNotFound;
  }
  return EntryKind::Directory;
}

}  // namespace sorrel::platform::win32
