#include "common/platform/volume.h"

#include <fstream>
#include <sstream>

#include "common/platform/path_rules.h"

namespace sorrel::platform {

std::vector<MountPoint> readMountTable() {
  std::ifstream file("/proc/self/mountinfo");
  std::stringstream text;
  text << file.rdbuf();
  return parseMountInfo(text.str());
}

bool findVolume(const std::vector<MountPoint>& table, const std::string& path, MountPoint& volume) {
  bool found = false;
  for (const MountPoint& point : table) {
    if (!pathIsAtOrBelow(path, point.path)) continue;
    if (!found || point.path.size() >= volume.path.size()) {
      volume = point;
      found = true;
    }
  }
  return found;
}

bool hasMountPointAtOrBelow(const std::vector<MountPoint>& table, const std::string& path) {
  for (const MountPoint& point : table) {
    if (pathIsAtOrBelow(point.path, path)) return true;
  }
  return false;
}

}  // namespace sorrel::platform
