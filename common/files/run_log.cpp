/*
 * Appends one timestamped line to a log file in a folder below the executable directory, creating
 * the folder chain when needed. The text, file name and executable directory are bounds-checked
 * first and the size limit is normalized. The file is then opened for append under a lock; when it
 * already exceeds the limit it is truncated before the line is added, so the log starts over
 * instead of growing.
 */
#include "common/files/run_log.h"

#include "common/files/exe_dir.h"
#include "common/files/long_path.h"
#include "common/files/path_text.h"
#include "common/files/paths.h"
#include "common/platform/entry_status.h"
#include "common/platform/local_time.h"
#include "common/platform/locked_file.h"
#include "common/platform/path_rules.h"

namespace {

bool isDirectory(const std::string& path) {
  using sorrel::platform::LinkPolicy;
  return sorrel::platform::status(path, LinkPolicy::FollowAll).kind == sorrel::platform::EntryKind::Directory;
}

constexpr std::size_t kShortestText = 11;
constexpr std::uint64_t kLargestLimit = 52428800;  // 50 MiB
constexpr std::uint64_t kLimitCeiling = 4294967296ULL;

std::uint64_t effectiveLimit(std::uint64_t sizeLimit) {
  // A limit below kRunLogLimit or above 50 MiB falls back to kRunLogLimit, e.g. both 0 and 60 MiB
  // give kRunLogLimit.
  if (sizeLimit >= kLimitCeiling || sizeLimit < kRunLogLimit || sizeLimit > kLargestLimit) {
    return kRunLogLimit;
  }
  return sizeLimit;
}

// The folder of the log, created when missing; "" when it cannot be had.
std::string logFolder(const std::string& dir, const std::string& subfolder) {
  std::string folder = qevCollapseSeparators(qevJoinPath(dir, subfolder));
  // A trailing separator is dropped so the folder names the directory itself: "/opt/x/logs/"
  // becomes "/opt/x/logs".
  if (folder.size() >= 3 && folder.size() <= 260 && sorrel::platform::isPathSeparator(folder.back())) folder.pop_back();
  if (folder.empty() || folder.size() > 259) return {};
  // The result of creating the chain is not checked; the second isDirectory test decides.
  if (!isDirectory(folder)) qevCreateDirectoryChain(folder);
  return isDirectory(folder) ? folder : std::string();
}

}  // namespace

int qevWriteRunLog(const std::string& text, const std::string& subfolder,
                   const std::string& fileName, std::uint64_t sizeLimit) {
  if (text.size() < kShortestText || text.size() > kMaxFileBytes) return 0;
  if (fileName.empty() || fileName.size() > 259) return 0;
  std::string dir;
  if (qevGetExeDir(dir) != 1 || dir.size() < 4 || dir.size() > 259) return 0;
  const std::uint64_t limit = effectiveLimit(sizeLimit);

  const std::string folder = logFolder(dir, subfolder);
  if (folder.empty()) return 0;
  const std::string path = qevCollapseSeparators(qevJoinPath(qevJoinPath(dir, subfolder), fileName));
  if (path.size() > 259) return 0;

  using sorrel::platform::LockedFile;
  LockedFile file = LockedFile::openForAppend(path, sorrel::platform::LockRetry{});
  std::uint64_t size = 0;
  if (!file.isOpen() || !file.size(size)) return 0;
  // The size is checked before writing, so the file can end up to one line past the limit.
  if (size > limit && !file.truncate()) return 0;
  const std::string line = sorrel::platform::localTimestamp() + " - " + text + "\r\n";
  return file.append(line) ? 1 : 0;
}
