#pragma once
// The one directory-listing loop of the posix files of this layer; not for use outside
// common/platform/.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace sorrel::platform::posix {

// Reads the listing of an open directory (opened for lookup or for listing) in the order the
// file system returns it, "." and ".." left out, and calls each(item, listingFd) per entry;
// listingFd is the directory, for fstatat on the item's name. False when the directory cannot
// be opened for reading or its listing could not be read to the end.
template <typename Each>
bool listEntries(int directory, Each&& each) {
  int listingFd;
  do {
    listingFd = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (listingFd < 0 && errno == EINTR);
  if (listingFd < 0) return false;
  DIR* stream = ::fdopendir(listingFd);
  if (stream == nullptr) {
    ::close(listingFd);
    return false;
  }
  bool complete = true;
  for (;;) {
    errno = 0;
    const dirent* item = ::readdir(stream);
    if (item == nullptr) {
      complete = errno == 0;
      break;
    }
    const std::string_view name(item->d_name);
    if (name.empty() || name == "." || name == "..") continue;
    each(*item, listingFd);
  }
  ::closedir(stream);
  return complete;
}

}  // namespace sorrel::platform::posix
