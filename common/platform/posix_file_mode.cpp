#include "common/platform/file_mode.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "common/platform/posix_resolver.h"

namespace sorrel::platform {

namespace {

// The entry itself, held without following a link at its name (a link is held as itself).
NativeHandle holdEntry(const std::string& path, struct stat& status) {
  int errorNumber = 0;
  NativeHandle entry = posix::openEntry(path, O_PATH, LinkPolicy::FollowOnTheWay, 0, errorNumber);
  if (!entry.valid() || fstat(posix::fdOf(entry), &status) != 0 || S_ISLNK(status.st_mode)) return {};
  return entry;
}

}  // namespace

bool permissionBits(const std::string& path, unsigned& bits) {
  struct stat status {};
  if (!holdEntry(path, status).valid()) return false;
  bits = static_cast<unsigned>(status.st_mode) & 07777u;
  return true;
}

bool setPermissionBits(const std::string& path, unsigned bits) {
  // The bits are changed through the descriptor held, so a link put at the name meanwhile is
  // never followed (fchmod takes no O_PATH descriptor; its /proc name does).
  struct stat status {};
  const NativeHandle entry = holdEntry(path, status);
  if (!entry.valid()) return false;
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(posix::fdOf(entry));
  return chmod(byDescriptor.c_str(), static_cast<mode_t>(bits & 07777u)) == 0;
}

}  // namespace sorrel::platform
