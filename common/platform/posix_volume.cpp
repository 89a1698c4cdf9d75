/*
 * Reads this process's mount table from /proc/self/mountinfo and finds a path's volume through the
 * shared parsers.
 */
#include "common/platform/volume.h"

#include <fstream>
#include <sstream>

namespace sorrel::platform {

std::vector<MountPoint> readMountTable() {
  std::ifstream file("/proc/self/mountinfo");
  std::stringstream text;
  // An unreadable file leaves text empty.
  text << file.rdbuf();
  return parseMountInfo(text.str());
}

bool findVolume(const std::vector<MountPoint>& table, const std::string& path, MountPoint& volume) {
  return longestMountPointOnTheWay(table, path, volume);
}

}  // namespace sorrel::platform
