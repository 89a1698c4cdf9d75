/*
 * qevGetExeDir answers 1 with the program directory, ending in a separator, or 0 with dir emptied.
 * A test override takes precedence over the executable's own path. The mutex guards the override
 * against callers on other threads.
 */
#include "common/files/exe_dir.h"

#include <mutex>

#include "common/files/path_text.h"
#include "common/files/paths.h"
#include "common/messages/event_report.h"
#include "common/platform/path_rules.h"
#include "common/platform/system.h"

namespace {

std::mutex overrideMutex;
std::string overrideDir;

bool hasProgramDirShape(const std::string& dir) {
  return dir.size() >= 3 && dir.size() <= 260 && sorrel::platform::isAbsolutePath(dir) &&
         sorrel::platform::isPathSeparator(dir.back());
}

}  // namespace

void qevOverrideExeDirForTesting(const std::string& dir) {
  std::lock_guard lock(overrideMutex);
  // An empty dir clears the override; any other gets a trailing separator and doubled separators
  // collapsed.
  overrideDir = dir.empty() ? std::string() : qevCollapseSeparators(qevJoinPath(dir, ""));
}

int qevGetExeDir(std::string& dir) {
  dir.clear();
  {
    std::lock_guard lock(overrideMutex);
    if (!overrideDir.empty()) {
      // A malformed override fails outright instead of falling back to the executable.
      if (!hasProgramDirShape(overrideDir)) return 0;
      dir = overrideDir;
      return 1;
    }
  }
  std::string module;
  if (!sorrel::platform::executablePath(module)) {
    qevReportEvent(qevEventSourceName().c_str(), "函数 GetModuleFileName(NULL, szPathTemp, sizeof(szPathTemp)) 失败！", "");
    return 0;
  }
  if (module.size() < 3 || module.size() > 260) return 0;
  const std::string folder = qevCollapseSeparators(qevJoinPath(qevParentPath(module), ""));
  if (!hasProgramDirShape(folder)) return 0;
  dir = folder;
  return 1;
}
