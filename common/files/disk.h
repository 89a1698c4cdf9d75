#pragma once
#include <string>
#include <vector>

#include "common/platform/directory_handle.h"
#include "common/platform/entry_status.h"
#include "common/platform/volume.h"

// The file system as the passes that move entries between a website tree and its backup tree
// see it (cleaning and restore). Abstract so that tests can make any single call fail the way a
// real disk does (no space left, another file system, access denied, an I/O error, a target
// that appears between the look and the move) and prove that no entry is lost and no row says
// what did not happen. qevRealDisk() is the one the programs use.
//
// Every directory is a DirectoryHandle: opened level by level without following a link, and
// every later call is relative to it, so a link planted on the way never redirects a pass.
class Disk {
 public:
  using Directory = sorrel::platform::DirectoryHandle;
  using EntryStatus = sorrel::platform::EntryStatus;
  using MoveResult = Directory::MoveResult;
  using SubdirectoryState = Directory::SubdirectoryState;

  virtual ~Disk() = default;

  // The mount points of this process, for the volume that holds a path and for the mount
  // points an entry would carry along if it moved. Empty when the table cannot be read.
  virtual std::vector<sorrel::platform::MountPoint> mountTable() = 0;

  // What is at an absolute path; a final link is not followed and counts as a file. File or
  // Directory (with its device); NotFound when the parent directory exists and the entry does
  // not; ParentNotFound when a level above is missing or no directory; Error for anything else
  // (no access, an I/O error), which says nothing about whether the entry exists.
  virtual EntryStatus status(const std::string& path) = 0;

  // An absolute path opened level by level, no link followed. Not valid when a level is
  // missing, no directory, a link, or cannot be opened (no access, an I/O error).
  virtual Directory openDirectory(const std::string& path) = 0;

  // The subdirectory name of parent, made (mode 0755) when missing, then opened without
  // following a link. Valid only for a real directory on the parent's file system, with state
  // Created or Existed; NotCreated when it could not be made (no space, no access, an I/O
  // error); NotARealDirectory when a link, a file or a mount point holds the name, or it cannot
  // be opened.
  virtual Directory openOrMakeSubdirectory(const Directory& parent, const std::string& name,
                                           SubdirectoryState& state) = 0;

  // One name in directory, a link not followed (it is a File): File, Directory, NotFound, or
  // Error when it cannot be looked at.
  virtual EntryStatus look(const Directory& directory, const std::string& name) = 0;

  // Every entry of directory but "." and "..", in listing order. False when it cannot be read
  // whole; entries then holds what was read before the failure.
  virtual bool list(const Directory& directory, std::vector<Directory::Entry>& entries) = 0;

  // Renames name in from to toName in to, atomically and never replacing an existing entry:
  // the entry is whole at exactly one of the two places afterwards. Moved; TargetExists when
  // something holds toName (nothing moved); Failed for any other refusal (another file system,
  // no space, no access, an I/O error), nothing moved.
  virtual MoveResult moveNoReplace(const Directory& from, const std::string& name, const Directory& to,
                                   const std::string& toName) = 0;

  // Removes the subdirectory name of directory when it is empty. False when it is not empty,
  // not a directory, or cannot be removed; it then stays as it was.
  virtual bool removeEmptyDirectory(const Directory& directory, const std::string& name) = 0;
};

// The real file system, for callers that do not pass their own.
Disk& qevRealDisk();
