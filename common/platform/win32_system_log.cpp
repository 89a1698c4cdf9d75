#include "common/platform/system_log.h"

#include <windows.h>

#include "common/platform/win32_paths.h"

namespace sorrel::platform {

namespace {
constexpr DWORD kEventId = 60001;
}  // namespace

// The Windows event log: an error event 60001 under the program's own source, the message as its
// insertion string. A source that cannot be registered is tried once more, then given up.
void writeSystemLog(const std::string& identity, const std::string& message) {
  const std::wstring source = win32::widen(identity);
  std::wstring text = win32::widen(message);
  if (source.empty()) return;
  HANDLE log = RegisterEventSourceW(nullptr, source.c_str());
  if (log == nullptr) log = RegisterEventSourceW(nullptr, source.c_str());
  if (log == nullptr) return;
  const wchar_t* strings[1] = {text.c_str()};
  ReportEventW(log, EVENTLOG_ERROR_TYPE, 0, kEventId, nullptr, 1, 0, strings, nullptr);
  DeregisterEventSource(log);
}

}  // namespace sorrel::platform
