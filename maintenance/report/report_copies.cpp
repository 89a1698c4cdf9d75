/*
 * Puts report copies in a directory below the program directory, each named file<check value>.dat.
 * It also deletes regular files of that name pattern once their age in days reaches the maximum.
 */
#include "maintenance/report/report_copies.h"

#include <vector>

#include "common/files/path_text.h"
#include "common/files/paths.h"
#include "common/platform/file_age.h"
#include "common/platform/files.h"

namespace {
constexpr const char* kCopyPattern = "file*.dat";
}

std::string qevReportDirectoryOf(const std::string& programDir) {
  return qevCollapseSeparators(qevJoinPath(programDir, kReportDirectoryName));
}

std::string qevReportCopyPath(const std::string& reportDir, const std::string& checkValue) {
  // A reportDir of "/r" and a check value of "ab" give "/r/fileab.dat", which kCopyPattern
  // matches. Collapsing keeps a trailing "/" on reportDir from doubling.
  return qevCollapseSeparators(reportDir + "/file" + checkValue + ".dat");
}

void qevRemoveOldReportCopies(const std::string& reportDir) {
  namespace platform = sorrel::platform;
  std::vector<platform::DirectoryEntry> entries;
  // A directory that cannot be listed leaves nothing to prune.
  if (!platform::listDirectory(reportDir, entries)) return;
  for (const platform::DirectoryEntry& entry : entries) {
    if (!entry.isRegularFile || !platform::nameMatches(kCopyPattern, entry.name)) continue;
    const std::string path = qevJoinPath(reportDir, entry.name);
    std::int64_t days = 0;
    // A file whose age cannot be read is kept.
    if (platform::fileAgeInDays(path, days) && days >= kReportCopyMaxAgeDays) platform::removeFile(path);
  }
}
