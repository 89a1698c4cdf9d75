/*
 * Builds <programDir>/<exeName>, leaves the result Missing when that path does not exist, and
 * otherwise marks it Verified or CheckValueWrong by what qevVerifyCompanionExe answers.
 */
#include "common/process/companion_check.h"

#include "common/files/path_text.h"
#include "common/files/paths.h"
#include "common/process/process.h"

CompanionCheck qevCheckCompanion(const std::string& programDir, const std::string& exeName) {
  CompanionCheck check;
  check.path = qevCollapseSeparators(qevJoinPath(programDir, exeName));
  if (qevPathExists(check.path) != 1) return check;
  check.state = qevVerifyCompanionExe(programDir, exeName, kConfigFolder) == 1 ? CompanionState::Verified
                                                                                 : CompanionState::CheckValueWrong;
  return check;
}
