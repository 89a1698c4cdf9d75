#include "common/platform/file_mode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorrel::platform {

bool permissionBits(const std::string& path, unsigned& bits) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode)) return false;
  bits = static_cast<unsigned>(status.st_mode) & 07777u;
  return true;
}

bool setPermissionBits(const std::string& path, unsigned bits) {
  // The entry itself, held without following a link at its name; its bits are then changed
  // through that descriptor, so a link put there meanwhile is never followed.
  const int entry = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (entry < 0) return false;
  struct stat status {};
  bool changed = false;
  if (fstat(entry, &status) == 0 && !S_ISLNK(status.st_mode)) {
    const std::string byDescriptor = "/proc/self/fd/" + std::to_string(entry);
    changed = chmod(byDescriptor.c_str(), static_cast<mode_t>(bits & 07777u)) == 0;
  }
  close(entry);
  return changed;
}

}  // namespace sorrel::platform
