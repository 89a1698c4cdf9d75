/*
 * Fills a DiskSpace with the total bytes of the volume that holds a directory and the bytes the
 * caller may still write there, asking GetDiskFreeSpaceExW with the long form of the path.
 */
#include "common/platform/disk_space.h"

#include "common/platform/win32_paths.h"

namespace sorrel::platform {

bool diskSpaceOf(const std::string& directory, DiskSpace& space) {
  // Reset first, so every false return leaves zeros.
  space = DiskSpace{};
  std::wstring literal = win32::longPath(directory);
  if (literal.empty()) return false;
  if (literal.back() != L'\\') literal += L'\\';
  ULARGE_INTEGER available{};
  ULARGE_INTEGER total{};
  if (!GetDiskFreeSpaceExW(literal.c_str(), &available, &total, nullptr)) return false;
  space.totalBytes = total.QuadPart;
  space.availableBytes = available.QuadPart;  // what this user may still write (quotas count)
  return true;
}

}  // namespace sorrel::platform
