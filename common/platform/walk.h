#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Depth-first walk of a directory tree by directory descriptors.
namespace sorrel::platform {

// One entry of a listing, as the directory listing gives it: its name and its kind, with no
// further look at the entry. Symbolic links are never followed: a link is reported as a file.
// Everything here is valid only during the call that hands the entry over.
struct WalkEntry {
  bool isDirectory = false;
  std::string_view name;
  // Full path of the entry: the root path, "/" and the names below it (null in a WalkListed
  // listing).
  const std::string* path = nullptr;

  // Where entrySize finds the size; filled by the walk, not for callers.
  std::intptr_t directory = -1;
  bool sizeListed = false;
  std::uint64_t listedSize = 0;
};

// Size of the entry itself (a link's own size); 0 for directories, and for an entry that
// vanished since it was listed. Ask it only for the entries that need it, during the call that
// handed the entry over: where the listing carries sizes it costs nothing, elsewhere it costs
// one look at the entry (relative to its open directory, never following a link).
std::uint64_t entrySize(const WalkEntry& entry);

// Called for every entry in listing order; a directory is reported before its contents.
// Answer true to walk into a directory (ignored for files).
using WalkVisitor = std::function<bool(const WalkEntry&)>;

// Called with the path of a directory below the root that could not be opened or listed, or
// could not be got back to after one of its subdirectories (the rest of the tree is left then).
// On Windows also with a directory (the root too) that holds a name without a UTF-8 form (a lone
// surrogate): that entry is left out, the rest of the directory is walked.
using WalkSkipped = std::function<void(const std::string& path)>;

// Called once a directory (the root included) has been read whole, before the first of its
// entries is visited, with the directory's path and its entries in listing order (their path is
// null here; entrySize works on them). For rules that need all names of one directory at once,
// without a second read.
using WalkListed = std::function<void(const std::string& directory, const std::vector<WalkEntry>& entries)>;

// Walks the tree below root (an absolute path, taken literally; the root itself is opened with
// LinkPolicy::FollowAll, everything below it with FollowNone). Each directory is read whole
// before its subdirectories are entered, one directory descriptor is open at a time, and the
// walk is not recursive, so trees thousands of levels deep with paths longer than PATH_MAX work.
// Memory grows with the names of the directories on the way down, not with the tree. The kind
// comes from the listing; an entry is looked at on its own only where the file system's listing
// does not tell its kind, and when the caller asks its size.
// A subdirectory that cannot be opened or listed is skipped and handed to skipped (when given).
// False when root itself cannot be opened or listed. On Windows (paths "X:\...", taken through
// "\\?\") a reparse point is a file and is never entered, every directory on the way down is
// held open so it cannot be replaced meanwhile, and the hidden and system attributes of every
// listed entry (a reparse point's excepted) are cleared.
bool walkTree(const std::string& root, const WalkVisitor& visit, const WalkSkipped& skipped = {},
              const WalkListed& listed = {});

}  // namespace sorrel::platform
