/*
 * Whole-file text reads and writes and a directory listing for plain paths, all file access going
 * through LockedFile with retried locks. A read takes the size first and requires the read to
 * return exactly that many bytes. Writes open for update and replace the file; the prepend reads
 * and replaces under the same lock. The listing splits a pattern into directory and glob and
 * filters the entries by kind, size and name.
 */
#include "common/files/path_text.h"
#include "common/files/text_files.h"

#include "common/files/long_path.h"
#include "common/platform/files.h"
#include "common/platform/locked_file.h"
#include "common/platform/path_rules.h"

namespace {

using sorrel::platform::LockedFile;
using sorrel::platform::LockRetry;

constexpr std::uint64_t kSmallestListedFile = 10;
constexpr std::uint64_t kLargestListedFile = 931135488;  // 888 MiB

// Splits "/dir/pattern" into the directory (with its separator) and the name pattern.
bool splitPattern(const std::string& pattern, std::string& directory, std::string& name) {
  name = qevLastComponent(pattern);
  if (name.empty() || name.size() == pattern.size()) return false;
  directory = pattern.substr(0, pattern.size() - name.size());
  return true;
}

int readText(const std::string& path, std::string& text, std::uint64_t maxBytes = kMaxFileBytes) {
  LockedFile file = LockedFile::openForReading(path, LockRetry{});
  std::uint64_t size = 0;
  if (!file.isOpen() || !file.size(size) || size == 0 || size > maxBytes) return 0;
  // A read that differs from the size taken just before, as when the file changes in between,
  // counts as a failure.
  if (!file.readAll(maxBytes, text) || text.size() != size) {
    text.clear();  // a short read leaves nothing half-read behind
    return 0;
  }
  return 1;
}

int replaceFile(const std::string& path, const std::string& bytes) {
  LockedFile file = LockedFile::openForUpdate(path, LockRetry{});
  return file.isOpen() && file.replace(bytes) ? 1 : 0;
}

}  // namespace

int qevFindFiles(const std::string& pattern, std::vector<std::string>& names,
                 std::vector<std::string>& paths, NameCase nameCase) {
  if (pattern.size() < 3 || pattern.size() > 260 || !sorrel::platform::isAbsolutePath(pattern)) return 0;
  // Cleared only after the bounds check, so a refused pattern leaves the caller's vectors as they
  // were; afterwards names[i] and paths[i] always describe the same entry.
  names.clear();
  paths.clear();
  std::string directory;
  std::string namePattern;
  if (!splitPattern(pattern, directory, namePattern)) return 0;
  std::vector<sorrel::platform::DirectoryEntry> entries;
  sorrel::platform::listDirectory(directory, entries);  // what was read before an error counts
  for (const auto& entry : entries) {
    if (!entry.isRegularFile || entry.size < kSmallestListedFile ||
        entry.size > kLargestListedFile || !sorrel::platform::nameMatches(namePattern, entry.name, nameCase == NameCase::Ignored)) {
      continue;
    }
    names.push_back(entry.name);
    paths.push_back(directory + entry.name);
  }
  return names.empty() ? 0 : 1;
}

int qevReadFileText(const std::string& path, std::string& text) {
  text.clear();
  if (path.empty() || path.size() > 259) return 0;
  return readText(path, text);
}

int qevReadFileTextUnbounded(const std::string& path, std::string& text, std::uint64_t maxBytes) {
  text.clear();
  if (path.empty()) return 0;
  return readText(path, text, maxBytes);
}

int qevWriteFileText(const std::string& path, const std::string& text) {
  if (path.empty()) return 0;
  // An empty text is written as "\r\n" so the file is never left empty, which readText would
  // refuse.
  return replaceFile(path, text.empty() ? std::string("\r\n") : text);
}

int qevPrependFileText(const std::string& path, const std::string& text) {
  if (path.empty()) return 0;
  LockedFile file = LockedFile::openForUpdate(path, LockRetry{});
  std::string old;
  if (!file.isOpen() || !file.readAll(kMaxFileBytes, old)) return 0;
  // The new text goes first; old holds the whole earlier file, read under the same lock.
  return file.replace(text + old) ? 1 : 0;
}

int qevWriteFileBytes(const std::string& path, const char* bytes, std::size_t count) {
  if (path.empty() || bytes == nullptr || count == 0) return 0;
  return replaceFile(path, std::string(bytes, count));
}
