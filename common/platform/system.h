#pragma once
#include <string>

// Operating-system services of the program itself.
namespace sorrel::platform {

// Absolute path of the running executable (/proc/self/exe); false when it cannot be read.
bool executablePath(std::string& path);

// The absolute path with every link, "." and ".." resolved; false when it cannot be resolved.
bool resolvedPath(const std::string& path, std::string& resolved);

void sleepMilliseconds(int milliseconds);

// The current working directory (absolute, as the kernel knows it); false when it cannot be read.
bool currentDirectory(std::string& path);

}  // namespace sorrel::platform
