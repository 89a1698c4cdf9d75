/*
 * Path text rules for POSIX: "/" as the only separator and the root, no executable suffix, and
 * exact byte comparison.
 */
#include "common/platform/path_rules.h"

namespace sorrel::platform {

char pathSeparator() { return '/'; }

bool isPathSeparator(char c) { return c == '/'; }

bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string_view pathRoot(std::string_view path) { return isAbsolutePath(path) ? path.substr(0, 1) : std::string_view(); }

std::string_view executableSuffix() { return {}; }

bool samePathText(std::string_view a, std::string_view b) { return a == b; }

bool pathIsAtOrBelow(std::string_view path, std::string_view prefix) {
  while (prefix.size() > 1 && prefix.back() == '/') prefix.remove_suffix(1);
  if (path.substr(0, prefix.size()) != prefix) return false;
  // The match must end on a component boundary: "/a/bc" is not below "/a/b", but "/a/b" and
  // "/a/b/c" are. Trailing slashes of the prefix are dropped first, except for "/" itself.
  return path.size() == prefix.size() || prefix == "/" || path[prefix.size()] == '/';
}

}  // namespace sorrel::platform
