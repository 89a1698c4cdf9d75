/*
 * Small process-wide queries on Linux: the running executable's path from /proc/self/exe, a path's
 * canonical form through realpath, the current directory, and a sleep.
 */
#include "common/platform/system.h"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>
#include <vector>

namespace sorrel::platform {

bool executablePath(std::string& path) {
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  // readlink adds no terminator, and a result that fills the whole usable buffer may be truncated,
  // so it counts as failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size() - 1) return false;
  path.assign(buffer.data(), static_cast<std::size_t>(length));
  return true;
}

bool resolvedPath(const std::string& path, std::string& resolved) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return false;
  resolved = real;
  std::free(real);
  return true;
}

void sleepMilliseconds(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool currentDirectory(std::string& path) {
  path.clear();
  std::vector<char> buffer(PATH_MAX + 1);
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return false;
  path = buffer.data();
  // A working directory not starting with "/" counts as failure.
  return !path.empty() && path.front() == '/';
}

}  // namespace sorrel::platform
