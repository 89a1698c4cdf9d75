#include "common/platform/walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

#include "common/platform/posix_listing.h"
#include "common/platform/posix_resolver.h"

namespace sorrel::platform {

namespace {

using posix::DirectoryUse;
using posix::fdOf;

// One name of a listing; the name itself lies in the frame's name buffer.
struct ListedName {
  std::size_t offset = 0;
  std::uint32_t length = 0;
  bool isDirectory = false;
};

// One directory on the way down: its listing, the next entry to visit, and what is needed to
// get back to it after a subdirectory. The names of a listing share one buffer, each followed
// by a zero byte so that it can be looked at by name, instead of one allocation per name.
struct Frame {
  std::string names;
  std::vector<ListedName> entries;
  std::size_t next = 0;
  std::size_t pathLength = 0;
  dev_t device = 0;
  ino_t inode = 0;

  std::string_view nameOf(const ListedName& entry) const {
    return std::string_view(names).substr(entry.offset, entry.length);
  }
};

bool identify(int fd, dev_t& device, ino_t& inode) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return false;
  device = info.st_dev;
  inode = info.st_ino;
  return true;
}

// The kind of one listed name. The listing tells it on the file systems servers use; only where
// it does not is the entry looked at (a link is a file; a name that vanished meanwhile is still
// reported, as a file).
bool isDirectoryEntry(int directory, const dirent& item) {
  if (item.d_type == DT_DIR) return true;
  if (item.d_type != DT_UNKNOWN) return false;
  struct stat info {};
  return fstatat(directory, item.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

// Reads the whole listing of an open directory in the order the file system returns it.
bool readListing(int directory, Frame& frame) {
  frame.names.clear();
  frame.entries.clear();
  return posix::listEntries(directory, [&](const dirent& item, int listingFd) {
    const std::string_view name(item.d_name);
    ListedName entry;
    entry.offset = frame.names.size();
    entry.length = static_cast<std::uint32_t>(name.size());
    entry.isDirectory = isDirectoryEntry(listingFd, item);
    frame.names.append(name);
    frame.names.push_back('\0');
    frame.entries.push_back(entry);
  });
}

// Appends "/" + name to a directory path (no second "/" after a path that ends with one).
void appendName(std::string& path, std::string_view name) {
  if (path.empty() || path.back() != '/') path += '/';
  path.append(name);
}

// The root as its path leads (links followed), opened for listing.
NativeHandle openRoot(const std::string& root) {
  int errorNumber = 0;
  return posix::openDirectory(root, LinkPolicy::FollowAll, DirectoryUse::Listing, errorNumber);
}

// Reopens a directory by its path below the root, one component at a time without following
// links; used when ".." no longer leads back to the directory the walk came from.
NativeHandle reopenBelowRoot(const std::string& root, const std::string& path) {
  NativeHandle top = openRoot(root);
  if (!top.valid()) return top;
  int errorNumber = 0;
  return posix::openDirectoryBelow(fdOf(top), std::string_view(path).substr(root.size()), LinkPolicy::FollowNone,
                                   DirectoryUse::Listing, errorNumber);
}

class TreeWalk {
 public:
  TreeWalk(const std::string& root, const WalkVisitor& visit, const WalkSkipped& skipped,
           const WalkListed& listed)
      : root_(root), visit_(visit), skipped_(skipped), listed_(listed) {}

  bool run() {
    current_ = openRoot(root_);
    if (!current_.valid()) return false;
    Frame top;
    if (!readListing(fdOf(current_), top) || !identify(fdOf(current_), top.device, top.inode)) {
      return false;
    }
    path_ = root_;
    top.pathLength = path_.size();
    stack_.push_back(std::move(top));
    reportListed();
    while (!stack_.empty()) step();
    return true;
  }

 private:
  void step() {
    Frame& frame = stack_.back();
    if (frame.next == frame.entries.size()) {
      leaveDirectory();
      return;
    }
    const ListedName& entry = frame.entries[frame.next++];
    const std::string_view name = frame.nameOf(entry);
    path_.resize(frame.pathLength);
    appendName(path_, name);
    const WalkEntry reported = walkEntry(entry.isDirectory, name, &path_);
    const bool descend = visit_(reported);
    // The name is followed by a zero byte in the frame's buffer.
    if (entry.isDirectory && descend) enterDirectory(name.data());
  }

  WalkEntry walkEntry(bool isDirectory, std::string_view name, const std::string* path) const {
    WalkEntry reported;
    reported.isDirectory = isDirectory;
    reported.name = name;
    reported.path = path;
    reported.directory = current_.get();
    return reported;
  }

  // Opens and lists a subdirectory of the current one; it becomes the current directory.
  void enterDirectory(const char* name) {
    NativeHandle child = posix::openSubdirectory(fdOf(current_), name, DirectoryUse::Listing);
    Frame frame;
    if (!child.valid() || !readListing(fdOf(child), frame) ||
        !identify(fdOf(child), frame.device, frame.inode)) {
      reportSkipped();
      return;
    }
    frame.pathLength = path_.size();
    current_ = std::move(child);
    stack_.push_back(std::move(frame));
    reportListed();
  }

  // Hands the listing just read, the top of the stack, to listed (when given).
  void reportListed() {
    if (!listed_) return;
    listing_.clear();
    const Frame& frame = stack_.back();
    for (const ListedName& entry : frame.entries) {
      listing_.push_back(walkEntry(entry.isDirectory, frame.nameOf(entry), nullptr));
    }
    listed_(path_, listing_);
  }

  // Back to the parent: through "..", checked against the parent's identity, else by its path.
  void leaveDirectory() {
    stack_.pop_back();
    if (stack_.empty()) return;
    const Frame& parent = stack_.back();
    path_.resize(parent.pathLength);
    NativeHandle up = posix::openSubdirectory(fdOf(current_), "..", DirectoryUse::Listing);
    dev_t device = 0;
    ino_t inode = 0;
    if (!up.valid() || !identify(fdOf(up), device, inode) || device != parent.device ||
        inode != parent.inode) {
      up = reopenBelowRoot(root_, path_);
      if (!up.valid() || !identify(fdOf(up), device, inode) || device != parent.device ||
          inode != parent.inode) {
        // The tree was moved under the walk: what is left of it cannot be reached safely.
        reportSkipped();
        stack_.clear();
        return;
      }
    }
    current_ = std::move(up);
  }

  void reportSkipped() const {
    if (skipped_) skipped_(path_);
  }

  const std::string root_;
  const WalkVisitor& visit_;
  const WalkSkipped& skipped_;
  const WalkListed& listed_;
  std::vector<WalkEntry> listing_;
  NativeHandle current_;
  std::string path_;
  std::vector<Frame> stack_;
};

}  // namespace

std::uint64_t entrySize(const WalkEntry& entry) {
  if (entry.isDirectory) return 0;
  if (entry.sizeListed) return entry.listedSize;
  // The walk keeps a zero byte after every name it hands out.
  struct stat info {};
  if (entry.directory < 0 || fstatat(static_cast<int>(entry.directory), entry.name.data(), &info,
                                     AT_SYMLINK_NOFOLLOW) != 0) {
    return 0;
  }
  return !S_ISDIR(info.st_mode) && info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

bool walkTree(const std::string& root, const WalkVisitor& visit, const WalkSkipped& skipped,
              const WalkListed& listed) {
  if (root.empty() || root[0] != '/') return false;
  TreeWalk walk(root, visit, skipped, listed);
  return walk.run();
}

}  // namespace sorrel::platform
