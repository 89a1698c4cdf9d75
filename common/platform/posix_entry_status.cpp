/*
 * Classifies the entry at an absolute path under a link policy and tells a missing entry from a
 * missing parent directory. Paths that are not absolute or that hold NUL get a default status.
 * When links may be followed and the path is short enough, one fstatat does the work; otherwise
 * posix::resolveParent walks the directories, and fstatat looks at the leaf through the parent
 * descriptor.
 */
#include "common/platform/entry_status.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "common/platform/posix_resolver.h"

namespace sorrel::platform {

namespace {

using posix::missingKind;
using posix::statusOf;

// The common case in one call; the parent is only looked at when the entry is missing, to tell
// a missing entry from a missing directory on its way.
EntryStatus statusInOneCall(const std::string& path, LinkPolicy policy) {
  struct stat info {};
  if (fstatat(AT_FDCWD, path.c_str(), &info, posix::leafStatFlags(policy)) == 0) return statusOf(info);
  EntryStatus status;
  status.kind = missingKind(errno);
  if (status.kind != EntryKind::NotFound) return status;
  const std::size_t slash = path.rfind('/');
  // A slash at index 0 keeps "/" as the parent; for "/a/b", rfind gives 2 and the parent is "/a".
  const std::string parent = path.substr(0, slash == 0 ? 1 : slash);
  if (stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) status.kind = EntryKind::ParentNotFound;
  return status;
}

}  // namespace

EntryStatus status(const std::string& path, LinkPolicy policy) {
  EntryStatus status;
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return status;
  // Trailing slashes are trimmed for the one-call route; an all-slash path such as "/" gives npos
  // and takes the resolver route.
  const std::size_t last = path.find_last_not_of('/');
  if (policy != LinkPolicy::FollowNone && last != std::string::npos && path.size() < PATH_MAX - 1) {
    return statusInOneCall(path.substr(0, last + 1), policy);
  }
  posix::ParentAndLeaf parent = posix::resolveParent(path, policy);
  if (!parent.ok()) {
    const bool missing = parent.errorNumber == ENOENT || parent.errorNumber == ENOTDIR;
    status.kind = missing ? EntryKind::ParentNotFound : EntryKind::Error;
    return status;
  }
  struct stat info {};
  if (fstatat(parent.fd(), parent.leaf.c_str(), &info, posix::leafStatFlags(policy)) != 0) {
    status.kind = missingKind(errno);
    return status;
  }
  return statusOf(info);
}

}  // namespace sorrel::platform
