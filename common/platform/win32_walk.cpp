#include "common/platform/walk.h"

#include <vector>

#include "common/platform/win32_paths.h"

namespace sorrel::platform {

namespace {

struct ListedEntry {
  std::string name;
  bool isDirectory = false;
  std::uint64_t size = 0;
};

// One directory on the way down: its listing, the next entry to visit, and the handle that keeps
// it in place (opened without FILE_SHARE_DELETE, so it cannot be renamed or replaced by a link
// while the walk is below it).
struct Frame {
  std::vector<ListedEntry> entries;
  std::size_t next = 0;
  std::size_t pathLength = 0;
  NativeHandle pinned;
};

// The hidden and system attributes hide an entry from Explorer and stop a plain delete: the walk
// clears them on every entry it lists. A reparse point keeps its own: clearing them through its
// path would reach what it points to.
void clearHiddenAndSystem(const std::wstring& directory, const WIN32_FIND_DATAW& found) {
  constexpr DWORD kCleared = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  if ((found.dwFileAttributes & kCleared) == 0 || (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return;
  DWORD attributes = found.dwFileAttributes & ~kCleared;
  if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
  SetFileAttributesW((directory + L'\\' + found.cFileName).c_str(), attributes);
}

// Reads a listing whole. A name that has no UTF-8 form (a lone surrogate that stands for no
// byte) cannot be reported or reached again by its text: it is left out and unnamable is set, so
// that the directory is reported as not walked completely instead of losing it silently.
bool readListing(const std::wstring& directory, std::vector<ListedEntry>& entries, bool& unnamable) {
  entries.clear();
  unnamable = false;
  return win32::listEntries(directory, [&](const WIN32_FIND_DATAW& found) {
    clearHiddenAndSystem(directory, found);
    ListedEntry entry;
    entry.name = win32::narrow(found.cFileName);
    if (entry.name.empty()) {
      unnamable = true;
      return;
    }
    entry.isDirectory = win32::isRealDirectory(found.dwFileAttributes);
    if (!entry.isDirectory) entry.size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    entries.push_back(std::move(entry));
  });
}

// Opens a directory so that it stays where it is: a reparse point in its place is refused
// (followRoot only for the root, which may be a link the operator chose).
NativeHandle pinDirectory(const std::wstring& literal, bool followLink) {
  NativeHandle handle = win32::owning(CreateFileW(
      literal.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr));
  if (handle.valid() && win32::statusOfHandle(win32::handleOf(handle)).kind != EntryKind::Directory) handle.reset();
  return handle;
}

void appendName(std::string& path, std::string_view name) {
  if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
  path.append(name);
}

class TreeWalk {
 public:
  TreeWalk(const std::string& root, const WalkVisitor& visit, const WalkSkipped& skipped,
           const WalkListed& listed)
      : root_(root), visit_(visit), skipped_(skipped), listed_(listed) {}

  bool run() {
    Frame top;
    top.pinned = pinDirectory(win32::longPath(root_), true);
    bool unnamable = false;
    if (!top.pinned.valid() || !readListing(win32::longPath(root_), top.entries, unnamable)) return false;
    path_ = root_;
    if (unnamable) reportSkipped();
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
      stack_.pop_back();
      if (!stack_.empty()) path_.resize(stack_.back().pathLength);
      return;
    }
    const ListedEntry& entry = frame.entries[frame.next++];
    path_.resize(frame.pathLength);
    appendName(path_, entry.name);
    WalkEntry reported;
    reported.isDirectory = entry.isDirectory;
    reported.name = entry.name;
    reported.path = &path_;
    reported.sizeListed = true;  // FindFirstFileExW carries every size with the listing
    reported.listedSize = entry.isDirectory ? 0 : entry.size;
    const bool descend = visit_(reported);
    if (entry.isDirectory && descend) enterDirectory();
  }

  void enterDirectory() {
    const std::wstring literal = win32::longPath(path_);
    Frame frame;
    frame.pinned = literal.empty() ? NativeHandle() : pinDirectory(literal, false);
    bool unnamable = false;
    if (!frame.pinned.valid() || !readListing(literal, frame.entries, unnamable)) {
      reportSkipped();
      return;
    }
    if (unnamable) reportSkipped();
    frame.pathLength = path_.size();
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
      reported.sizeListed = true;
      reported.listedSize = entry.isDirectory ? 0 : entry.size;
      listing_.push_back(reported);
    }
    listed_(path_, listing_);
  }

  void reportSkipped() const {
    if (skipped_) skipped_(path_);
  }

  const std::string root_;
  const WalkVisitor& visit_;
  const WalkSkipped& skipped_;
  const WalkListed& listed_;
  std::vector<WalkEntry> listing_;
  std::string path_;
  std::vector<Frame> stack_;
};

}  // namespace

std::uint64_t entrySize(const WalkEntry& entry) { return entry.isDirectory ? 0 : entry.listedSize; }

bool walkTree(const std::string& root, const WalkVisitor& visit, const WalkSkipped& skipped,
              const WalkListed& listed) {
  if (win32::longPath(root).empty()) return false;
  TreeWalk walk(root, visit, skipped, listed);
  return walk.run();
}

}  // namespace sorrel::platform
