/*
 * Tests the cleaning pass, which takes the rows marked for cleaning (CompactDatabase '2'), moves
 * each entry below a dated backup directory on its own volume and sets its row to '1' with a text
 * saying what happened. Each test records rows as the scanner would, runs qevRunCleaningPass with
 * fixed date and time levels, and checks the file tree, the rows and what the hooks reported
 * through RecordedPass. CleaningPassTest mounts two tmpfs volumes inside a private mount
 * namespace. CleaningPassDiskFaultTest uses a plain temporary directory and a FaultyDisk that
 * fails one chosen call. One test forks a child pass and kills it partway through.
 */
#include "maintenance/cleaning/cleaning_pass.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "common/files/long_path.h"
#include "common/store/datastore.h"
#include "common/text/stored_name.h"
#include "common/text/text_codec.h"
#include "maintenance/restore/backup_location.h"
#include "support/companions.h"
#include "support/deep_tree.h"
#include "support/faulty_disk.h"
#include "support/mount_namespace.h"
#include "support/program_dir.h"

namespace fs = std::filesystem;

namespace {

// Every pass below gets the same date and time unless a test passes its own; backupOf joins them
// as two levels below the backup root.
constexpr const char* kDate = "2012-05-01";
constexpr const char* kTime = "10-20-30";

// The scanner stores paths wide-encoded, so the path goes through the same two conversions before
// it is written into filepath; a failed conversion is flagged but its result is still used.
std::string storedPath(const std::string& path) {
  std::u16string wide;
  EXPECT_EQ(qevAnsiToWide(path, wide), 1);
  return qevEncodeStoredName(wide);
}

// Parent directories are made first so that deep entry paths need no setup; binary mode keeps the
// content byte for byte.
void writeFile(const std::string& path, const std::string& content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string, so comparing with the expected content
// also fails when the file is missing.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Records a row as the scanner does and marks it for cleaning.
void addMarkedRow(const std::string& id, const std::string& path, int kind) {
  // CompactDatabase '2' marks the row, and '未处理' is the text an untouched row keeps. Kind is 1 for
  // files and 2 for directories in these tests. qevExecuteSql returns 1 on success.
  ASSERT_EQ(qevExecuteSql("insert into fileinfo (fid, regdate, filenameid, filename, filepath, filesize, "
                          "filesize2, CompactDatabase, filechkval, fileinfo, filetype) values ('1', "
                          "'2012-05-01', '" + id + "', 'bmFtZQ==', '" + storedPath(path) +
                          "', 0, 0, '2', '', '未处理', " + std::to_string(kind) + ")"),
            1);
}

// Reads the column from the row keyed by filenameid, with "id" passed as the ordering column.
std::string rowValue(const std::string& id, const std::string& column) {
  std::string value;
  qevReadLatestValue("fileinfo", "filenameid", id, "id", column, value);
  return value;
}

// Collects everything the pass reports through its hooks, so tests can compare whole sequences of
// messages, positions and not-cleaned entries.
struct RecordedPass {
  std::vector<std::string> messages;
  std::vector<int> positions;
  int progressMaximum = -1;
  int reloads = 0;
  // Each check returns whether the count was above 0 before the decrement. With 1, the first check
  // passes (1 > 0, leaving 0) and the second fails, which is how a stop is pressed after one
  // entry.
  int activeChecksLeft = 1 << 30;  // the operator presses stop when this reaches 0
  std::vector<std::pair<std::string, NotCleanedReason>> notCleaned;

  // The lambdas capture this, so the RecordedPass must outlive the pass that calls them. Their
  // order follows the fields of CleaningPassHooks: progress maximum, progress position,
  // still-active check, message, reload, not-cleaned entry.
  CleaningPassHooks hooks() {
    return CleaningPassHooks{
        [this](int maximum) { progressMaximum = maximum; },
        [this](int position) { positions.push_back(position); },
        [this] { return activeChecksLeft-- > 0; },
        [this](const std::string& text, MessageIcon) { messages.push_back(text); },
        [this] { ++reloads; },
        [this](const NotCleanedEntry& entry) { notCleaned.emplace_back(entry.path, entry.reason); },
    };
  }
};

// The summary names the backup directory of each volume the pass prepared.
std::string summary(unsigned moved, unsigned notCleaned, const std::vector<std::string>& directories) {
  // Mirrors the pass's final message. For example, summary(1, 0, {d}) gives the counts 1 and 0
  // followed by d in quotes and the closing words. A second directory is appended after "、".
  std::string text = "清理文件完成。成功清理 " + std::to_string(moved) + " 个；未清理 " + std::to_string(notCleaned) + " 个。";
  // With no backup directory prepared, only the counts are shown, as when every volume failed.
  if (directories.empty()) return text;
  text += "\r\n\r\n\r\n当前已清理的文件，已经备份到“" + directories[0] + "”";
  for (std::size_t i = 1; i < directories.size(); ++i) text += "、“" + directories[i] + "”";
  return text + " 目录中";
}

// A failed or empty read counts as 0 rows.
int rowsInState(const std::string& state) {
  std::string count;
  qevReadFirstValue("select count(*) as n from fileinfo where CompactDatabase = '" + state + "'", "n", count);
  return count.empty() ? 0 : std::stoi(count);
}

class CleaningPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Outside the private namespace nothing is mounted; each test begins with
    // RUN_IN_PRIVATE_MOUNT_NAMESPACE. The two tmpfs mounts make vol and vol2 separate volumes.
    if (!InPrivateMountNamespace()) return;
    volume_ = work_.path() + "/vol";
    otherVolume_ = work_.path() + "/vol2";
    fs::create_directories(volume_);
    fs::create_directories(otherVolume_);
    ASSERT_TRUE(MountTmpfs(volume_));
    ASSERT_TRUE(MountTmpfs(otherVolume_));
  }

  // The backup directory a pass with kDate and kTime makes on the given volume; suffixes such as
  // "-2" are added when one already exists.
  std::string backupOf(const std::string& volume) const {
    return volume + "/qev_dot_file_backup/" + kDate + "/" + kTime;
  }

  TemporaryDir work_;
  TemporaryProgramDir program_;
  std::string volume_;
  std::string otherVolume_;
};

// The symlink_status check also catches a dangling link left behind. One entry gives progress
// maximum 1, a single position, one reload and one summary naming this volume's backup directory.
TEST_F(CleaningPassTest, MovesEntryBelowDatedBackupTreeKeepingItsPath) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  writeFile(volume_ + "/web/a/con.", "shell");
  addMarkedRow("r1", volume_ + "/web/a/con.", 1);

  RecordedPass pass;
  const CleaningPassResult result = qevRunCleaningPass(pass.hooks(), kDate, kTime);

  EXPECT_EQ(result.moved, 1u);
  EXPECT_FALSE(fs::exists(fs::symlink_status(volume_ + "/web/a/con.")));
  EXPECT_EQ(readFile(backupOf(volume_) + "/web/a/con."), "shell");
  EXPECT_EQ(rowValue("r1", "CompactDatabase"), "1");
  EXPECT_EQ(rowValue("r1", "fileinfo"), kMovedText);
  EXPECT_EQ(pass.progressMaximum, 1);
  EXPECT_EQ(pass.positions, std::vector<int>({1}));
  EXPECT_EQ(pass.reloads, 1);
  EXPECT_EQ(pass.messages, std::vector<std::string>({summary(1, 0, {backupOf(volume_)})}));
}

// Mixes every way an entry can be left: gone, already inside the backup root, moved along with its
// directory, marked twice, and moved by an earlier pass.
TEST_F(CleaningPassTest, HandlesMissingBackedUpDuplicateAndNestedEntries) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  writeFile(volume_ + "/qev_dot_file_backup/old/nul", "kept");
  writeFile(volume_ + "/web/prn/aux.php", "inner");
  writeFile(volume_ + "/web/lpt1", "twice");
  addMarkedRow("missing", volume_ + "/web/gone.", 1);
  addMarkedRow("backedup", volume_ + "/qev_dot_file_backup/old/nul", 1);
  addMarkedRow("dir", volume_ + "/web/prn", 2);
  addMarkedRow("inner", volume_ + "/web/prn/aux.php", 1);
  addMarkedRow("dup1", volume_ + "/web/lpt1", 1);
  addMarkedRow("dup2", volume_ + "/web/lpt1", 1);
  // Moved by an earlier pass and marked again (the desktop program can): where it went stays.
  addMarkedRow("earlier", volume_ + "/web/aux.", 1);
  // The earlier row already carries kMovedText, so finding its file gone must not overwrite that
  // text with kMissingText.
  ASSERT_EQ(qevExecuteSql(std::string("update fileinfo set fileinfo = '") + kMovedText + "' where filenameid = 'earlier'"), 1);

  RecordedPass pass;
  const CleaningPassResult result = qevRunCleaningPass(pass.hooks(), kDate, kTime);

  // Seven rows are taken. Two are moved: the prn directory, carrying aux.php, and the first lpt1
  // row. The other five are not cleaned, which matches summary(2, 5).
  EXPECT_EQ(result.taken, 7u);
  EXPECT_EQ(result.moved, 2u);  // the directory (with its inner entry) and the first lpt1 visit
  // aux.php inside prn and the second visit to lpt1 both count as moved along.
  EXPECT_EQ(result.movedAlong, 2u);
  using Reason = NotCleanedReason;
  const std::vector<std::pair<std::string, NotCleanedReason>> notCleaned = {
      {volume_ + "/web/gone.", Reason::Gone},
      {volume_ + "/qev_dot_file_backup/old/nul", Reason::InBackupTree},
      {volume_ + "/web/prn/aux.php", Reason::MovedAlong},
      {volume_ + "/web/lpt1", Reason::MovedAlong},
      {volume_ + "/web/aux.", Reason::Gone},
  };
  EXPECT_EQ(pass.notCleaned, notCleaned);
  EXPECT_EQ(readFile(backupOf(volume_) + "/web/prn/aux.php"), "inner");
  EXPECT_EQ(readFile(backupOf(volume_) + "/web/lpt1"), "twice");
  EXPECT_EQ(readFile(volume_ + "/qev_dot_file_backup/old/nul"), "kept");

  struct Expected {
    const char* id;
    const char* state;
    const char* text;
  };
  // Only the row inside the backup root keeps '2'. Every other row becomes '1', whether its entry
  // was moved, missing or carried along.
  const Expected rows[] = {
      {"missing", "1", kMissingText},
      {"backedup", "2", "未处理"},       // already in the backup root: left alone
      {"dir", "1", kMovedText},
      {"inner", "1", kMissingText},      // went along with its directory
      {"dup1", "1", kMovedText},         // the second visit finds it gone, and keeps where it went
      {"dup2", "1", kMovedText},
      {"earlier", "1", kMovedText},
  };
  for (const Expected& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(rowValue(row.id, "CompactDatabase"), row.state);
    EXPECT_EQ(rowValue(row.id, "fileinfo"), row.text);
  }
  EXPECT_EQ(pass.messages, std::vector<std::string>({summary(2, 5, {backupOf(volume_)})}));
}

// activeChecksLeft 1 lets the first entry through, and the second check stops the pass. The
// untouched second row keeps '2' and is still counted in the summary as not cleaned.
TEST_F(CleaningPassTest, StopEndsPassBeforeNextEntryAndStillSummarizes) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  writeFile(volume_ + "/a/com1", "1");
  writeFile(volume_ + "/a/com2", "2");
  addMarkedRow("first", volume_ + "/a/com1", 1);
  addMarkedRow("second", volume_ + "/a/com2", 1);

  RecordedPass pass;
  pass.activeChecksLeft = 1;
  const CleaningPassResult result = qevRunCleaningPass(pass.hooks(), kDate, kTime);

  EXPECT_EQ(result.moved, 1u);
  EXPECT_TRUE(fs::exists(volume_ + "/a/com2"));
  EXPECT_EQ(rowValue("second", "CompactDatabase"), "2");
  EXPECT_EQ(pass.messages, std::vector<std::string>({summary(1, 1, {backupOf(volume_)})}));
}

// Each volume gets its own backup tree with the same date and time levels. The summary lists the
// directories in the order the volumes were prepared.
TEST_F(CleaningPassTest, EntriesOnTwoVolumesShareDateAndTimeOnTheirOwnVolume) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  writeFile(volume_ + "/x/aux", "one");
  writeFile(otherVolume_ + "/y/aux", "two");
  addMarkedRow("one", volume_ + "/x/aux", 1);
  addMarkedRow("two", otherVolume_ + "/y/aux", 1);

  RecordedPass pass;
  EXPECT_EQ(qevRunCleaningPass(pass.hooks(), kDate, kTime).moved, 2u);
  EXPECT_EQ(readFile(backupOf(volume_) + "/x/aux"), "one");
  EXPECT_EQ(readFile(backupOf(otherVolume_) + "/y/aux"), "two");
  EXPECT_EQ(pass.messages, std::vector<std::string>({summary(2, 0, {backupOf(volume_), backupOf(otherVolume_)})}));
}

// Through the link, the path appears to lie on vol while the file is on vol2. The file stays where
// it is and its row stays marked.
TEST_F(CleaningPassTest, EntryReachedThroughLinkToAnotherVolumeIsSkipped) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  writeFile(otherVolume_ + "/real/nul", "elsewhere");
  fs::create_directory_symlink(otherVolume_ + "/real", volume_ + "/linked");
  addMarkedRow("linked", volume_ + "/linked/nul", 1);

  RecordedPass pass;
  EXPECT_EQ(qevRunCleaningPass(pass.hooks(), kDate, kTime).moved, 0u);
  EXPECT_EQ(readFile(otherVolume_ + "/real/nul"), "elsewhere");
  EXPECT_EQ(rowValue("linked", "CompactDatabase"), "2");
}

TEST_F(CleaningPassTest, EntryWithAMountPointAtOrBelowItStaysInPlace) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  struct Case {
    const char* name;
    std::string entry;
    std::string mountPoint;
    std::vector<std::string> backupDirectories;
  };
  // In the first case no backup directory is listed, because the only entry is itself a mount
  // point. In the second case the volume is prepared but the directory with a mount below it is
  // kept. Mounts from the first case remain while the second runs.
  const Case cases[] = {
      {"the entry is a mount point", volume_ + "/web/con.", volume_ + "/web/con.", {}},  // a volume root itself
      {"a mount point below the entry", volume_ + "/web/prn", volume_ + "/web/prn/uploads/2012", {backupOf(volume_)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(c.mountPoint);
    ASSERT_TRUE(MountTmpfs(c.mountPoint));
    writeFile(c.mountPoint + "/index.php", "site");
    // Rows are cleared so that each case sees only its own entry.
    ASSERT_EQ(qevExecuteSql("delete from fileinfo"), 1);
    addMarkedRow("mounted", c.entry, 2);

    RecordedPass pass;
    EXPECT_EQ(qevRunCleaningPass(pass.hooks(), kDate, kTime).moved, 0u);
    EXPECT_EQ(readFile(c.mountPoint + "/index.php"), "site");
    // Nothing of the entry may appear in the backup tree, not even a partial copy.
    EXPECT_FALSE(fs::exists(backupOf(volume_) + c.entry.substr(volume_.size())));
    EXPECT_EQ(rowValue("mounted", "CompactDatabase"), "2");
    EXPECT_EQ(pass.messages, std::vector<std::string>({summary(0, 1, c.backupDirectories)}));
  }
}

// Each case turns one level of the backup path into a link to vol/served and checks that the link
// is never followed.
TEST_F(CleaningPassTest, LinkAnywhereInTheBackupTreeNeverRedirectsAnEntry) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  const std::string root = volume_ + "/qev_dot_file_backup";
  struct Case {
    std::string link;  // made a link to a served directory of the same volume
    bool reported;     // the backup directory itself cannot be made
  };
  // The first three cases make the backup directory itself unmakeable, which gives the error
  // message and an empty summary. In the last case the link lies inside an existing time
  // directory, so the pass makes "-2" beside it and moves there.
  const Case cases[] = {
      {root, true},
      {root + "/" + kDate, true},
      {backupOf(volume_), true},
      // In a time directory another pass made: this pass makes one of its own beside it.
      {backupOf(volume_) + "/web", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // Resets the backup tree and the served directory left by the previous case.
    fs::remove_all(root);
    fs::remove_all(volume_ + "/served");
    fs::create_directories(volume_ + "/served");
    fs::create_directories(fs::path(c.link).parent_path());
    fs::create_directory_symlink(volume_ + "/served", c.link);
    writeFile(volume_ + "/web/con.", "shell");
    ASSERT_EQ(qevExecuteSql("delete from fileinfo"), 1);
    addMarkedRow("r1", volume_ + "/web/con.", 1);

    RecordedPass pass;
    EXPECT_EQ(qevRunCleaningPass(pass.hooks(), kDate, kTime).moved, c.reported ? 0u : 1u);
    // served stays empty and the link survives, so nothing was written or moved through it.
    EXPECT_TRUE(fs::is_empty(volume_ + "/served"));
    EXPECT_TRUE(fs::is_symlink(c.link));
    if (c.reported) {
      EXPECT_EQ(readFile(volume_ + "/web/con."), "shell");
      EXPECT_EQ(rowValue("r1", "CompactDatabase"), "2");
      EXPECT_EQ(pass.messages, std::vector<std::string>(
                                   {"建立备份目录 " + backupOf(volume_) + " 失败，请重试！", summary(0, 1, {})}));
    } else {
      EXPECT_EQ(readFile(backupOf(volume_) + "-2/web/con."), "shell");
      EXPECT_EQ(pass.messages, std::vector<std::string>({summary(1, 0, {backupOf(volume_) + "-2"})}));
    }
  }
}

// Three passes with the same date and time get "", "-2" and "-3" in turn, each holding only its
// own copy of con.
TEST_F(CleaningPassTest, EveryPassGetsABackupDirectoryOfItsOwnEvenInTheSameSecond) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  for (const std::string& suffix : {std::string(), std::string("-2"), std::string("-3")}) {
    SCOPED_TRACE(suffix);
    writeFile(volume_ + "/web/con.", "pass" + suffix);
    ASSERT_EQ(qevExecuteSql("delete from fileinfo"), 1);
    addMarkedRow("r1", volume_ + "/web/con.", 1);
    RecordedPass pass;
    const CleaningPassResult result = qevRunCleaningPass(pass.hooks(), kDate, kTime);
    EXPECT_EQ(result.backupDirectories, std::vector<std::string>({backupOf(volume_) + suffix}));
    EXPECT_EQ(readFile(backupOf(volume_) + suffix + "/web/con."), "pass" + suffix);
  }
  // "-3" was made by a pass and is accepted. A "-1" made by hand is rejected, so only the suffixes
  // the pass makes are recognised.
  BackupLocation located;
  EXPECT_EQ(qevLocateBackupDirectory(backupOf(volume_) + "-3", located), BackupLocationCheck::Usable);
  fs::create_directories(backupOf(volume_) + "-1");
  EXPECT_EQ(qevLocateBackupDirectory(backupOf(volume_) + "-1", located), BackupLocationCheck::NotABackupDirectory);
}

TEST_F(CleaningPassTest, UnusableBackupDirectoryIsReportedOnceAndKeepsEveryEntryOfItsVolume) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  const std::string checksumMessage =
      "文件“qevxconfig.exe”校验值错误，或无法访问，请重试！\r\n\r\n\r\n"
      "如果多次尝试后，仍然无法启动，请联系我们的客服人员，我们将热诚为您服务。";
  struct Case {
    const char* name;
    std::function<void()> arrange;
    unsigned moved;
    std::vector<std::string> messages;
  };
  // In the first case only vol fails: its three entries stay, vol2's entry is moved, and the
  // summary reads (1, 3, {vol2 backup}). In the second case the checksum message appears once for
  // each volume, nothing moves and the summary reads (0, 4).
  const Case cases[] = {
      {"the backup root is a plain file",
       [&] { writeFile(volume_ + "/qev_dot_file_backup", "not a directory"); },
       1,
       {"建立备份目录 " + backupOf(volume_) + " 失败，请重试！", summary(1, 3, {backupOf(otherVolume_)})}},
      {"the access tool fails its check (on each volume)",
       [&] {
         // The companion is written and then overwritten with different content, so its check
         // fails on each volume.
         writeCompanion(program_.path(), "qevxconfig");
         writeFile(program_.path() + "qevxconfig", "#!/bin/sh\n# changed\n");
       },
       0,
       {checksumMessage, checksumMessage, summary(0, 4, {})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left on both volumes and in the program directory.
    fs::remove_all(volume_ + "/qev_dot_file_backup");
    fs::remove_all(otherVolume_ + "/qev_dot_file_backup");
    fs::remove(program_.path() + "qevxconfig");
    c.arrange();
    ASSERT_EQ(qevExecuteSql("delete from fileinfo"), 1);
    for (int i = 0; i < 3; ++i) {
      writeFile(volume_ + "/web/nul." + std::to_string(i), "kept");
      addMarkedRow("kept" + std::to_string(i), volume_ + "/web/nul." + std::to_string(i), 1);
    }
    writeFile(otherVolume_ + "/web/nul", "other");
    addMarkedRow("other", otherVolume_ + "/web/nul", 1);

    RecordedPass pass;
    EXPECT_EQ(qevRunCleaningPass(pass.hooks(), kDate, kTime).moved, c.moved);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(readFile(volume_ + "/web/nul." + std::to_string(i)), "kept");
      EXPECT_EQ(rowValue("kept" + std::to_string(i), "CompactDatabase"), "2");
    }
    EXPECT_EQ(pass.messages, c.messages);
  }
}

TEST_F(CleaningPassTest, PassTakesEveryRowTheListShowsAndCountsEveryMarkedRowNotCleaned) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  constexpr int kListRows = 10000;
  std::vector<std::string> rows;
  // 10001 marked rows, all pointing at missing files; the loop bound is inclusive.
  for (int i = 0; i <= kListRows; ++i) {  // one more than the list shows, as compaction marks them all
    rows.push_back("insert into fileinfo (filenameid, filepath, CompactDatabase, fileinfo) values ('g" +
                   std::to_string(i) + "', '" + storedPath(volume_ + "/gone/con." + std::to_string(i)) +
                   "', '2', '未处理')");
  }
  // All inserts go in one call, which returns 1 on success.
  ASSERT_EQ(qevExecuteSqlList(rows), 1);

  RecordedPass pass;
  const CleaningPassResult result = qevRunCleaningPass(pass.hooks(), kDate, kTime);

  // The pass takes only the first 10000 rows. Those become '1'; row g10000 keeps '2'. The summary
  // still counts all 10001 as not cleaned: 10000 missing plus the one not taken.
  EXPECT_EQ(result.taken, static_cast<unsigned>(kListRows));
  EXPECT_EQ(rowsInState("1"), kListRows);
  EXPECT_EQ(rowValue("g" + std::to_string(kListRows), "CompactDatabase"), "2");
  EXPECT_EQ(pass.messages, std::vector<std::string>({summary(0, kListRows + 1, {backupOf(volume_)})}));
}

// With no marked rows, the pass shows a different message, reports no summary and asks for no
// reload.
TEST_F(CleaningPassTest, NothingMarkedShowsTheZeroRecordsMessage) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  RecordedPass pass;
  const CleaningPassResult result = qevRunCleaningPass(pass.hooks(), kDate, kTime);
  EXPECT_FALSE(result.summarized);
  EXPECT_EQ(pass.messages, std::vector<std::string>({"获取到的需要清理的目录文件记录数为0，请先扫描文件！"}));
  EXPECT_EQ(pass.reloads, 0);
}


// A child process runs a pass and is killed in the middle of it. The parent checks that no entry
// was lost or duplicated, then runs a second pass with a new time level and checks that it
// finishes the rest.
TEST_F(CleaningPassTest, KilledPassLosesNoEntryAndARestartFinishesTheRest) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  constexpr int kEntries = 400;
  // Entries are spread over seven directories, and their contents differ in length so that a
  // truncated copy is noticed.
  auto source = [this](int i) { return volume_ + "/web/d" + std::to_string(i % 7) + "/con." + std::to_string(i); };
  auto content = [](int i) { return "entry " + std::to_string(i) + std::string(i % 50, '.'); };
  for (int i = 0; i < kEntries; ++i) {
    writeFile(source(i), content(i));
    addMarkedRow("e" + std::to_string(i), source(i), 1);
  }

  // The child shares the volumes and the database files with the parent.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RecordedPass pass;
    CleaningPassHooks hooks = pass.hooks();
    // A pass outruns the poll below on a busy machine: each entry waits a little, so the kill
    // lands in the middle of the pass (in a move, between moves or in a row write).
    hooks.setProgressPosition = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    qevRunCleaningPass(hooks, kDate, kTime);
    // _exit ends the child without running the parent's test teardown or exit handlers.
    _exit(0);
  }
  while (rowsInState("1") < kEntries / 4) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // If the child exited normally, the interrupted state this test checks never existed.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the pass ended before it could be killed";

  const std::string firstBackup = backupOf(volume_);
  int handled = 0;
  for (int i = 0; i < kEntries; ++i) {
    SCOPED_TRACE(source(i));
    const std::string backedUp = firstBackup + source(i).substr(volume_.size());
    const bool atPlace = fs::exists(source(i));
    // Comparing the two booleans for inequality checks that the entry is in exactly one of the two
    // places.
    EXPECT_NE(atPlace, fs::exists(backedUp));  // at exactly one of the two places
    EXPECT_EQ(readFile(atPlace ? source(i) : backedUp), content(i));
    const std::string state = rowValue("e" + std::to_string(i), "CompactDatabase");
    EXPECT_TRUE(state == "1" || state == "2") << state;
    // A '1' row whose entry is still in place would mean the row was written before the move.
    if (state == "1") {
      EXPECT_FALSE(atPlace);
    }
    handled += state == "1";
  }
  // Fewer than 400 handled proves the kill landed before the pass finished.
  EXPECT_LT(handled, kEntries);

  RecordedPass restart;
  // A different time level keeps the restart's backup directory apart from the killed pass's.
  // Entries moved earlier are already gone, so each entry is found in one of the two directories.
  qevRunCleaningPass(restart.hooks(), kDate, "10-20-31");
  const std::string secondBackup = volume_ + "/qev_dot_file_backup/" + kDate + "/10-20-31";
  for (int i = 0; i < kEntries; ++i) {
    SCOPED_TRACE(source(i));
    const std::string below = source(i).substr(volume_.size());
    EXPECT_FALSE(fs::exists(source(i)));
    const std::string backedUp = fs::exists(firstBackup + below) ? firstBackup + below : secondBackup + below;
    EXPECT_EQ(readFile(backedUp), content(i));
  }
  // After the restart, every row is '1'.
  EXPECT_EQ(rowsInState("1"), kEntries);
}

// The real file system with a volume of its own in a temporary directory, where the disk fails
// the one call a case picks.
class CleaningPassDiskFaultTest : public ::testing::Test {
 protected:
  // Three entries in /web/a, so the call numbers in the cases below can be derived per entry.
  static constexpr int kEntries = 3;

  std::string entry(int i) const { return volume_ + "/web/a/con." + std::to_string(i); }
  std::string backedUp(int i) const { return backup_ + "/web/a/con." + std::to_string(i); }
  static std::string content(int i) { return "entry " + std::to_string(i); }

  // Each case starts from a fresh volume directory and freshly marked rows.
  void recordEntries() {
    fs::remove_all(volume_);
    ASSERT_EQ(qevExecuteSql("delete from fileinfo"), 1);
    for (int i = 0; i < kEntries; ++i) {
      writeFile(entry(i), content(i));
      addMarkedRow("e" + std::to_string(i), entry(i), 1);
    }
  }

  TemporaryDir work_;
  TemporaryProgramDir program_;
  // volume_ is built from work_, and backup_ from volume_. Both rely on the members being declared
  // in this order.
  const std::string volume_ = work_.path() + "/vol";
  const std::string backup_ = volume_ + "/qev_dot_file_backup/" + kDate + "/" + kTime;
};

// Each case fails one numbered disk call and checks that every entry ends up whole in exactly one
// place, with a row and a reason to match.
TEST_F(CleaningPassDiskFaultTest, AFailingDiskLosesNoEntryAndRowsAndSummarySayWhatHappened) {
  const std::string notMade = "建立备份目录 " + backup_ + " 失败，请重试！";
  const std::string notReached = "访问备份目录 " + backup_ + " 失败，请重试！";
  // Calls of a pass over the three entries of /web/a: OpenDirectory 1 is the volume root,
  // MakeDirectory 1 to 3 the backup directory's levels; entry i then takes Status i + 1,
  // OpenDirectory i + 2 (its directory), Look i + 1, MakeDirectory 4 + 2i and 5 + 2i ("web" and
  // "a" below the backup directory) and Move i + 1.
  struct Case {
    const char* name;
    DiskCall call;
    int nth;
    DiskFault fault;
    std::set<int> stay;              // entries left in place, their rows still marked
    std::vector<std::string> shown;  // messages before the summary
    NotCleanedReason reason;         // of every entry left in place
  };
  using Reason = NotCleanedReason;
  // Worked numbers: Move 2 is entry 1's move. MakeDirectory 4 = 4 + 2·0 is entry 0's "web" level,
  // and 6 = 4 + 2·1 is entry 1's. OpenDirectory 3 = 1 + 2 is entry 1's directory. Failing
  // MakeDirectory 1–3 or OpenDirectory 1 stops the backup directory itself, so all three entries
  // stay.
  const Case cases[] = {
      {"no space left for a move", DiskCall::Move, 2, DiskFault::NoSpace, {1}, {}, Reason::MoveFailed},
      {"a mount came between the check and the move", DiskCall::Move, 2, DiskFault::CrossDevice, {1}, {}, Reason::MoveFailed},
      {"a move is denied", DiskCall::Move, 2, DiskFault::AccessDenied, {1}, {}, Reason::MoveFailed},
      {"a move meets an I/O error", DiskCall::Move, 2, DiskFault::IoError, {1}, {}, Reason::MoveFailed},
      {"the target appears between the look and the move", DiskCall::Move, 2, DiskFault::TargetAppears, {1}, {}, Reason::TargetExists},
      {"no space left for the backup root", DiskCall::MakeDirectory, 1, DiskFault::NoSpace, {0, 1, 2}, {notMade}, Reason::NoBackupDirectory},
      {"the time level is denied", DiskCall::MakeDirectory, 3, DiskFault::AccessDenied, {0, 1, 2}, {notMade}, Reason::NoBackupDirectory},
      {"the volume root cannot be opened", DiskCall::OpenDirectory, 1, DiskFault::IoError, {0, 1, 2}, {notReached}, Reason::NoBackupDirectory},
      {"no space left for a level below the backup directory", DiskCall::MakeDirectory, 4, DiskFault::NoSpace, {0}, {}, Reason::MoveFailed},
      {"an existing level below the backup directory cannot be opened", DiskCall::MakeDirectory, 6,
       DiskFault::IoError, {1}, {}, Reason::MoveFailed},
      {"the entry's directory is denied", DiskCall::OpenDirectory, 3, DiskFault::AccessDenied, {1}, {}, Reason::DirectoryNotOpened},
      {"the entry cannot be looked at", DiskCall::Look, 2, DiskFault::IoError, {1}, {}, Reason::NotLookedAt},
      {"the entry's status meets an I/O error", DiskCall::Status, 2, DiskFault::IoError, {1}, {}, Reason::NotLookedAt},
      {"the entry's status is denied", DiskCall::Status, 2, DiskFault::AccessDenied, {1}, {}, Reason::NotLookedAt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recordEntries();
    RecordedPass pass;
    CleaningPassResult result;
    {
      FaultyDisk disk({volume_});
      disk.failCall(c.call, c.nth, c.fault);
      result = qevRunCleaningPass(pass.hooks(), kDate, kTime, disk);
    }

    // Every entry not listed in stay must have been moved.
    const unsigned moved = kEntries - static_cast<unsigned>(c.stay.size());
    EXPECT_EQ(result.moved, moved);
    for (int i = 0; i < kEntries; ++i) {
      SCOPED_TRACE(entry(i));
      const bool stays = c.stay.count(i) != 0;
      // At exactly one of its two places, whole; its row says which.
      EXPECT_EQ(fs::is_regular_file(fs::symlink_status(entry(i))), stays);
      EXPECT_EQ(fs::is_regular_file(fs::symlink_status(backedUp(i))), !stays);
      EXPECT_EQ(readFile(stays ? entry(i) : backedUp(i)), content(i));
      EXPECT_EQ(rowValue("e" + std::to_string(i), "CompactDatabase"), stays ? "2" : "1");
      EXPECT_EQ(rowValue("e" + std::to_string(i), "fileinfo"), stays ? "未处理" : kMovedText);
    }
    std::vector<std::pair<std::string, NotCleanedReason>> notCleaned;
    for (int i : c.stay) notCleaned.emplace_back(entry(i), c.reason);
    EXPECT_EQ(pass.notCleaned, notCleaned);
    std::vector<std::string> expected = c.shown;
    // The backup directory appears in the summary only when no message was shown about it, that
    // is, when it was made.
    expected.push_back(summary(moved, kEntries - moved, c.shown.empty() ? std::vector<std::string>{backup_}
                                                                        : std::vector<std::string>{}));
    EXPECT_EQ(pass.messages, expected);
  }
}

TEST_F(CleaningPassTest, EntriesBeyondPathMaxAreMovedToo) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  // Thirty levels of 200-character names make the path longer than 4096 bytes.
  const std::string deep = makeDeepTree(volume_, 30, std::string(200, 'd'));
  ASSERT_GT(deep.size(), 4096u);
  std::u16string entry;
  ASSERT_EQ(qevAnsiToWide(deep + "/nul", entry), 1);
  // The entry is written through the wide-path helper; qevWriteWholeFile returns 1 on success.
  ASSERT_EQ(qevWriteWholeFile(entry, "deep", 4), 1);
  addMarkedRow("deep", deep + "/nul", 1);

  RecordedPass pass;
  EXPECT_EQ(qevRunCleaningPass(pass.hooks(), kDate, kTime).moved, 1u);
  EXPECT_EQ(rowValue("deep", "fileinfo"), kMovedText);
  std::u16string backedUp;
  ASSERT_EQ(qevAnsiToWide(backupOf(volume_) + deep.substr(volume_.size()) + "/nul", backedUp), 1);
  // A path kind of 1 marks the backed-up entry as a file at its full deep path below the backup
  // directory.
  EXPECT_EQ(qevGetPathKind(backedUp), 1);
  // Both deep trees are removed with removeDeepTree: the backup copy and the source tree.
  removeDeepTree(volume_ + "/qev_dot_file_backup");
  removeDeepTree(volume_ + "/" + std::string(200, 'd'));
}

}  // namespace
