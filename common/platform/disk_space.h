#pragma once
#include <cstdint>
#include <string>

namespace sorrel::platform {

// The size of the file system that holds a directory and the room an unprivileged writer has
// left on it (blocks kept for the administrator are not counted).
struct DiskSpace {
  std::uint64_t totalBytes = 0;
  std::uint64_t availableBytes = 0;
};

// False when the directory cannot be looked at (missing, no permission).
bool diskSpaceOf(const std::string& directory, DiskSpace& space);

}  // namespace sorrel::platform
