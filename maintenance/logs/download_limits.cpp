/*
 * Turns the DownloadJobs, DownloadServerMinutes and DownloadMinFreeMB settings into a
 * DownloadLimits and derives the free-space floor a run keeps: the configured floor when set, else
 * the smaller of 1 GiB and 5% of the disk.
 */
#include "maintenance/logs/download_limits.h"

#include <algorithm>

#include "common/files/settings.h"

namespace {

constexpr std::uint64_t kMiB = 1'048'576;
constexpr std::uint64_t kDefaultFloor = 1'024 * kMiB;
constexpr std::uint64_t kDefaultFloorPercent = 5;
constexpr int kMaxServerMinutes = 1'440;
constexpr int kMaxMinFreeMiB = 1 << 30;

// A missing key reads as 0, so it and any value of 0 or below give the default; a larger value is
// clipped to largest, e.g. 3,000 minutes becomes 1,440.
int readBounded(const char* key, int defaultValue, int largest) {
  const int value = qevReadSettingInt(key, 0);
  if (value <= 0) return defaultValue;
  return std::min(value, largest);
}

}  // namespace

DownloadLimits qevReadDownloadLimits() {
  const DownloadLimits defaults;
  DownloadLimits limits;
  limits.jobs = readBounded("DownloadJobs", defaults.jobs, kMaxDownloadJobs);
  // The minutes are bounded before the multiplication by 60, so at most 86,400 seconds result; the
  // default 600 s enters as 10 minutes.
  limits.serverSeconds = readBounded("DownloadServerMinutes", defaults.serverSeconds / 60, kMaxServerMinutes) * 60;
  limits.minFreeBytes = static_cast<std::uint64_t>(readBounded("DownloadMinFreeMB", 0, kMaxMinFreeMiB)) * kMiB;
  return limits;
}

std::uint64_t qevFreeSpaceFloor(const DownloadLimits& limits, std::uint64_t totalBytes) {
  if (limits.minFreeBytes > 0) return limits.minFreeBytes;
  // A small disk keeps 5% free rather than a whole GiB it may not have to spare.
  return std::min(kDefaultFloor, totalBytes / 100 * kDefaultFloorPercent);
}
