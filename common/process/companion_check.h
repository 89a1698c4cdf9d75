#pragma once
#include <string>

// A companion program of the program directory (the scanner, the access tool, the compaction
// helpers): present, and matching the check value kept for it in the config folder.
enum class CompanionState { Verified, Missing, CheckValueWrong };

struct CompanionCheck {
  std::string path;  // <programDir>/<exeName>, separators collapsed
  CompanionState state = CompanionState::Missing;
};

// Looks for exeName in programDir and verifies its check value (qevVerifyCompanionExe). The
// caller says what each state means to the operator.
CompanionCheck qevCheckCompanion(const std::string& programDir, const std::string& exeName);
