#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Whole files and single entries by absolute path. Every function resolves its path through the
// one resolver of this layer (paths of any length work) under the link policy its comment names;
// none replaces an existing entry unless it says so.
namespace sorrel::platform {

// Reads a file whole without a lock (files replaced atomically need none), LinkPolicy::FollowAll.
// False when it is missing, not a regular file, larger than maxBytes or unreadable; bytes
// emptied then.
bool readFileUnlocked(const std::string& path, std::uint64_t maxBytes, std::string& bytes);

// True when the directory was created (mode 0755) or already exists as a directory (a link to
// one counts, LinkPolicy::FollowAll): two processes creating the same chain at once both succeed.
bool makeDirectoryIfMissing(const std::string& path);

// A file read from start to end through one buffer of at most 1 MiB and handed to consume chunk
// by chunk: a regular file of 1..maxBytes bytes (LinkPolicy::FollowOnTheWay: a final link is
// refused) that delivers exactly the size it had when opened. Holds a shared lock, not retried,
// so a file a writer holds is refused. The one reader for check values and whole-file reads.
bool readFileChunks(const std::string& path, std::uint64_t maxBytes,
                    const std::function<void(const char* bytes, std::size_t count)>& consume);

// Creates or truncates the file (LinkPolicy::FollowOnTheWay: a final link is refused) and writes
// all bytes under an exclusive lock, not retried.
bool writeWholeFile(const std::string& path, const char* bytes, std::uint64_t count);

// Puts a new file with bytes (mode 0644) under path without ever opening what has the name now:
// written under a temporary name beside it, flushed and renamed over it, so the name holds the
// old entry or the whole new file, and a link there is replaced, never written through. No
// lock: for files with one writer. True when stored.
bool replaceWithNewFile(const std::string& path, const std::string& bytes);

// Renames an entry without ever replacing an existing target (renameat2 RENAME_NOREPLACE); the
// last component of each path is the entry itself, never what a link there points to. True when
// moved.
bool moveNoReplace(const std::string& from, const std::string& to);

// Deletes a file (a link itself, never what it points to). True when it is gone.
bool removeFile(const std::string& path);

// True when the entry exists but this process may not read and write it (by its real user and
// groups): the caller can name the store and what to do instead of failing on it later.
bool existsWithoutReadWriteAccess(const std::string& path);

// Entries of a directory in listing order, "." and ".." left out. False when it cannot be read.
struct DirectoryEntry {
  std::string name;
  bool isRegularFile = false;  // links are not followed
  std::uint64_t size = 0;
};
bool listDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries);

// Shell-style match of one name against a pattern of *, ? and [...] (no special leading dot);
// with ignoreCase, letters match without regard to case, as Windows matches names.
bool nameMatches(const std::string& pattern, const std::string& name, bool ignoreCase = false);

}  // namespace sorrel::platform
