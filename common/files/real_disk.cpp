/*
 * Implements the Disk interface by forwarding each call straight to the platform layer or to the
 * Directory object passed in, and hands out one process-wide instance. Only status chooses a link
 * policy itself, following links on the way; the other operations act on names relative to
 * Directory handles that are already open.
 */
#include "common/files/disk.h"

#include "common/platform/entry_status.h"

namespace {

// Each call is the platform's own: the safeties (no link followed, names relative to open
// directories, no replacing move) live there, once.
class RealDisk final : public Disk {
 public:
  std::vector<sorrel::platform::MountPoint> mountTable() override { return sorrel::platform::readMountTable(); }

  EntryStatus status(const std::string& path) override { return sorrel::platform::status(path, sorrel::platform::LinkPolicy::FollowOnTheWay); }

  Directory openDirectory(const std::string& path) override { return Directory::open(path); }

  Directory openOrMakeSubdirectory(const Directory& parent, const std::string& name,
                                   SubdirectoryState& state) override {
    return parent.openOrMakeSubdirectory(name, state);
  }

  EntryStatus look(const Directory& directory, const std::string& name) override { return directory.look(name); }

  bool list(const Directory& directory, std::vector<Directory::Entry>& entries) override {
    return directory.list(entries);
  }

  MoveResult moveNoReplace(const Directory& from, const std::string& name, const Directory& to,
                           const std::string& toName) override {
    return from.moveNoReplace(name, to, toName);
  }

  bool removeEmptyDirectory(const Directory& directory, const std::string& name) override {
    return directory.removeEmptyDirectory(name);
  }
};

}  // namespace

Disk& qevRealDisk() {
  // A function-local static is built on first use with thread-safe initialization; every caller
  // shares this one instance, which holds no state.
  static RealDisk disk;
  return disk;
}
