#include "common/files/long_path.h"

#include <algorithm>
#include <vector>

#include "common/files/path_text.h"
#include "common/platform/entry_status.h"
#include "common/platform/files.h"
#include "common/platform/path_rules.h"
#include "common/platform/system.h"
#include "common/text/text_codec.h"

namespace {

using sorrel::platform::EntryKind;

// Directory levels below "/" a parent chain may have (887 with the root counted as a level).
constexpr std::size_t kMaxParentLevels = 886;
constexpr std::size_t kMaxLevelLength = 259;
constexpr std::size_t kMaxParentText = 65536;
// Callers read a whole file into size + 10 bytes; the largest file they take needs this much.
constexpr std::uint64_t kMaxReadCapacity = kMaxFileBytes + 10;

// The byte path of a long path: absolute, within the length bounds, convertible.
bool toBytePath(const std::u16string& longPath, std::size_t minLength, std::size_t maxLength,
                std::string& path) {
  if (longPath.size() < minLength || longPath.size() > maxLength) return false;
  return qevWideToAnsi(longPath, path) == 1 && sorrel::platform::isAbsolutePath(path);
}

}  // namespace

bool qevLongPathBytes(const std::u16string& longPath, std::string& path) {
  return toBytePath(longPath, 2, kMaxLongPath, path);
}

int qevGetPathKind(const std::u16string& longPath) {
  std::string path;
  if (!toBytePath(longPath, 2, kMaxLongPath, path)) return 0;
  switch (sorrel::platform::status(path, sorrel::platform::LinkPolicy::FollowOnTheWay).kind) {
    case EntryKind::File: return 1;
    case EntryKind::Directory: return 2;
    case EntryKind::NotFound: return 3;
    case EntryKind::ParentNotFound: return 4;
    case EntryKind::Error: return 0;
  }
  return 0;
}

int qevGetPathInfo(const std::u16string& longPath, std::uint64_t& size) {
  size = 0;
  std::string path;
  if (!toBytePath(longPath, 2, kMaxLongPath, path)) return 0;
  const sorrel::platform::EntryStatus status =
      sorrel::platform::status(path, sorrel::platform::LinkPolicy::FollowOnTheWay);
  if (status.kind == EntryKind::Directory) return 2;
  if (status.kind != EntryKind::File) return 0;
  size = status.size;
  return 1;
}

int qevCreateLongPathParent(const std::u16string& longPath) {
  std::string path;
  if (!toBytePath(longPath, 3, kMaxParentText, path)) return 0;
  const std::string_view root = sorrel::platform::pathRoot(path);
  const std::vector<std::string> levels = qevPathComponents(qevParentPath(path).substr(root.size()));
  if (levels.empty() || levels.size() > kMaxParentLevels) return 0;
  for (const std::string& level : levels) {
    std::u16string wide;
    if (qevAnsiToWide(level, wide) != 1 || wide.size() > kMaxLevelLength) return 0;
  }
  std::string current(root);
  for (const std::string& level : levels) {
    current = qevJoinPath(current, level);
    switch (sorrel::platform::status(current, sorrel::platform::LinkPolicy::FollowOnTheWay).kind) {
      case EntryKind::Directory: continue;
      case EntryKind::Error: return 0;
      default: break;  // made below; a file in the way makes that fail
    }
    if (!sorrel::platform::makeDirectoryIfMissing(current)) return 0;
    sorrel::platform::sleepMilliseconds(10);  // let the file system settle before the next level
  }
  return 1;
}

int qevReadWholeFile(const std::u16string& longPath, char* buffer, std::uint64_t capacity,
                     std::uint64_t& bytesRead, std::uint64_t& fileSize) {
  bytesRead = 0;
  fileSize = 0;
  std::string path;
  if (buffer == nullptr || capacity < 1 || capacity > kMaxReadCapacity) return 0;
  if (!toBytePath(longPath, 2, kMaxLongPath + 1, path)) return 0;
  // The file must be smaller than the buffer and read back at exactly the size it was opened with.
  const bool read = sorrel::platform::readFileChunks(path, capacity - 1, [&](const char* bytes, std::size_t count) {
    std::copy(bytes, bytes + count, buffer + bytesRead);
    bytesRead += count;
  });
  if (!read) {
    bytesRead = 0;
    return 0;
  }
  fileSize = bytesRead;
  return 1;
}

int qevWriteWholeFile(const std::u16string& longPath, const char* bytes, std::uint64_t count) {
  std::string path;
  if (bytes == nullptr || count < 1 || count > kMaxFileBytes) return 0;
  if (!toBytePath(longPath, 2, kMaxLongPath, path)) return 0;
  return sorrel::platform::writeWholeFile(path, bytes, count) ? 1 : 0;
}
