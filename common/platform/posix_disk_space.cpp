/*
 * Reports a file system's total bytes and bytes available to unprivileged users, from statvfs on a
 * directory within it.
 */
#include "common/platform/disk_space.h"

#include <sys/statvfs.h>

namespace sorrel::platform {

bool diskSpaceOf(const std::string& directory, DiskSpace& space) {
  space = DiskSpace{};
  struct statvfs info {};
  if (directory.empty() || statvfs(directory.c_str(), &info) != 0) return false;
  // Block counts are in f_frsize units; a zero f_frsize falls back to f_bsize.
  const std::uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
  space.totalBytes = static_cast<std::uint64_t>(info.f_blocks) * unit;
  space.availableBytes = static_cast<std::uint64_t>(info.f_bavail) * unit;
  return true;
}

}  // namespace sorrel::platform
