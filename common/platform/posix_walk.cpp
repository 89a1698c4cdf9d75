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

struct ListedEntry {
  std::string name;
  bool isDirectory = false;
  std::uint64_t size = 0;
};

// One directory on the way down: its listing, the next entry to visit, and what is needed to
// get back to it after a subdirectory.
struct Frame {
  std::vector<ListedEntry> entries;
  std::size_t next = 0;
  std::size_t pathLength = 0;
  dev_t device = 0;
  ino_t inode = 0;
};

bool identify(int fd, dev_t& device, ino_t& inode) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return false;
  device = info.st_dev;
  inode = info.st_ino;
  return true;
}

// The kind and size of one listed name. A link is a file of its own size; a name that vanished
// between the listing and this look is still reported, as a file of size 0.
void describe(int directory, const dirent& item, ListedEntry& entry) {
  if (item.d_type == DT_DIR) {
    entry.isDirectory = true;
    return;
  }
  struct stat info {};
  if (fstatat(directory, item.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return;
  entry.isDirectory = S_ISDIR(info.st_mode);
  if (!entry.isDirectory && info.st_size > 0) entry.size = static_cast<std::uint64_t>(info.st_size);
}

// Reads the whole listing of an open directory in the order the file system returns it.
bool readListing(int directory, std::vector<ListedEntry>& entries) {
  entries.clear();
  return posix::listEntries(directory, [&](const dirent& item, int listingFd) {
    ListedEntry entry;
    entry.name.assign(item.d_name);
    describe(listingFd, item, entry);
    entries.push_back(std::move(entry));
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
    if (!readListing(fdOf(current_), top.entries) || !identify(fdOf(current_), top.device, top.inode)) {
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
    const ListedEntry& entry = frame.entries[frame.next++];
    const std::size_t parentLength = frame.pathLength;
    path_.resize(parentLength);
    appendName(path_, entry.name);
    WalkEntry reported;
    reported.isDirectory = entry.isDirectory;
    reported.name = entry.name;
    reported.path = &path_;
    reported.size = entry.isDirectory ? 0 : entry.size;
    const bool descend = visit_(reported);
    if (entry.isDirectory && descend) enterDirectory(entry.name);
  }

  // Opens and lists a subdirectory of the current one; it becomes the current directory.
  void enterDirectory(const std::string& name) {
    NativeHandle child = posix::openSubdirectory(fdOf(current_), name.c_str(), DirectoryUse::Listing);
    Frame frame;
    if (!child.valid() || !readListing(fdOf(child), frame.entries) ||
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
    for (const ListedEntry& entry : stack_.back().entries) {
      WalkEntry reported;
      reported.isDirectory = entry.isDirectory;
      reported.name = entry.name;
      reported.size = entry.isDirectory ? 0 : entry.size;
      listing_.push_back(reported);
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

bool walkTree(const std::string& root, const WalkVisitor& visit, const WalkSkipped& skipped,
              const WalkListed& listed) {
  if (root.empty() || root[0] != '/') return false;
  TreeWalk walk(root, visit, skipped, listed);
  return walk.run();
}

}  // namespace sorrel::platform
