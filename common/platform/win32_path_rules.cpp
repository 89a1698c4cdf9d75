/*
 * Gives the portable layer its Windows answers about separators, absolute drive paths and their
 * root, the executable suffix, and whether two path texts or a path and a prefix match. Every
 * comparison first widens both sides to UTF-16 with "/" turned into "\", then compares ordinally
 * without case through CompareStringOrdinal.
 */
#include "common/platform/path_rules.h"

#include <windows.h>

#include <string>

#include "common/platform/win32_paths.h"

// Windows paths: a drive letter, ":" and "\" first; "\" and "/" both separate; names compare
// without regard to case, as the file system compares them.
namespace sorrel::platform {

namespace {

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// UTF-16 text with every "/" made "\", so both separators compare alike.
std::wstring comparable(std::string_view path) {
  std::wstring wide = win32::widen(path);
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  return wide;
}

bool equalIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  // Two empty views are equal without a call to CompareStringOrdinal.
  if (a.empty()) return true;
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

}  // namespace

char pathSeparator() { return '\\'; }

bool isPathSeparator(char c) { return c == '\\' || c == '/'; }

bool isAbsolutePath(std::string_view path) {
  // Only "X:\" or "X:/" forms count; "X:", "\dir" and "\\server\share" are not absolute here.
  return path.size() >= 3 && isDriveLetter(path[0]) && path[1] == ':' && isPathSeparator(path[2]);
}

std::string_view pathRoot(std::string_view path) { return isAbsolutePath(path) ? path.substr(0, 3) : std::string_view(); }

std::string_view executableSuffix() { return ".exe"; }

bool samePathText(std::string_view a, std::string_view b) {
  if (a == b) return true;
  return equalIgnoringCase(comparable(a), comparable(b));
}

bool pathIsAtOrBelow(std::string_view path, std::string_view prefix) {
  // Trailing separators are dropped, but never from a root: "C:\dir\\" becomes "C:\dir" while
  // "C:\" stays whole.
  while (prefix.size() > pathRoot(prefix).size() && prefix.size() > 1 && isPathSeparator(prefix.back())) {
    prefix.remove_suffix(1);
  }
  const std::wstring widePath = comparable(path);
  const std::wstring widePrefix = comparable(prefix);
  // A prefix that fails to convert widens to "" and so matches nothing.
  if (widePrefix.empty() || widePath.size() < widePrefix.size()) return false;
  if (!equalIgnoringCase(std::wstring_view(widePath).substr(0, widePrefix.size()), widePrefix)) return false;
  // The match must end at a component boundary: "C:\ab" is not below "C:\a", "C:\a\b" is, and
  // anything on the drive is below "C:\".
  return widePath.size() == widePrefix.size() || widePrefix.back() == L'\\' || widePath[widePrefix.size()] == L'\\';
}

}  // namespace sorrel::platform
