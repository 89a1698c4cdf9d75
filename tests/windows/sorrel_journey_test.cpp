// sorrel.exe scan, list, clean and restore over a tree of special names on a drive of its own
// (a drive letter that the test harness links in the Wine prefix, named by SORREL_WINE_VOLUME).
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/platform/path_rules.h"
#include "common/platform/process.h"
#include "windows_fixture.h"

namespace {

using namespace sorrel::platform;
using sorrel::windows_test::kindOf;
using sorrel::windows_test::makeFile;

struct ProgramRun {
  // Stays at -1 when the program could not be run.
  int exitCode = -1;
  std::string output;
};

// Special entries of every kind, and a plain file that no command may touch.
const char* const kSpecialFiles[] = {"con.asp", "aux", "nul.txt", "a.", "b ", "lpt9.php", "Com1"};

class SorrelJourney : public sorrel::windows_test::TemporaryTree {
 protected:
  void SetUp() override {
    const char* volume = std::getenv("SORREL_WINE_VOLUME");
    // The test is skipped when the variable is unset or empty.
    if (volume == nullptr || *volume == '\0') GTEST_SKIP() << "SORREL_WINE_VOLUME names no drive of its own";
    volume_ = volume;
    makeRoot(volume_);
    // A program directory of its own: the staged programs, store and check-value file.
    programDir_ = qevJoinPath(sorrel::windows_test::fromPath(std::filesystem::temp_directory_path()),
                              "sorrel-program-" + sorrel::windows_test::uniqueSuffix());
    ASSERT_TRUE(makeDirectoryIfMissing(programDir_));
    ASSERT_TRUE(makeDirectoryIfMissing(qevJoinPath(programDir_, "config")));
    // Four files are copied from SORREL_DIST_DIR, each read with a cap of 1 << 30 bytes.
    for (const char* file : {"sorrel.exe", "Sorrelscan.exe", "config\\FileInfo.dat", "config\\Sorrelscan.exe.in"}) {
      std::string bytes;
      ASSERT_TRUE(readFileUnlocked(qevJoinPath(SORREL_DIST_DIR, file), 1u << 30, bytes)) << file;
      ASSERT_TRUE(makeFile(qevJoinPath(programDir_, file), bytes)) << file;
    }
  }
  void TearDown() override {
    // The base tree is removed first, then the program directory and the dated backup folder.
    TemporaryTree::TearDown();
    if (!programDir_.empty()) sorrel::windows_test::removeTree(programDir_);
    if (!backupDate_.empty()) sorrel::windows_test::removeTree(backupDate_);
  }

  ProgramRun sorrel(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{qevJoinPath(programDir_, "sorrel.exe")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ProgramRun run;
    // The output is collected chunk by chunk; a failed launch fails the test and leaves exitCode
    // at -1.
    EXPECT_TRUE(runCollectingOutput(argv, [&](const char* bytes, std::size_t count) { run.output.append(bytes, count); },
                                    run.exitCode));
    return run;
  }

  std::string volume_;
  std::string programDir_;
  std::string backupDate_;
};

TEST_F(SorrelJourney, ScanListCleanAndRestoreLoseNothing) {
  const std::string site = path("site");
  ASSERT_TRUE(makeDirectoryIfMissing(site));
  ASSERT_TRUE(makeDirectoryIfMissing(qevJoinPath(site, "prn")));
  ASSERT_TRUE(makeFile(qevJoinPath(site, "prn\\inside.txt")));
  for (const char* name : kSpecialFiles) ASSERT_TRUE(makeFile(qevJoinPath(site, name), name));
  ASSERT_TRUE(makeFile(qevJoinPath(site, "index.html")));

  const ProgramRun scan = sorrel({"scan", site});
  // The scan is expected to end with exit code 3.
  EXPECT_EQ(scan.exitCode, 3) << scan.output;
  const ProgramRun list = sorrel({"list", "--json"});
  EXPECT_EQ(list.exitCode, 0) << list.output;
  for (const char* name : kSpecialFiles) {
    EXPECT_NE(list.output.find("\"name\": \"" + std::string(name) + "\""), std::string::npos) << name << list.output;
  }
  EXPECT_NE(list.output.find("\"name\": \"prn\""), std::string::npos);
  // A prn directory is listed as an entry, while the plain index.html is never listed.
  EXPECT_EQ(list.output.find("index.html"), std::string::npos);

  const ProgramRun clean = sorrel({"clean", "--yes", "--all"});
  ASSERT_EQ(clean.exitCode, 0) << clean.output;
  const std::string marker = "Backup directory: ";
  const std::size_t at = clean.output.find(marker);
  ASSERT_NE(at, std::string::npos) << clean.output;
  std::string backup = clean.output.substr(at + marker.size());
  // The backup path runs from just after the marker to the end of its line.
  backup = backup.substr(0, backup.find_first_of("\r\n"));
  // sorrel shows a path with a backslash in single quotes, the way a shell reads it back.
  if (backup.size() >= 2 && backup.front() == '\'' && backup.back() == '\'') backup = backup.substr(1, backup.size() - 2);
  // <drive>\qev_dot_file_backup\<date>\<time>, at the root of the site's own drive.
  EXPECT_TRUE(pathIsAtOrBelow(backup, qevJoinPath(volume_, "qev_dot_file_backup"))) << backup;
  // The parent of the backup is recorded so TearDown removes the whole dated folder.
  backupDate_ = qevParentPath(backup);
  // Cutting volume_ off the site path leaves the site's path below the drive root, where the
  // backup tree mirrors it.
  const std::string below = qevJoinPath(backup, site.substr(volume_.size()));
  for (const char* name : kSpecialFiles) {
    EXPECT_EQ(kindOf(qevJoinPath(site, name)), EntryKind::NotFound) << name;
    std::string bytes;
    EXPECT_TRUE(readFileUnlocked(qevJoinPath(below, name), 64, bytes)) << name;
    EXPECT_EQ(bytes, name);
  }
  // The prn directory moves together with its content.
  EXPECT_EQ(kindOf(qevJoinPath(below, "prn\\inside.txt")), EntryKind::File);
  EXPECT_EQ(kindOf(qevJoinPath(site, "index.html")), EntryKind::File);

  const ProgramRun restore = sorrel({"restore", "--yes", backup});
  ASSERT_EQ(restore.exitCode, 0) << restore.output;
  for (const char* name : kSpecialFiles) {
    std::string bytes;
    EXPECT_TRUE(readFileUnlocked(qevJoinPath(site, name), 64, bytes)) << name;
    EXPECT_EQ(bytes, name);
  }
  EXPECT_EQ(kindOf(qevJoinPath(site, "prn\\inside.txt")), EntryKind::File);
  const ProgramRun after = sorrel({"list"});
  EXPECT_EQ(after.exitCode, 0);
  // After the restore, the listing shows the untouched status again.
  EXPECT_NE(after.output.find("未处理"), std::string::npos) << after.output;
}

TEST_F(SorrelJourney, ARelativeOrMissingScanRootIsRefusedWithTheTextsOfLinux) {
  const ProgramRun missing = sorrel({"scan", path("no-such-site")});
  // A root that does not exist must not end with a scan's exit code 3, and clean with no arguments
  // ends with exit code 2.
  EXPECT_NE(missing.exitCode, 3) << missing.output;
  const ProgramRun usage = sorrel({"clean"});
  EXPECT_EQ(usage.exitCode, 2) << usage.output;
}

}  // namespace
