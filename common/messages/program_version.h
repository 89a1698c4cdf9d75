#pragma once
#include <string>

// "<program> <version>", the answer of every program to --version.
std::string qevVersionText(const std::string& programName);

// True when the command line is the program's name and "--version" alone.
bool qevIsVersionRequest(int argc, const char* const* argv);
