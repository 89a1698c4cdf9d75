#pragma once
#include <string_view>

// The shape of paths on this system. Code outside this folder asks these instead of spelling
// out "/" or ".exe", so the same code serves Windows paths (drive letters, "\", "\\?\",
// ".exe", names compared without regard to case) once a win32 file answers them. Paths are
// UTF-8 text on every system; text/text_codec.h converts them losslessly to UTF-16 for the
// services that take it.
namespace sorrel::platform {

// The separator between the components of a path ('/' here).
char pathSeparator();

// True for a separator of this system ('/' here; '\' and '/' on Windows).
bool isPathSeparator(char c);

// True when the path is absolute in this system's shape ("/" first here).
bool isAbsolutePath(std::string_view path);

// The root an absolute path starts with ("/" here); empty for a path that is not absolute.
std::string_view pathRoot(std::string_view path);

// What the file names of executables end with ("" here).
std::string_view executableSuffix();

// True when two paths name the same entry by their text alone: byte for byte here, where file
// names are case-sensitive.
bool samePathText(std::string_view a, std::string_view b);

// True when path is prefix itself or lies below it, compared as samePathText does.
bool pathIsAtOrBelow(std::string_view path, std::string_view prefix);

}  // namespace sorrel::platform
