#pragma once
#include <cstdint>
#include <string>

#include "common/platform/link_policy.h"

// The one query of what is at a path.
namespace sorrel::platform {

enum class EntryKind {
  File,            // anything but a directory: a regular file, a link not followed, a device...
  Directory,
  NotFound,        // the entry is missing, its parent directory exists
  ParentNotFound,  // a leading component is missing or not a directory
  Error,           // it cannot be looked at (no permission, a link refused, a bad path)
};

struct EntryStatus {
  EntryKind kind = EntryKind::Error;
  std::uint64_t size = 0;    // of a file (a link's own size); 0 for a directory
  std::uint64_t device = 0;  // the file system that holds the entry
  bool exists() const { return kind == EntryKind::File || kind == EntryKind::Directory; }
};

// What an absolute path names under the link policy. Paths of any length work: one past
// PATH_MAX is resolved piece by piece relative to directory descriptors. A path that is not
// absolute is an Error.
EntryStatus status(const std::string& path, LinkPolicy policy);

}  // namespace sorrel::platform
