/*
 * Short-path checks and directory creation built on platform status calls and the text helpers.
 * The three existence checks share the same length bounds and differ only in link policy and in
 * the kind they test. A directory chain is rebuilt from its root downwards, one component at a
 * time, and program-relative paths start from the executable directory.
 */
#include "common/files/paths.h"

#include <vector>

#include "common/files/exe_dir.h"
#include "common/files/path_text.h"
#include "common/platform/entry_status.h"
#include "common/platform/files.h"
#include "common/platform/path_rules.h"
#include "common/platform/system.h"

using sorrel::platform::EntryKind;
using sorrel::platform::LinkPolicy;
using sorrel::platform::status;

// Every run of separators becomes one (the two passes of "replace // by /" and then some: any
// run of separators names the same directory).
std::string qevCollapseSeparators(std::string path) {
  std::string collapsed;
  collapsed.reserve(path.size());
  for (const char c : path) {
    // A separator is dropped only when the last kept character is also one, so "a//b//" becomes
    // "a/b/" and a single trailing separator survives.
    if (sorrel::platform::isPathSeparator(c) && !collapsed.empty() && sorrel::platform::isPathSeparator(collapsed.back())) {
      continue;
    }
    collapsed += c;
  }
  return collapsed;
}

std::string qevProgramPath(const std::string& relative) {
  std::string dir;
  if (qevGetExeDir(dir) != 1) return {};
  return qevCollapseSeparators(qevJoinPath(dir, relative));
}

std::string qevExecutableFileName(const std::string& program) {
  return program + std::string(sorrel::platform::executableSuffix());
}

bool qevAbsolutePath(const std::string& path, std::string& absolute) {
  if (sorrel::platform::isAbsolutePath(path)) {
    absolute = path;
    return true;
  }
  std::string current;
  if (!sorrel::platform::currentDirectory(current)) return false;
  absolute = qevJoinPath(current, path);
  return true;
}

int qevPathExists(const std::string& path) {
  if (path.size() <= 3 || path.size() >= 260) return 0;
  return status(path, LinkPolicy::FollowOnTheWay).exists() ? 1 : 0;
}

int qevDirectoryExists(const std::string& path) {
  if (path.size() <= 3 || path.size() >= 260) return 0;
  return status(path, LinkPolicy::FollowOnTheWay).kind == EntryKind::Directory ? 1 : 0;
}

int qevResolvesToDirectory(const std::string& path) {
  if (path.size() <= 3 || path.size() >= 260) return 0;
  return status(path, LinkPolicy::FollowAll).kind == EntryKind::Directory ? 1 : 0;
}

int qevCreateDirectoryChain(const std::string& path) {
  // Unlike the existence checks, 3 and 260 bytes are accepted here; relative paths are refused
  // because the chain is rebuilt from the root.
  if (path.size() < 3 || path.size() > 260 || !sorrel::platform::isAbsolutePath(path)) return 0;
  const std::string_view root = sorrel::platform::pathRoot(path);
  // "/srv/a/b" gives {srv, a, b}, visited as "/srv", "/srv/a", "/srv/a/b".
  const std::vector<std::string> levels = qevPathComponents(std::string_view(path).substr(root.size()));
  std::string current(root);
  for (const std::string& level : levels) {
    current = qevJoinPath(current, level);
    // An existing level is skipped without checking its kind; the first level that cannot be made
    // ends the call with 0, and the levels made before it remain.
    if (status(current, LinkPolicy::FollowOnTheWay).exists()) continue;
    if (!sorrel::platform::makeDirectoryIfMissing(current)) return 0;
    sorrel::platform::sleepMilliseconds(10);  // let the file system settle before the next level
  }
  // A bare root yields no components and answers 0 even though it exists.
  return levels.empty() ? 0 : 1;
}
