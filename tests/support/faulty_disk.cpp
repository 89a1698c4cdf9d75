/*
 * Wraps the real disk so a test can make one chosen call fail. Every override first asks failsNow,
 * which numbers calls per kind and consumes a planned fault when the count matches; unplanned
 * calls pass straight to the real disk. failCall adds plans and refuses faults a kernel would
 * never give for that call, and the destructor reports plans that were never consumed. Only Move
 * acts on the kind of fault; every other call answers every fault the same way.
 */
#include "support/faulty_disk.h"

#include <gtest/gtest.h>

namespace {

const char* nameOf(DiskCall call) {
  switch (call) {
    case DiskCall::Status: return "Status";
    case DiskCall::OpenDirectory: return "OpenDirectory";
    case DiskCall::MakeDirectory: return "MakeDirectory";
    case DiskCall::Look: return "Look";
    case DiskCall::List: return "List";
    case DiskCall::Move: return "Move";
    case DiskCall::RemoveEmptyDirectory: return "RemoveEmptyDirectory";
  }
  return "?";
}

// The errors the kernel gives for each call: no call but a move crosses volumes or meets a
// target, and only making a directory or moving an entry into one needs room.
bool realDiskGives(DiskCall call, DiskFault fault) {
  switch (fault) {
    case DiskFault::AccessDenied:
    case DiskFault::IoError: return true;
    case DiskFault::NoSpace: return call == DiskCall::MakeDirectory || call == DiskCall::Move;
    case DiskFault::CrossDevice:
    case DiskFault::TargetAppears: return call == DiskCall::Move;
  }
  return false;
}

}  // namespace

FaultyDisk::FaultyDisk(std::vector<std::string> volumeRoots)
    : real_(qevRealDisk()), volumeRoots_(std::move(volumeRoots)) {}

FaultyDisk::~FaultyDisk() {
  // failsNow erases each plan it fires, so whatever is left here was never reached.
  for (const auto& [when, fault] : planned_) {
    ADD_FAILURE() << "call " << when.second << " of " << nameOf(when.first) << " was never made (only "
                  << calls(when.first) << "), so its failure was not injected";
  }
}

void FaultyDisk::failCall(DiskCall call, int nth, DiskFault fault) {
  if (!realDiskGives(call, fault)) {
    ADD_FAILURE() << "a real disk does not fail " << nameOf(call) << " that way";
    return;
  }
  // A second plan for the same call and number replaces the first; a number already passed is
  // never reached and shows up in the destructor.
  planned_[{call, nth}] = fault;
}

int FaultyDisk::calls(DiskCall call) const {
  const auto found = calls_.find(call);
  return found == calls_.end() ? 0 : found->second;
}

bool FaultyDisk::failsNow(DiskCall call, DiskFault& fault) {
  // Pre-increment makes the first call number 1. With failCall(List, 2, IoError), the first list
  // counts 1 and passes; the second counts 2 and fails, and the plan is erased so a third passes.
  const auto found = planned_.find({call, ++calls_[call]});
  if (found == planned_.end()) return false;
  fault = found->second;
  planned_.erase(found);
  return true;
}

std::vector<sorrel::platform::MountPoint> FaultyDisk::mountTable() {
  std::vector<sorrel::platform::MountPoint> table = real_.mountTable();
  for (const std::string& root : volumeRoots_) table.push_back({root});
  return table;
}

Disk::EntryStatus FaultyDisk::status(const std::string& path) {
  DiskFault fault{};
  if (failsNow(DiskCall::Status, fault)) return EntryStatus{};  // Error
  return real_.status(path);
}

Disk::Directory FaultyDisk::openDirectory(const std::string& path) {
  DiskFault fault{};
  if (failsNow(DiskCall::OpenDirectory, fault)) return Directory{};
  return real_.openDirectory(path);
}

Disk::Directory FaultyDisk::openOrMakeSubdirectory(const Directory& parent, const std::string& name,
                                                   SubdirectoryState& state) {
  DiskFault fault{};
  if (failsNow(DiskCall::MakeDirectory, fault)) {
    // A missing directory is not made; an existing one cannot be opened.
    const bool exists = real_.look(parent, name).kind == sorrel::platform::EntryKind::Directory;
    state = exists ? SubdirectoryState::NotARealDirectory : SubdirectoryState::NotCreated;
    return Directory{};
  }
  return real_.openOrMakeSubdirectory(parent, name, state);
}

Disk::EntryStatus FaultyDisk::look(const Directory& directory, const std::string& name) {
  DiskFault fault{};
  if (failsNow(DiskCall::Look, fault)) return EntryStatus{};  // Error
  return real_.look(directory, name);
}

bool FaultyDisk::list(const Directory& directory, std::vector<Directory::Entry>& entries) {
  DiskFault fault{};
  if (failsNow(DiskCall::List, fault)) {
    entries.clear();
    return false;
  }
  return real_.list(directory, entries);
}

Disk::MoveResult FaultyDisk::moveNoReplace(const Directory& from, const std::string& name, const Directory& to,
                                           const std::string& toName) {
  DiskFault fault{};
  if (!failsNow(DiskCall::Move, fault)) return real_.moveNoReplace(from, name, to, toName);
  // Faults other than TargetAppears fail without touching the disk.
  if (fault != DiskFault::TargetAppears) return MoveResult::Failed;
  SubdirectoryState state;
  // The directory is made through the real disk, so it is not counted as a MakeDirectory call; the
  // real move then meets it.
  EXPECT_TRUE(real_.openOrMakeSubdirectory(to, toName, state).valid()) << "no directory could appear at " << toName;
  return real_.moveNoReplace(from, name, to, toName);
}

bool FaultyDisk::removeEmptyDirectory(const Directory& directory, const std::string& name) {
  DiskFault fault{};
  if (failsNow(DiskCall::RemoveEmptyDirectory, fault)) return false;
  return real_.removeEmptyDirectory(directory, name);
}
