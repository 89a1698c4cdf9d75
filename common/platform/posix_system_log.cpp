#include "common/platform/system_log.h"

#include <syslog.h>

#include <mutex>

namespace sorrel::platform {

void writeSystemLog(const std::string& identity, const std::string& message) {
  // openlog keeps the identity pointer: open, log and close under one lock.
  static std::mutex logMutex;
  std::lock_guard lock(logMutex);
  openlog(identity.c_str(), LOG_PID, LOG_USER);
  syslog(LOG_ERR, "%s", message.c_str());
  closelog();
}

}  // namespace sorrel::platform
