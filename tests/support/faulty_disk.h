#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/files/disk.h"

// The calls of a Disk that a test can make fail.
enum class DiskCall { Status, OpenDirectory, MakeDirectory, Look, List, Move, RemoveEmptyDirectory };

// Failures as a real disk gives them, each answered the way the real disk answers that error:
// NoSpace (a directory or a move needs room the volume no longer has: MakeDirectory, Move),
// CrossDevice (a mount came between the check and the move: Move), AccessDenied and IoError
// (every call), TargetAppears (another process makes a directory at the target between the look
// and the move: Move, which then meets it and answers TargetExists).
enum class DiskFault { NoSpace, CrossDevice, AccessDenied, IoError, TargetAppears };

// The real file system, with volumes of its own and failures on request. A call that is not
// chosen to fail goes to the real disk unchanged, so every safety of the real one holds.
class FaultyDisk final : public Disk {
 public:
  // Each of volumeRoots counts as a mount point besides the real ones, so a test has volumes
  // (and backup trees at their roots) in a temporary directory without mounting anything.
  explicit FaultyDisk(std::vector<std::string> volumeRoots = {});
  // Fails the test when a planned failure was never reached: it proved nothing.
  ~FaultyDisk() override;

  // The nth call of this kind (1 = the first since the disk was made) fails with fault. A
  // fault that a real disk never gives for that call fails the test.
  void failCall(DiskCall call, int nth, DiskFault fault);
  // How many calls of this kind were made.
  int calls(DiskCall call) const;

  std::vector<sorrel::platform::MountPoint> mountTable() override;
  EntryStatus status(const std::string& path) override;
  Directory openDirectory(const std::string& path) override;
  Directory openOrMakeSubdirectory(const Directory& parent, const std::string& name,
                                   SubdirectoryState& state) override;
  EntryStatus look(const Directory& directory, const std::string& name) override;
  bool list(const Directory& directory, std::vector<Directory::Entry>& entries) override;
  MoveResult moveNoReplace(const Directory& from, const std::string& name, const Directory& to,
                           const std::string& toName) override;
  bool removeEmptyDirectory(const Directory& directory, const std::string& name) override;

 private:
  // Counts the call; true with the fault when this one is to fail.
  bool failsNow(DiskCall call, DiskFault& fault);

  Disk& real_;
  std::vector<std::string> volumeRoots_;
  std::map<DiskCall, int> calls_;
  std::map<std::pair<DiskCall, int>, DiskFault> planned_;
};
