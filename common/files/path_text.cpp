/*
 * Splits and rebuilds paths as pure text by scanning for the platform's separator characters. The
 * parent and last-component helpers share one backward scan for the last separator. The components
 * helper yields the pieces that the join helpers put back together level by level.
 */
#include "common/files/path_text.h"

#include "common/platform/path_rules.h"

using sorrel::platform::isPathSeparator;

namespace {

// Scans from the end, so the first hit is the last separator; an empty path or one without
// separators gives npos.
std::size_t lastSeparator(std::string_view path) {
  for (std::size_t i = path.size(); i-- > 0;) {
    if (isPathSeparator(path[i])) return i;
  }
  return std::string_view::npos;
}

}  // namespace

std::string qevJoinPath(std::string_view directory, std::string_view name) {
  std::string joined(directory);
  if (!joined.empty() && !isPathSeparator(joined.back())) joined += sorrel::platform::pathSeparator();
  joined.append(name);
  return joined;
}

std::string qevParentPath(std::string_view path) {
  const std::string_view root = sorrel::platform::pathRoot(path);
  const std::size_t separator = lastSeparator(path);
  if (separator == std::string_view::npos) return {};
  // The last separator lies inside the root, as in "/a" where separator 0 is below root size 1, so
  // the root itself is the parent rather than "".
  if (separator < root.size()) return std::string(root);
  return std::string(path.substr(0, separator));
}

std::string qevLastComponent(std::string_view path) {
  const std::size_t separator = lastSeparator(path);
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::vector<std::string> qevPathComponents(std::string_view path) {
  std::vector<std::string> components;
  std::size_t start = 0;
  // Letting i reach size() treats the end like a separator, so a trailing component is flushed; i
  // > start drops empty pieces, e.g. "/a//b/" gives {a, b}.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !isPathSeparator(path[i])) continue;
    if (i > start) components.emplace_back(path.substr(start, i - start));
    start = i + 1;
  }
  return components;
}

bool qevHasDotComponent(const std::vector<std::string>& components) {
  for (const std::string& component : components) {
    if (component == "." || component == "..") return true;
  }
  return false;
}

std::string qevJoinComponents(std::string_view root, const std::vector<std::string>& components, std::size_t count) {
  std::string path(root);
  for (std::size_t i = 0; i < count && i < components.size(); ++i) path = qevJoinPath(path, components[i]);
  return path;
}
