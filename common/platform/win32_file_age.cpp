#include "common/platform/file_age.h"

#include "common/platform/win32_paths.h"

namespace sorrel::platform {

// Windows keeps a creation time, but copies and archives reset it; the time of the last write
// stands for the age here as on other systems.
bool fileAgeInDays(const std::string& path, std::int64_t& days) {
  const std::wstring literal = win32::longPath(path);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (literal.empty() || !GetFileAttributesExW(literal.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return false;
  }
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const auto ticks = [](const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  };
  constexpr std::int64_t kTicksPerDay = 864'000'000'000;  // 100 ns units
  const std::int64_t age = ticks(now) - ticks(data.ftLastWriteTime);
  days = age >= 0 ? age / kTicksPerDay : -((-age + kTicksPerDay - 1) / kTicksPerDay);
  return true;
}

}  // namespace sorrel::platform
