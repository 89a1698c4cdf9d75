/*
 * File operations that mostly resolve paths through the posix helpers, so that a link policy
 * governs both the directories on the way and the leaf. Reads open a regular file and check its
 * fstat size against a limit before reading. Writes either truncate a locked file in place or
 * write a temporary file beside the leaf and rename it over the leaf. Moves, removals and
 * directory creation act on a resolved parent descriptor and leaf name.
 */
#include "common/platform/files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/platform/posix_file_io.h"
#include "common/platform/posix_listing.h"
#include "common/platform/posix_resolver.h"

namespace sorrel::platform {

namespace {

using posix::DirectoryUse;
using posix::fdOf;

// A regular file opened for reading under the policy, with a shared lock when asked for; info
// holds what fstat told. Not valid when it is missing, not a regular file or locked by a writer.
NativeHandle openRegularFile(const std::string& path, LinkPolicy policy, bool lock, struct stat& info) {
  int errorNumber = 0;
  NativeHandle file = posix::openEntry(path, O_RDONLY, policy, 0, errorNumber);
  if (!file.valid() || fstat(fdOf(file), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  // LOCK_NB makes a file that is exclusively flock-locked by another holder fail at once rather
  // than wait.
  if (lock && flock(fdOf(file), LOCK_SH | LOCK_NB) != 0) return {};
  return file;
}

}  // namespace

bool readFileUnlocked(const std::string& path, std::uint64_t maxBytes, std::string& bytes) {
  bytes.clear();
  struct stat info {};
  const NativeHandle file = openRegularFile(path, LinkPolicy::FollowAll, false, info);
  if (!file.valid() || static_cast<std::uint64_t>(info.st_size) > maxBytes) return false;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::uint64_t done = 0;
  if (!posix::readFully(fdOf(file), bytes.data(), bytes.size(), done)) {
    bytes.clear();
    return false;
  }
  // Shrinks the string to what arrived when the file got shorter after fstat; growth past the stat
  // size is never read.
  bytes.resize(static_cast<std::size_t>(done));
  return true;
}

bool readFileChunks(const std::string& path, std::uint64_t maxBytes,
                    const std::function<void(const char* bytes, std::size_t count)>& consume) {
  struct stat info {};
  const NativeHandle file = openRegularFile(path, LinkPolicy::FollowOnTheWay, true, info);
  if (!file.valid()) return false;
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // An empty file counts as a failure here, as does one larger than maxBytes.
  if (size == 0 || size > maxBytes) return false;
  posix_fadvise(fdOf(file), 0, 0, POSIX_FADV_SEQUENTIAL);
  // Chunks are at most 1 MiB. A 3 MiB file is read as three full chunks, and then a zero read ends
  // the loop.
  std::vector<char> buffer(std::min<std::uint64_t>(size, std::uint64_t{1} << 20));
  std::uint64_t total = 0;
  for (;;) {
    std::uint64_t got = 0;
    if (!posix::readFully(fdOf(file), buffer.data(), buffer.size(), got)) return false;
    if (got == 0) break;
    total += got;
    // A file that grows while it is read is not the file that was opened.
    if (total > size) return false;
    consume(buffer.data(), static_cast<std::size_t>(got));
    if (got < buffer.size()) break;
  }
  // False when fewer bytes arrived than the fstat size; consume has by then already been given
  // every chunk that was read.
  return total == size;
}

bool makeDirectoryIfMissing(const std::string& path) {
  const posix::ParentAndLeaf parent = posix::resolveParent(path, LinkPolicy::FollowAll);
  if (!parent.ok()) return false;
  if (mkdirat(parent.fd(), parent.leaf.c_str(), 0755) == 0) return true;
  if (errno != EEXIST) return false;
  struct stat info {};
  // An existing entry counts as success only when it is a directory; flags 0 follow a link at the
  // leaf.
  return fstatat(parent.fd(), parent.leaf.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode);
}

bool writeWholeFile(const std::string& path, const char* bytes, std::uint64_t count) {
  int errorNumber = 0;
  NativeHandle file = posix::openEntry(path, O_WRONLY | O_CREAT, LinkPolicy::FollowOnTheWay, 0644, errorNumber);
  // O_TRUNC is left out of the open, so the content is cut only after the exclusive lock is taken.
  if (!file.valid() || flock(fdOf(file), LOCK_EX | LOCK_NB) != 0) return false;
  if (ftruncate(fdOf(file), 0) != 0 || !posix::writeFully(fdOf(file), bytes, count)) return false;
  // The close result is checked because close can report a late write failure; closing also drops
  // the lock.
  return ::close(static_cast<int>(file.release())) == 0;
}

bool replaceWithNewFile(const std::string& path, const std::string& bytes) {
  const posix::ParentAndLeaf parent = posix::resolveParent(path, LinkPolicy::FollowAll);
  return parent.ok() && parent.leaf != "." && posix::writeAndRenameOver(parent, bytes, 0644, nullptr);
}

bool moveNoReplace(const std::string& from, const std::string& to) {
  const posix::ParentAndLeaf source = posix::resolveParent(from, LinkPolicy::FollowAll);
  const posix::ParentAndLeaf target = posix::resolveParent(to, LinkPolicy::FollowAll);
  return source.ok() && target.ok() &&
         renameat2(source.fd(), source.leaf.c_str(), target.fd(), target.leaf.c_str(), RENAME_NOREPLACE) == 0;
}

bool removeFile(const std::string& path) {
  const posix::ParentAndLeaf parent = posix::resolveParent(path, LinkPolicy::FollowAll);
  return parent.ok() && unlinkat(parent.fd(), parent.leaf.c_str(), 0) == 0;
}

bool existsWithoutReadWriteAccess(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return false;
  // True only when lstat finds the entry (a dangling link counts) and access refuses read or write
  // with EACCES; other errors give false.
  return access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES;
}

bool listDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  int errorNumber = 0;
  const NativeHandle opened = posix::openDirectory(directory, LinkPolicy::FollowAll, DirectoryUse::Lookup, errorNumber);
  if (!opened.valid()) return false;
  return posix::listEntries(fdOf(opened), [&](const dirent& item, int listingFd) {
    DirectoryEntry entry;
    entry.name = item.d_name;
    struct stat info {};
    // With AT_SYMLINK_NOFOLLOW, a link reads as not a regular file and carries the link's own
    // size; a failed fstatat leaves the entry's defaults.
    if (fstatat(listingFd, item.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      entry.isRegularFile = S_ISREG(info.st_mode);
      entry.size = static_cast<std::uint64_t>(info.st_size);
    }
    entries.push_back(std::move(entry));
  });
}

bool nameMatches(const std::string& pattern, const std::string& name, bool ignoreCase) {
  return fnmatch(pattern.c_str(), name.c_str(), ignoreCase ? FNM_CASEFOLD : 0) == 0;
}

}  // namespace sorrel::platform
