#pragma once
#include <string>

// The system's event log (syslog here, the Windows event log there).
namespace sorrel::platform {

// Writes one error entry under the program's identity. Safe to call from any thread.
void writeSystemLog(const std::string& identity, const std::string& message);

}  // namespace sorrel::platform
