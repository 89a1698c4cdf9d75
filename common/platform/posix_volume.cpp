#include "common/platform/volume.h"

#include <fstream>
#include <sstream>

namespace sorrel::platform {

namespace {

bool isLeadingDirectory(const std::string& mountPath, const std::string& path) {
  if (mountPath == "/") return !path.empty() && path.front() == '/';
  if (path.compare(0, mountPath.size(), mountPath) != 0) return false;
  return path.size() == mountPath.size() || path[mountPath.size()] == '/';
}

}  // namespace

std::vector<MountPoint> readMountTable() {
  std::ifstream file("/proc/self/mountinfo");
  std::stringstream text;
  text << file.rdbuf();
  return parseMountInfo(text.str());
}

bool findVolume(const std::vector<MountPoint>& table, const std::string& path, MountPoint& volume) {
  bool found = false;
  for (const MountPoint& point : table) {
    if (!isLeadingDirectory(point.path, path)) continue;
    if (!found || point.path.size() >= volume.path.size()) {
      volume = point;
      found = true;
    }
  }
  return found;
}

bool hasMountPointAtOrBelow(const std::vector<MountPoint>& table, const std::string& path) {
  for (const MountPoint& point : table) {
    if (isLeadingDirectory(path, point.path)) return true;
  }
  return false;
}

}  // namespace sorrel::platform
