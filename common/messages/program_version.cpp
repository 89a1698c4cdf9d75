/*
 * Builds the version text from the build's SORREL_VERSION macro and recognizes a lone "--version"
 * argument.
 */
#include "common/messages/program_version.h"

#include <cstring>

std::string qevVersionText(const std::string& programName) { return programName + " " + SORREL_VERSION; }

bool qevIsVersionRequest(int argc, const char* const* argv) {
  return argc == 2 && argv != nullptr && argv[1] != nullptr && std::strcmp(argv[1], "--version") == 0;
}
