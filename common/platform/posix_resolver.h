#pragma once
// The one path resolver of the posix files of this layer; not for use outside common/platform/.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "common/platform/entry_status.h"
#include "common/platform/native_handle.h"

namespace sorrel::platform::posix {

inline int fdOf(const NativeHandle& handle) { return static_cast<int>(handle.get()); }

// A directory is opened either as a place to look names up in (no read permission needed) or
// to read its listing.
enum class DirectoryUse { Lookup, Listing };

// Opens the directory that an absolute path names, under the policy; on failure the handle is
// not valid and errorNumber holds the errno of the step that failed. A path shorter than
// PATH_MAX that may follow links is opened in one call; anything else component by component,
// so paths of any length work.
NativeHandle openDirectory(const std::string& path, LinkPolicy policy, DirectoryUse use, int& errorNumber);

// The same below an open directory: relative holds names separated by "/".
NativeHandle openDirectoryBelow(int base, std::string_view relative, LinkPolicy policy, DirectoryUse use,
                                int& errorNumber);

// One name below an open directory, never following a link (".." included, for a walk back up).
NativeHandle openSubdirectory(int base, const char* name, DirectoryUse use);

// The directory that holds the last component of an absolute path, and that component ("."
// for the root itself). The leading directories are resolved under the policy (FollowOnTheWay
// follows them, as FollowAll does); the caller applies the policy to the leaf through
// leafStatFlags and leafOpenFlags.
struct ParentAndLeaf {
  NativeHandle directory;
  std::string leaf;
  int errorNumber = 0;
  bool ok() const { return directory.valid(); }
  int fd() const { return fdOf(directory); }
};
ParentAndLeaf resolveParent(const std::string& path, LinkPolicy policy);

// AT_SYMLINK_NOFOLLOW unless the policy follows the last component.
int leafStatFlags(LinkPolicy policy);
// O_NOFOLLOW unless the policy follows the last component.
int leafOpenFlags(LinkPolicy policy);

// Opens the entry at an absolute path with open(2) flags (O_CLOEXEC added) under the policy.
NativeHandle openEntry(const std::string& path, int flags, LinkPolicy policy, mode_t mode, int& errorNumber);

// An entry's status from what fstatat or fstat told.
EntryStatus statusOf(const struct stat& info);

// The kind of a missing entry from the errno of its lookup.
EntryKind missingKind(int errorNumber);

}  // namespace sorrel::platform::posix
