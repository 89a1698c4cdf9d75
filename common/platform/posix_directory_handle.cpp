/*
 * The POSIX DirectoryHandle holds a descriptor from the resolver, and each operation is an *at
 * call relative to that descriptor. Every name is first checked to be one plain component, so
 * nothing can step out of the directory. path_ stays empty here because names are never looked up
 * by path.
 */
#include "common/platform/directory_handle.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/platform/posix_listing.h"
#include "common/platform/posix_resolver.h"

namespace sorrel::platform {

namespace {

using posix::DirectoryUse;
using posix::fdOf;

// One name inside a directory: not empty, no "/", not "." or "..".
bool isPlainName(const std::string& name) {
  // A NUL is refused because c_str() would cut the name there and reach a different entry.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

DirectoryHandle DirectoryHandle::open(const std::string& path) {
  int errorNumber = 0;
  // A failed open yields a handle that is not valid; why it failed is not kept.
  return DirectoryHandle(posix::openDirectory(path, LinkPolicy::FollowNone, DirectoryUse::Lookup, errorNumber));
}

std::uint64_t DirectoryHandle::device() const {
  struct stat info {};
  if (!valid() || fstat(fdOf(handle_), &info) != 0) return 0;
  return static_cast<std::uint64_t>(info.st_dev);
}

bool DirectoryHandle::list(std::vector<Entry>& entries) const {
  entries.clear();
  if (!valid()) return false;
  return posix::listEntries(fdOf(handle_), [&](const dirent& item, int listingFd) {
    struct stat info {};
    Entry entry;
    entry.name = item.d_name;
    // AT_SYMLINK_NOFOLLOW reports a link as itself; any stat failure other than ENOENT still keeps
    // the entry, with kind Error and device 0.
    if (fstatat(listingFd, item.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      const EntryStatus status = posix::statusOf(info);
      entry.kind = status.kind;
      entry.device = status.device;
    } else if (errno == ENOENT) {
      // Returning from the lambda skips only this entry; the listing goes on.
      return;  // gone since the listing was read
    }
    entries.push_back(std::move(entry));
  });
}

EntryStatus DirectoryHandle::look(const std::string& name) const {
  EntryStatus status;
  if (!valid() || !isPlainName(name)) return status;
  struct stat info {};
  if (fstatat(fdOf(handle_), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return posix::statusOf(info);
  // Any other failure, such as no permission, leaves the kind Error.
  if (errno == ENOENT) status.kind = EntryKind::NotFound;
  return status;
}

DirectoryHandle::MoveResult DirectoryHandle::moveNoReplace(const std::string& name, const DirectoryHandle& target,
                                                           const std::string& toName) const {
  if (!valid() || !target.valid() || !isPlainName(name) || !isPlainName(toName)) return MoveResult::Failed;
  if (renameat2(fdOf(handle_), name.c_str(), fdOf(target.handle_), toName.c_str(), RENAME_NOREPLACE) == 0) {
    return MoveResult::Moved;
  }
  // Only EEXIST means the target name is taken; every other failure, including a move across file
  // systems, is Failed.
  return errno == EEXIST ? MoveResult::TargetExists : MoveResult::Failed;
}

DirectoryHandle DirectoryHandle::openOrMakeSubdirectory(const std::string& name, SubdirectoryState& state) const {
  state = SubdirectoryState::NotCreated;
  if (!valid() || !isPlainName(name)) return {};
  state = SubdirectoryState::Created;
  // The state is set to Created first so that a successful mkdirat keeps it, and only EEXIST turns
  // it into Existed.
  if (mkdirat(fdOf(handle_), name.c_str(), 0755) != 0) {
    if (errno != EEXIST) {
      state = SubdirectoryState::NotCreated;
      return {};
    }
    state = SubdirectoryState::Existed;
  }
  // Whatever holds the name now is opened as it is: a link put in place after mkdirat fails here.
  DirectoryHandle subdirectory(posix::openSubdirectory(fdOf(handle_), name.c_str(), DirectoryUse::Lookup));
  // A mount point in the name's place opens fine but has another device number, so it is refused
  // just like a link or a file, whether it was created or already there.
  if (!subdirectory.valid() || subdirectory.device() != device()) {
    state = SubdirectoryState::NotARealDirectory;
    return {};
  }
  return subdirectory;
}

bool DirectoryHandle::removeEmptyDirectory(const std::string& name) const {
  // AT_REMOVEDIR fails on a directory that is not empty and on anything that is not a directory,
  // so such entries stay.
  return valid() && isPlainName(name) && unlinkat(fdOf(handle_), name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace sorrel::platform
