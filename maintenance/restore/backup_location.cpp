/*
 * Decides whether a path is the backup directory of one cleaning pass, in two stages. First the
 * text: the components below the mount point that holds the path must be the backup root name, a
 * date and a pass time. Then the tree: each level from that volume root down is looked up through
 * directory handles and must be a directory on the root's device. location is cleared at the start
 * and filled only when every check passes.
 */
#include "maintenance/restore/backup_location.h"

#include <vector>

#include "common/files/long_path.h"
#include "common/files/path_text.h"
#include "common/platform/path_rules.h"
#include "common/platform/volume.h"
#include "maintenance/cleaning/backup_directory.h"

namespace {

using sorrel::platform::DirectoryHandle;

// The components of an absolute path; false for "." or "..", which would make the shape check
// disagree with what the kernel reaches.
bool splitComponents(const std::string& path, std::vector<std::string>& components) {
  // The root is stripped before splitting, so the components are only those below it.
  components = qevPathComponents(std::string_view(path).substr(sorrel::platform::pathRoot(path).size()));
  return !qevHasDotComponent(components);
}


bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits where the pattern has '9', the same character elsewhere.
bool hasShape(const std::string& text, const std::string& pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '9' in the pattern means any digit: "2012-05-01" fits "9999-99-99", but "2012/05/01" does
    // not.
    if (pattern[i] == '9' ? !isDigit(text[i]) : text[i] != pattern[i]) return false;
  }
  return true;
}

// The time directory of a pass: "10-20-30", or "10-20-30-2" when another pass had that second.
bool isPassTime(const std::string& text) {
  if (hasShape(text, "99-99-99")) return true;
  // After "99-99-99-" there may be one or two more characters. With size at least 10 the suffix is
  // never empty, so suffix[0] below is in range.
  if (text.size() < 10 || text.size() > 11 || !hasShape(text.substr(0, 9), "99-99-99-")) return false;
  const std::string suffix = text.substr(9);
  // "10-20-30-2" and "10-20-30-12" pass. "10-20-30-1", "10-20-30-02" and "10-20-30-x" do not.
  return suffix.find_first_not_of("0123456789") == std::string::npos && suffix[0] != '0' && suffix != "1";
}

// Number of components of a mount point path ("/" has none).
std::size_t depthOf(const std::string& mountPoint) {
  std::vector<std::string> components;
  // The dot check's answer is not used here; only the count matters.
  splitComponents(mountPoint, components);
  return components.size();
}

}  // namespace

BackupLocationCheck qevLocateBackupDirectory(const std::string& path, BackupLocation& location, Disk& disk) {
  location = {};
  // An embedded NUL is refused, along with relative and over-long paths.
  if (!sorrel::platform::isAbsolutePath(path) || path.size() > kMaxLongPath || path.find('\0') != std::string::npos) {
    return BackupLocationCheck::NotABackupDirectory;
  }
  // Nothing there at all: say so, whatever its shape.
  const sorrel::platform::EntryKind kind = disk.status(path).kind;
  if (kind == sorrel::platform::EntryKind::NotFound || kind == sorrel::platform::EntryKind::ParentNotFound) {
    return BackupLocationCheck::Missing;
  }
  std::vector<std::string> components;
  // Fewer than three components cannot hold the backup root name, a date and a time.
  if (!splitComponents(path, components) || components.size() < 3) return BackupLocationCheck::NotABackupDirectory;
  const std::string pathRoot(sorrel::platform::pathRoot(path));
  // The directory is rebuilt from its components, without repeated or trailing separators, before
  // the volume is looked up.
  const std::string directory = qevJoinComponents(pathRoot, components, components.size());

  sorrel::platform::MountPoint volume;
  if (!sorrel::platform::findVolume(disk.mountTable(), directory, volume)) {
    return BackupLocationCheck::NotABackupDirectory;
  }
  const std::size_t volumeDepth = depthOf(volume.path);
  // With volume "/" (depth 0) there must be exactly 3 components, the backup name first. With
  // "/mnt/d" (depth 2) there must be 5, the backup name at index 2.
  if (components.size() != volumeDepth + 3 || components[volumeDepth] != kBackupRootName ||
      !hasShape(components[volumeDepth + 1], "9999-99-99") || !isPassTime(components[volumeDepth + 2])) {
    return BackupLocationCheck::NotABackupDirectory;
  }

  // Every level is compared with this device, taken from the volume root itself.
  const DirectoryHandle root = disk.openDirectory(volume.path);
  if (!root.valid()) return BackupLocationCheck::NotABackupDirectory;
  const std::uint64_t device = root.device();
  // Each level is looked up by name in its parent, starting with the first component below the
  // volume root.
  for (std::size_t level = volumeDepth; level < components.size(); ++level) {
    const DirectoryHandle parent = disk.openDirectory(qevJoinComponents(pathRoot, components, level));
    const sorrel::platform::EntryStatus status = disk.look(parent, components[level]);
    // A level that vanished after the first status check still gives Missing.
    if (status.kind == sorrel::platform::EntryKind::NotFound) return BackupLocationCheck::Missing;
    if (status.kind != sorrel::platform::EntryKind::Directory || status.device != device) {
      return BackupLocationCheck::NotABackupDirectory;
    }
  }
  // Reached only after every level passed; earlier returns leave location as cleared.
  location.directory = directory;
  location.volumeRoot = volume.path;
  location.date = components[volumeDepth + 1];
  location.time = components[volumeDepth + 2];
  location.device = device;
  return BackupLocationCheck::Usable;
}
