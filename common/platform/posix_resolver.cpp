/*
 * Opens directories and entries named by absolute paths, or by names below an open directory,
 * under a link policy, reporting failure as an errno value in an out parameter. A path short
 * enough for one call that may follow links goes to a single openat from AT_FDCWD. Other paths
 * start from an opened root or base and descend with openat: under FollowNone one component at a
 * time with O_NOFOLLOW, otherwise in pieces of up to PATH_MAX - 1 bytes. resolveParent and
 * openEntry split off the leaf so it gets its own link flags, and statusOf and missingKind turn
 * stat results and errno values into the layer's status types.
 */
#include "common/platform/posix_resolver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace sorrel::platform::posix {

namespace {

// Longest piece of a path the kernel takes in one call.
constexpr std::size_t kPieceLimit = PATH_MAX - 1;

int directoryFlags(DirectoryUse use) {
  // Lookup uses O_PATH, which needs no read permission but cannot list. O_CLOEXEC keeps the
  // descriptor out of spawned children.
  return (use == DirectoryUse::Lookup ? O_PATH : O_RDONLY) | O_DIRECTORY | O_CLOEXEC;
}

int openAt(int base, const char* name, int flags, mode_t mode = 0) {
  int fd;
  // Retries only when a signal interrupts the call; any other failure returns -1 with errno left
  // for the caller.
  do {
    fd = ::openat(base, name, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool isLink(int base, const std::string& name) {
  struct stat info {};
  // A failed fstatat counts as not a link, so the caller's errno stays as it was.
  return ::fstatat(base, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// Moves current to piece below it; on failure current is closed and errorNumber says why.
bool descend(NativeHandle& current, const std::string& piece, int flags, int& errorNumber) {
  const int next = openAt(fdOf(current), piece.c_str(), flags);
  if (next < 0) {
    errorNumber = errno;
    // Beside O_DIRECTORY, a link refused by O_NOFOLLOW answers ENOTDIR like a file on the way:
    // name it a link, so that a refused link is an error and not a missing parent.
    if (errorNumber == ENOTDIR && (flags & O_NOFOLLOW) != 0 && isLink(fdOf(current), piece)) errorNumber = ELOOP;
    // Closing current is how failure stops the callers' loops, which test current.valid().
    current.reset();
    return false;
  }
  current.reset(next);
  return true;
}

bool isPlainComponent(std::string_view name) { return name != "." && name != ".."; }

// The next component of relative from start on (runs of "/" skipped); "" when none is left.
std::string_view nextComponent(std::string_view relative, std::size_t& start) {
  // Example: "a//b/" from 0 gives "a" (start 2), skips the empty piece between the slashes, gives
  // "b" (start 5), then "".
  while (start < relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view component = relative.substr(start, end - start);
    start = end + 1;
    if (!component.empty()) return component;
  }
  return {};
}

// Every component on its own, none followed when it is a link, "." and ".." refused.
NativeHandle openEachComponent(NativeHandle current, std::string_view relative, int lastFlags,
                               int& errorNumber) {
  std::size_t start = 0;
  for (std::string_view component = nextComponent(relative, start); current.valid() && !component.empty();
       component = nextComponent(relative, start)) {
    // The invalid handle returned here closes current when it goes out of scope.
    if (!isPlainComponent(component)) {
      errorNumber = EINVAL;
      return {};
    }
    // A component counts as last when only slashes follow it, so in "a/b/" the name b gets
    // lastFlags.
    const bool last = relative.find_first_not_of('/', start) == std::string_view::npos;
    // Every component carries O_NOFOLLOW, the last included, so a link anywhere fails (as ELOOP,
    // see descend).
    const int flags = (last ? lastFlags : directoryFlags(DirectoryUse::Lookup)) | O_NOFOLLOW;
    // The result is not needed: a failed descend invalidates current and ends the loop.
    descend(current, std::string(component), flags, errorNumber);
  }
  return current;
}

// Components grouped into pieces the kernel resolves in one call each (links followed as the
// kernel follows them); the last piece is opened with lastFlags.
NativeHandle openInPieces(NativeHandle current, std::string_view relative, int lastFlags, int& errorNumber) {
  std::string piece;
  std::size_t start = 0;
  for (std::string_view component = nextComponent(relative, start); current.valid() && !component.empty();
       component = nextComponent(relative, start)) {
    // Example: with a 4000-byte piece and a 100-byte component, 4000 + 1 + 100 > 4095, so the
    // piece is opened first and the component starts a new one. A single component longer than the
    // limit still forms a piece of its own.
    if (!piece.empty() && piece.size() + 1 + component.size() > kPieceLimit) {
      if (!descend(current, piece, directoryFlags(DirectoryUse::Lookup), errorNumber)) return current;
      piece.clear();
    }
    if (!piece.empty()) piece += '/';
    piece.append(component);
  }
  // Only the final piece gets lastFlags, so under FollowOnTheWay O_NOFOLLOW touches just the last
  // component; links earlier in the piece are followed by the kernel.
  if (current.valid() && !piece.empty()) descend(current, piece, lastFlags, errorNumber);
  return current;
}

NativeHandle openBelow(NativeHandle base, std::string_view relative, LinkPolicy policy, int lastFlags,
                       int& errorNumber) {
  // errorNumber already holds what failed to open the base.
  if (!base.valid()) return base;
  // c_str would cut the path at an embedded zero byte.
  if (relative.find('\0') != std::string_view::npos) {
    errorNumber = EINVAL;
    return {};
  }
  if (policy == LinkPolicy::FollowNone) return openEachComponent(std::move(base), relative, lastFlags, errorNumber);
  if (policy == LinkPolicy::FollowOnTheWay) lastFlags |= O_NOFOLLOW;
  return openInPieces(std::move(base), relative, lastFlags, errorNumber);
}

NativeHandle openRoot(DirectoryUse use, int& errorNumber) {
  NativeHandle root(openAt(AT_FDCWD, "/", directoryFlags(use)));
  if (!root.valid()) errorNumber = errno;
  return root;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Strictly shorter than PATH_MAX - 1, so the path and its terminator fit with room to spare.
bool fitsOneCall(const std::string& path) { return path.size() < kPieceLimit; }

}  // namespace

NativeHandle openDirectory(const std::string& path, LinkPolicy policy, DirectoryUse use, int& errorNumber) {
  errorNumber = 0;
  // Relative paths and embedded zero bytes both report ENOENT.
  if (!isAbsolute(path) || path.find('\0') != std::string::npos) {
    errorNumber = ENOENT;
    return {};
  }
  if (policy != LinkPolicy::FollowNone && fitsOneCall(path)) {
    const int flags = directoryFlags(use) | (policy == LinkPolicy::FollowOnTheWay ? O_NOFOLLOW : 0);
    NativeHandle directory(openAt(AT_FDCWD, path.c_str(), flags));
    if (!directory.valid()) errorNumber = errno;
    return directory;
  }
  // Example: "/" or "///" leaves only slashes, so the root itself is opened with the requested
  // use.
  const std::string_view relative = std::string_view(path).substr(1);
  if (relative.find_first_not_of('/') == std::string_view::npos) return openRoot(use, errorNumber);
  // The root only starts the walk, so it needs Lookup; the requested use reaches the final
  // directory through lastFlags. If the root fails, openBelow returns its invalid handle.
  return openBelow(openRoot(DirectoryUse::Lookup, errorNumber), relative, policy, directoryFlags(use), errorNumber);
}

NativeHandle openDirectoryBelow(int base, std::string_view relative, LinkPolicy policy, DirectoryUse use,
                                int& errorNumber) {
  errorNumber = 0;
  // Reopening "." gives the resolver its own descriptor and leaves base with the caller; it also
  // fails at once when base is not a directory.
  NativeHandle start(openAt(base, ".", directoryFlags(DirectoryUse::Lookup)));
  if (!start.valid()) {
    errorNumber = errno;
    return start;
  }
  if (relative.find_first_not_of('/') == std::string_view::npos) {
    // An empty or all-slash relative names base itself, reopened so that Listing gets a readable
    // descriptor.
    NativeHandle same(openAt(base, ".", directoryFlags(use)));
    if (!same.valid()) errorNumber = errno;
    return same;
  }
  return openBelow(std::move(start), relative, policy, directoryFlags(use), errorNumber);
}

NativeHandle openSubdirectory(int base, const char* name, DirectoryUse use) {
  return NativeHandle(openAt(base, name, directoryFlags(use) | O_NOFOLLOW));
}

ParentAndLeaf resolveParent(const std::string& path, LinkPolicy policy) {
  ParentAndLeaf result;
  if (!isAbsolute(path) || path.find('\0') != std::string::npos) {
    result.errorNumber = ENOENT;
    return result;
  }
  // Trailing slashes are ignored. Example: "/a/b//" gives last 3, slash 2, leaf "b" and parent
  // "/a/".
  const std::size_t last = path.find_last_not_of('/');
  if (last == std::string::npos) {  // the root itself
    result.leaf = ".";
    result.directory = openRoot(DirectoryUse::Lookup, result.errorNumber);
    return result;
  }
  const std::size_t slash = path.rfind('/', last);
  result.leaf = path.substr(slash + 1, last - slash);
  // Other policies hand "." and ".." to openat on the parent unchanged.
  if (policy == LinkPolicy::FollowNone && !isPlainComponent(result.leaf)) {
    result.errorNumber = EINVAL;
    return result;
  }
  // The parent's own last component is followed unless no link may be followed at all.
  const LinkPolicy parentPolicy = policy == LinkPolicy::FollowNone ? LinkPolicy::FollowNone : LinkPolicy::FollowAll;
  // The parent keeps its trailing slash; "/b" gives parent "/", which openDirectory opens as the
  // root.
  result.directory = openDirectory(path.substr(0, slash + 1), parentPolicy, DirectoryUse::Lookup, result.errorNumber);
  return result;
}

int leafStatFlags(LinkPolicy policy) { return policy == LinkPolicy::FollowAll ? 0 : AT_SYMLINK_NOFOLLOW; }

int leafOpenFlags(LinkPolicy policy) { return policy == LinkPolicy::FollowAll ? 0 : O_NOFOLLOW; }

NativeHandle openEntry(const std::string& path, int flags, LinkPolicy policy, mode_t mode, int& errorNumber) {
  errorNumber = 0;
  // FollowOnTheWay also gets O_NOFOLLOW here: only FollowAll follows the leaf.
  flags |= O_CLOEXEC | leafOpenFlags(policy);
  // Relative paths and embedded zero bytes fall through to resolveParent, which reports ENOENT for
  // them.
  if (policy != LinkPolicy::FollowNone && isAbsolute(path) && fitsOneCall(path) &&
      path.find('\0') == std::string::npos) {
    NativeHandle entry(openAt(AT_FDCWD, path.c_str(), flags, mode));
    if (!entry.valid()) errorNumber = errno;
    return entry;
  }
  ParentAndLeaf parent = resolveParent(path, policy);
  if (!parent.ok()) {
    errorNumber = parent.errorNumber;
    return {};
  }
  NativeHandle entry(openAt(parent.fd(), parent.leaf.c_str(), flags, mode));
  if (!entry.valid()) errorNumber = errno;
  return entry;
}

EntryStatus statusOf(const struct stat& info) {
  EntryStatus status;
  status.device = static_cast<std::uint64_t>(info.st_dev);
  if (S_ISDIR(info.st_mode)) {
    status.kind = EntryKind::Directory;
  } else {
    status.kind = EntryKind::File;
    // A negative st_size is reported as 0; a directory keeps EntryStatus's default size.
    status.size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  }
  return status;
}

EntryKind missingKind(int errorNumber) {
  if (errorNumber == ENOENT) return EntryKind::NotFound;
  // ENOTDIR means a component on the way is not a directory; descend reports a refused link as
  // ELOOP, which lands in Error.
  if (errorNumber == ENOTDIR) return EntryKind::ParentNotFound;
  return EntryKind::Error;
}

}  // namespace sorrel::platform::posix
