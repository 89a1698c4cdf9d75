/*
 * Reads the local wall-clock time from Windows and gives it either as a std::tm or, through
 * localTimeNow, as "YYYY-MM-DD hh:mm:ss" text.
 */
#include "common/platform/local_time.h"

#include <windows.h>

#include <cstdio>

namespace sorrel::platform {

std::tm localTimeNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::tm local{};
  local.tm_year = now.wYear - 1900;
  local.tm_mon = now.wMonth - 1;
  local.tm_mday = now.wDay;
  local.tm_hour = now.wHour;
  local.tm_min = now.wMinute;
  local.tm_sec = now.wSecond;
  local.tm_wday = now.wDayOfWeek;
  // SYSTEMTIME carries no daylight-saving flag, so -1 marks it unknown; tm_yday is left zero.
  local.tm_isdst = -1;
  return local;
}

std::string localTimestamp() {
  const std::tm local = localTimeNow();
  char text[32] = {};
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

}  // namespace sorrel::platform
