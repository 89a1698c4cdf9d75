#pragma once
#include <ctime>
#include <string>

// The local time of the machine.
namespace sorrel::platform {

// The local time now. The time zone is looked up once per process, not at every call.
std::tm localTimeNow();

// The local time now as "%Y-%m-%d %H:%M:%S".
std::string localTimestamp();

}  // namespace sorrel::platform
