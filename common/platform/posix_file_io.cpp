#include "common/platform/posix_file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace sorrel::platform::posix {

namespace {

// A temporary name beside the leaf that no other writer in any process picks.
std::string temporaryName(const std::string& leaf) {
  static std::atomic<unsigned> counter{0};
  return "." + leaf.substr(0, 120) + ".tmp-" + std::to_string(getpid()) + "-" +
         std::to_string(counter.fetch_add(1));
}

}  // namespace

bool readFully(int fd, char* buffer, std::uint64_t count, std::uint64_t& done) {
  done = 0;
  while (done < count) {
    const ssize_t got = ::read(fd, buffer + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<std::uint64_t>(got);
  }
  return true;
}

bool writeFully(int fd, const char* bytes, std::uint64_t count) {
  std::uint64_t done = 0;
  while (done < count) {
    const ssize_t put = ::write(fd, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::uint64_t>(put);
  }
  return true;
}

bool writeAndRenameOver(const ParentAndLeaf& parent, const std::string& bytes, mode_t mode,
                        const struct stat* owner) {
  std::string temporary;
  NativeHandle out;
  // A name left behind by a crashed process of the same id is passed over.
  for (int attempt = 0; attempt < 100 && !out.valid(); ++attempt) {
    temporary = temporaryName(parent.leaf);
    out.reset(openat(parent.fd(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.valid() && errno != EEXIST) return false;
  }
  if (!out.valid()) return false;
  if (owner != nullptr && fchown(fdOf(out), owner->st_uid, owner->st_gid) != 0) {
    // Only the owner changes: the file then belongs to this program's user.
  }
  bool ok = writeFully(fdOf(out), bytes.data(), bytes.size()) && fchmod(fdOf(out), mode) == 0 &&
            fsync(fdOf(out)) == 0;
  ok = ::close(static_cast<int>(out.release())) == 0 && ok;
  ok = ok && renameat(parent.fd(), temporary.c_str(), parent.fd(), parent.leaf.c_str()) == 0;
  if (!ok) {
    unlinkat(parent.fd(), temporary.c_str(), 0);
    return false;
  }
  // Make the rename itself durable; a failure here leaves the new file in place.
  const NativeHandle directory(openat(parent.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.valid()) fsync(fdOf(directory));
  return true;
}

}  // namespace sorrel::platform::posix
