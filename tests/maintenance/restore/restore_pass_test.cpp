// Restoring a backup directory of a cleaning pass: which entries go back, which stay, what
// becomes of the rows and of the backup tree, and which directories are refused.
#include "maintenance/restore/restore_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/files/long_path.h"
#include "common/store/datastore.h"
#include "common/text/stored_name.h"
#include "maintenance/restore/backup_location.h"
#include "maintenance/restore/restore_command.h"
#include "support/deep_tree.h"
#include "support/faulty_disk.h"
#include "support/files.h"
#include "support/mount_namespace.h"
#include "support/program_dir.h"
#include "support/scripted_prompter.h"
#include "support/tree_snapshot.h"

namespace fs = std::filesystem;

namespace {

// Row text that, with state "1", marks a cleaned row in these tests; a restored row gets state "0"
// and the same text as the queued row below.
constexpr const char* kMoved = "已清理；已移动到备份目录";
// A second cleaned-row text; the first test shows a row carrying it is reset like the others when
// its entry comes back inside a restored directory.
constexpr const char* kMissing = "已清理；文件或路径不存在，可能在这之前已经动到备份目录";

// Inserts one fileinfo row keyed by id in filenameid, with the path encoded by qevEncodeStoredName
// and the state in CompactDatabase; the other columns are fixed values no test reads. A failed
// insert is fatal only to this helper, so the calling test still goes on.
void addRow(const std::string& id, const std::string& path, const std::string& state, const std::string& text) {
  ASSERT_EQ(qevExecuteSql("insert into fileinfo (fid, regdate, filenameid, filename, filepath, filesize, filesize2, "
                          "CompactDatabase, filechkval, fileinfo, filetype) values ('1', '2012-05-01', '" + id +
                          "', 'bmFtZQ==', '" + qevEncodeStoredName(wide(path)) + "', 0, 0, '" + state + "', '', '" +
                          text + "', 1)"),
            1);
}

// Reads one column of the row for id; value starts empty, so a row that can't be read compares as
// whatever the read leaves in it.
std::string rowValue(const std::string& id, const std::string& column) {
  std::string value;
  qevReadLatestValue("fileinfo", "filenameid", id, "id", column, value);
  return value;
}

// Logs every item the restore reports and carries the list of chosen places; hooks() captures
// this, so the Recorded must outlive the restore it is handed to.
struct Recorded {
  std::vector<RestoreItem> items;
  std::vector<std::string> only;  // the places chosen; empty: all
  RestoreHooks hooks() {
    return RestoreHooks{[this](const RestoreItem& item) { items.push_back(item); }, only};
  }
  // Sorted, so the comparisons don't depend on the order in which the restore walks the tree.
  std::vector<std::string> backupPathsWith(RestoreOutcome outcome) const {
    std::vector<std::string> paths;
    for (const RestoreItem& item : items) {
      if (item.outcome == outcome) paths.push_back(item.backupPath);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
  }
};

// Each test gets two fresh tmpfs volumes and a backup directory on the first one, at a path of the
// qev_dot_file_backup/date/time form that the last test shows qevLocateBackupDirectory accepts.
class RestorePassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing is mounted or made unless the process already runs in a private mount namespace.
    if (!InPrivateMountNamespace()) return;
    volume_ = work_.path() + "/vol";
    otherVolume_ = work_.path() + "/vol2";
    fs::create_directories(volume_);
    fs::create_directories(otherVolume_);
    ASSERT_TRUE(MountTmpfs(volume_));
    ASSERT_TRUE(MountTmpfs(otherVolume_));
    backup_ = volume_ + "/qev_dot_file_backup/2012-05-01/10-20-30";
    fs::create_directories(backup_);
  }

  // An EXPECT and not an ASSERT: a refused location is recorded as a failure, and the restore
  // still runs on whatever located holds.
  BackupLocation location() const {
    BackupLocation located;
    EXPECT_EQ(qevLocateBackupDirectory(backup_, located), BackupLocationCheck::Usable);
    return located;
  }

  // Passes the chosen places and the item log of recorded; dryRun defaults to a real restore.
  RestoreResult restore(Recorded& recorded, bool dryRun = false) {
    return qevRestoreBackupTree(location(), dryRun, recorded.hooks());
  }

  TemporaryDir work_;
  TemporaryProgramDir program_;
  std::string volume_;
  std::string otherVolume_;
  std::string backup_;
};

TEST_F(RestorePassTest, EveryEntryGoesBackToItsPlaceWithItsRowsAndTheEmptiedBackupTreeGoes) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  // Already at its place and absent from the backup tree; it must come through untouched.
  writeFileMakingParents(volume_ + "/web/index.html", "home");
  // The parent of con. exists at its place, so con. can go back on its own.
  fs::create_directories(volume_ + "/web/a");
  writeFileMakingParents(backup_ + "/web/a/con.", "shell");
  writeFileMakingParents(backup_ + "/web/prn/aux.php", "inner");
  writeFileMakingParents(backup_ + "/web/prn/sub/x", "x");
  // A link entry: it must come back as the same link, not as the file it points to.
  fs::create_symlink("/etc/passwd", backup_ + "/web/lpt1");
  // /gone is missing at the volume, so the whole /gone directory goes back, and nul's row is reset
  // with it.
  writeFileMakingParents(backup_ + "/gone/nul", "parent deleted since");
  addRow("con", volume_ + "/web/a/con.", "1", kMoved);
  addRow("prn", volume_ + "/web/prn", "1", kMoved);
  addRow("inner", volume_ + "/web/prn/aux.php", "1", kMissing);  // went along with its directory
  addRow("lpt1", volume_ + "/web/lpt1", "1", kMoved);
  addRow("nul", volume_ + "/gone/nul", "1", kMoved);
  // No entry for this path in the backup tree, so its row is left alone.
  addRow("elsewhere", volume_ + "/other/com1", "1", kMoved);  // cleaned by another pass
  // State 2 and under a restored place, yet it is not a cleaned row, so it is left alone.
  addRow("queued", volume_ + "/web/a/con.x", "2", "未处理");

  Recorded recorded;
  const RestoreResult result = restore(recorded);

  EXPECT_EQ(result.code, 1);
  // Four moves: /web exists at the volume, so the walk goes into it; /web/prn and /gone are
  // missing there and go whole; con. and lpt1 go alone.
  EXPECT_EQ(result.restored, 4u);
  EXPECT_EQ(result.placeTaken + result.notMoved, 0u);
  // Five rows, those of each restored entry and of each entry inside one (inner under prn, nul
  // under gone); elsewhere and queued keep theirs.
  EXPECT_EQ(result.rowsReset, 5u);
  // The emptied date and time levels of the backup tree are gone; only the empty
  // qev_dot_file_backup root stays.
  const TreeSnapshot expected = {
      {"/gone", "dir"},          {"/gone/nul", "file:parent deleted since"},
      {"/qev_dot_file_backup", "dir"},
      {"/web", "dir"},           {"/web/a", "dir"},
      {"/web/a/con.", "file:shell"}, {"/web/index.html", "file:home"},
      {"/web/lpt1", "link:/etc/passwd"},
      {"/web/prn", "dir"},       {"/web/prn/aux.php", "file:inner"},
      {"/web/prn/sub", "dir"},   {"/web/prn/sub/x", "file:x"},
  };
  EXPECT_EQ(snapshotTree(volume_), expected);

  struct Expected {
    const char* id;
    const char* state;
    const char* text;
  };
  const Expected rows[] = {
      {"con", "0", "未处理"},        {"prn", "0", "未处理"}, {"inner", "0", "未处理"},
      {"lpt1", "0", "未处理"},       {"nul", "0", "未处理"}, {"elsewhere", "1", kMoved},
      {"queued", "2", "未处理"},
  };
  for (const Expected& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(rowValue(row.id, "CompactDatabase"), row.state);
    EXPECT_EQ(rowValue(row.id, "fileinfo"), row.text);
  }
}

TEST_F(RestorePassTest, ChosenPlacesAloneGoBackAndTheRestOfThePassStays) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  fs::create_directories(volume_ + "/web/a");
  writeFileMakingParents(backup_ + "/web/a/con.", "shell");
  writeFileMakingParents(backup_ + "/web/a/aux", "aux");
  writeFileMakingParents(backup_ + "/web/prn/page.asp", "inside a directory moved whole");
  // lpt1. is a directory here, so choosing its place brings back the whole directory with x.
  writeFileMakingParents(backup_ + "/web/lpt1./x", "x");
  addRow("con", volume_ + "/web/a/con.", "1", kMoved);
  addRow("aux", volume_ + "/web/a/aux", "1", kMoved);
  addRow("lpt1", volume_ + "/web/lpt1.", "1", kMoved);

  Recorded recorded;
  // Two places with entries of their own, one inside a directory that wasn't chosen, and one with
  // nothing in the backup tree.
  recorded.only = {volume_ + "/web/a/con.", volume_ + "/web/lpt1.", volume_ + "/web/prn/page.asp",
                   volume_ + "/web/never"};
  const RestoreResult result = restore(recorded);

  EXPECT_EQ(result.code, 1);
  // Only con. and lpt1.; aux wasn't chosen, and page.asp lies inside prn.
  EXPECT_EQ(result.restored, 2u);
  EXPECT_EQ(readFile(volume_ + "/web/a/con."), "shell");
  EXPECT_EQ(readFile(volume_ + "/web/lpt1./x"), "x");
  // Not chosen: stays, with its row.
  EXPECT_EQ(readFile(backup_ + "/web/a/aux"), "aux");
  EXPECT_FALSE(fs::exists(volume_ + "/web/a/aux"));
  EXPECT_EQ(rowValue("aux", "CompactDatabase"), "1");
  EXPECT_EQ(rowValue("con", "CompactDatabase"), "0");
  EXPECT_EQ(rowValue("lpt1", "CompactDatabase"), "0");
  // An entry inside a directory whose place is gone is not put back on its own.
  EXPECT_EQ(recorded.backupPathsWith(RestoreOutcome::NotMoved), std::vector<std::string>({backup_ + "/web/prn"}));
  EXPECT_EQ(readFile(backup_ + "/web/prn/page.asp"), "inside a directory moved whole");
  // A chosen place with no entry in the backup tree is listed, not treated as a failure.
  EXPECT_EQ(result.notInBackup, std::vector<std::string>({volume_ + "/web/never"}));
}

TEST_F(RestorePassTest, EntriesWhosePlaceIsTakenStayInTheBackupTreeAndAreListed) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  writeFileMakingParents(volume_ + "/web/con.", "new upload");
  writeFileMakingParents(volume_ + "/web/d/y", "taken");
  // A file stands where the backup holds the directory prn, so prn is taken as a whole.
  writeFileMakingParents(volume_ + "/web/prn", "a file where the directory was");
  // The place of linked is a link to /web/d; the backup's linked directory is taken and never
  // merged through the link, so z doesn't land in /web/d.
  fs::create_directory_symlink(volume_ + "/web/d", volume_ + "/web/linked");
  fs::create_directories(volume_ + "/web/real");
  writeFileMakingParents(backup_ + "/web/con.", "shell");
  writeFileMakingParents(backup_ + "/web/d/x", "free");
  writeFileMakingParents(backup_ + "/web/d/y", "old y");
  writeFileMakingParents(backup_ + "/web/prn/aux", "inner");
  writeFileMakingParents(backup_ + "/web/linked/z", "never through the link");
  // The backup holds a link where the place holds a real directory; taken too.
  fs::create_directory_symlink(volume_ + "/web/d", backup_ + "/web/real");
  addRow("con", volume_ + "/web/con.", "1", kMoved);
  addRow("x", volume_ + "/web/d/x", "1", kMoved);
  addRow("y", volume_ + "/web/d/y", "1", kMoved);

  Recorded recorded;
  const RestoreResult result = restore(recorded);

  // Only d/x: /web/d is a directory at both places, so the walk goes into it and x's place is
  // free.
  EXPECT_EQ(result.restored, 1u);
  // Five taken: con., d/y, linked, prn and real, each reported by its backup path.
  EXPECT_EQ(result.placeTaken, 5u);
  EXPECT_EQ(recorded.backupPathsWith(RestoreOutcome::PlaceTaken),
            (std::vector<std::string>{backup_ + "/web/con.", backup_ + "/web/d/y", backup_ + "/web/linked",
                                      backup_ + "/web/prn", backup_ + "/web/real"}));
  EXPECT_EQ(readFile(volume_ + "/web/d/x"), "free");
  EXPECT_EQ(readFile(volume_ + "/web/con."), "new upload");
  EXPECT_EQ(readFile(volume_ + "/web/d/y"), "taken");
  EXPECT_FALSE(fs::exists(volume_ + "/web/d/z"));
  const TreeSnapshot left = {
      {"/web", "dir"},          {"/web/con.", "file:shell"},  {"/web/d", "dir"},
      {"/web/d/y", "file:old y"}, {"/web/linked", "dir"},      {"/web/linked/z", "file:never through the link"},
      {"/web/prn", "dir"},      {"/web/prn/aux", "file:inner"}, {"/web/real", "link:" + volume_ + "/web/d"},
  };
  EXPECT_EQ(snapshotTree(backup_), left);
  EXPECT_EQ(rowValue("con", "CompactDatabase"), "1");
  EXPECT_EQ(rowValue("x", "CompactDatabase"), "0");
  // A taken entry's row keeps state 1 and its text.
  EXPECT_EQ(rowValue("y", "CompactDatabase"), "1");
  EXPECT_EQ(rowValue("y", "fileinfo"), kMoved);
}

TEST_F(RestorePassTest, DryRunDecidesAlikeAndChangesNothing) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  writeFileMakingParents(volume_ + "/web/taken", "present");
  writeFileMakingParents(backup_ + "/web/taken", "backed up");
  writeFileMakingParents(backup_ + "/web/free/nul", "backed up");
  addRow("free", volume_ + "/web/free/nul", "1", kMissing);
  const TreeSnapshot before = snapshotTree(volume_);

  Recorded recorded;
  const RestoreResult result = restore(recorded, true);

  // A dry run counts as a real one would: /web/free would go back whole and /web/taken is taken.
  EXPECT_EQ(result.restored, 1u);
  EXPECT_EQ(result.placeTaken, 1u);
  // Reported as WouldRestore instead of a restored outcome.
  EXPECT_EQ(recorded.backupPathsWith(RestoreOutcome::WouldRestore), std::vector<std::string>{backup_ + "/web/free"});
  EXPECT_EQ(snapshotTree(volume_), before);
  // The row isn't reset either.
  EXPECT_EQ(rowValue("free", "CompactDatabase"), "1");
}

TEST_F(RestorePassTest, MountPointsInTheBackupTreeStayWithWhatHoldsThem) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  fs::create_directories(volume_ + "/web");
  // Two tmpfs mounts in the backup tree: one is itself an entry, the other sits two levels inside
  // the top-level entry srv.
  for (const std::string& mounted : {backup_ + "/web/mounted", backup_ + "/srv/holder/mounted"}) {
    fs::create_directories(mounted);
    ASSERT_TRUE(MountTmpfs(mounted));
    writeFileMakingParents(mounted + "/file", "other volume");
  }
  writeFileMakingParents(backup_ + "/web/aux", "ours");

  Recorded recorded;
  const RestoreResult result = restore(recorded);

  // Only aux; neither mount is moved, nor is any directory that holds one.
  EXPECT_EQ(result.restored, 1u);
  // The one is a mount point itself; the other would carry one along with its directory.
  EXPECT_EQ(recorded.backupPathsWith(RestoreOutcome::NotMoved),
            (std::vector<std::string>{backup_ + "/srv", backup_ + "/web/mounted"}));
  EXPECT_EQ(readFile(volume_ + "/web/aux"), "ours");
  EXPECT_FALSE(fs::exists(volume_ + "/web/mounted"));
  EXPECT_FALSE(fs::exists(volume_ + "/srv"));
  EXPECT_EQ(readFile(backup_ + "/web/mounted/file"), "other volume");
  EXPECT_EQ(readFile(backup_ + "/srv/holder/mounted/file"), "other volume");
}

// The real file system with a volume of its own in a temporary directory, where the disk fails
// the one call a case picks.
class RestorePassDiskFaultTest : public ::testing::Test {
 protected:
  // Three entries backed up under /web in every case; the fault test counts against its size.
  const std::vector<std::string> names_ = {"con.", "aux", "nul"};

  // Rebuilds volume and rows from scratch, so each fault case starts from the same state.
  void backUpEntries() {
    fs::remove_all(volume_);
    ASSERT_EQ(qevExecuteSql("delete from fileinfo"), 1);
    fs::create_directories(volume_ + "/web");
    addRow("web", volume_ + "/web", "1", kMoved);  // made again at its place since it was cleaned
    for (const std::string& name : names_) {
      writeFileMakingParents(backup_ + "/web/" + name, "backed up " + name);
      addRow(name, volume_ + "/web/" + name, "1", kMoved);
    }
  }

  TemporaryDir work_;
  TemporaryProgramDir program_;
  // A plain directory, not a mount; declared after work_, so work_ exists when its path is read
  // here.
  const std::string volume_ = work_.path() + "/vol";
  const std::string backup_ = volume_ + "/qev_dot_file_backup/2012-05-01/10-20-30";
};

TEST_F(RestorePassDiskFaultTest, AFailingDiskLosesNoEntryAndRowsAndSummarySayWhatHappened) {
  // Calls of a restore of the three entries of /web: the check of the directory takes
  // OpenDirectory 1 to 4 and Look 1 to 3; the top level OpenDirectory 5 and 6, List 1 and Look 4
  // ("web" is a directory at its place too); /web OpenDirectory 7 and 8, List 2 and Look 5 to 7;
  // the moves OpenDirectory 9 (backup) and 10 (place) and Move 1 to 3.
  struct Case {
    const char* name;
    DiskCall call;
    int nth;
    DiskFault fault;
    unsigned restored;
    RestoreOutcome left;   // what the entries that stayed are reported as
    bool levelReported;    // /web itself is reported, as it could not be read
  };
  // With Move 2 or Look 6 failing, only the second entry stays and 2 go back; OpenDirectory 10
  // stops every move; List 2 stops /web's level, reported once; RemoveEmptyDirectory 1 fails after
  // all three moved.
  const Case cases[] = {
      {"no space left for a move", DiskCall::Move, 2, DiskFault::NoSpace, 2, RestoreOutcome::NotMoved, false},
      {"a mount came between the check and the move", DiskCall::Move, 2, DiskFault::CrossDevice, 2,
       RestoreOutcome::NotMoved, false},
      {"a move is denied", DiskCall::Move, 2, DiskFault::AccessDenied, 2, RestoreOutcome::NotMoved, false},
      {"a move meets an I/O error", DiskCall::Move, 2, DiskFault::IoError, 2, RestoreOutcome::NotMoved, false},
      {"the target appears between the look and the move", DiskCall::Move, 2, DiskFault::TargetAppears, 2,
       RestoreOutcome::PlaceTaken, false},
      {"a place cannot be looked at", DiskCall::Look, 6, DiskFault::IoError, 2, RestoreOutcome::NotMoved, false},
      {"the places' directory is denied before the moves", DiskCall::OpenDirectory, 10, DiskFault::AccessDenied, 0,
       RestoreOutcome::NotMoved, false},
      {"a level of the backup tree cannot be read", DiskCall::List, 2, DiskFault::IoError, 0,
       RestoreOutcome::NotMoved, true},
      {"an emptied directory of the backup tree cannot be removed", DiskCall::RemoveEmptyDirectory, 1,
       DiskFault::IoError, 3, RestoreOutcome::NotMoved, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backUpEntries();
    Recorded recorded;
    ScriptedPrompter prompter;
    prompter.answerNext(PromptAnswer::Yes);
    RestoreResult result;
    {
      // Scoped so the disk is gone before the results are checked.
      FaultyDisk disk({volume_});
      disk.failCall(c.call, c.nth, c.fault);
      // The command reports 1 even in every fault case; the fault shows only in the counts and
      // items.
      ASSERT_EQ(qevRunRestoreCommand(prompter, backup_, false, recorded.hooks(), result, disk), 1);
    }

    EXPECT_EQ(result.restored, c.restored);
    // A row is reset exactly for each entry that went back.
    EXPECT_EQ(result.rowsReset, c.restored);
    std::vector<std::string> stayed;
    for (const std::string& name : names_) {
      SCOPED_TRACE(name);
      const std::string place = volume_ + "/web/" + name;
      const std::string backedUp = backup_ + "/web/" + name;
      // At exactly one of its two places, whole; its row says which.
      const bool back = fs::is_regular_file(fs::symlink_status(place));
      // Exactly one of the two places holds a regular file: nothing lost, nothing doubled.
      EXPECT_NE(back, fs::is_regular_file(fs::symlink_status(backedUp)));
      EXPECT_EQ(readFile(back ? place : backedUp), "backed up " + name);
      EXPECT_EQ(rowValue(name, "CompactDatabase"), back ? "0" : "1");
      EXPECT_EQ(rowValue(name, "fileinfo"), back ? "未处理" : kMoved);
      if (!back) stayed.push_back(backedUp);
    }
    std::sort(stayed.begin(), stayed.end());
    EXPECT_EQ(stayed.size(), names_.size() - c.restored);
    // The directory's row is reset only when the directory left the backup tree.
    EXPECT_TRUE(fs::is_directory(backup_ + "/web"));
    // The /web place existed, so /web itself never left the backup tree and its row stays.
    EXPECT_EQ(rowValue("web", "CompactDatabase"), "1");
    EXPECT_EQ(recorded.backupPathsWith(c.left),
              c.levelReported ? std::vector<std::string>{backup_ + "/web"} : stayed);
    // Counts not restored: 1 for the unreadable level, else the entries left. For "the target
    // appears..." left is 1, taken is 1; for the failed removal left is 0 and the closing sentence
    // is left off.
    const unsigned left = c.levelReported ? 1 : static_cast<unsigned>(stayed.size());
    const unsigned taken = c.left == RestoreOutcome::PlaceTaken ? left : 0;
    EXPECT_EQ(qevRestoreSummaryText(result, false),
              "恢复文件完成。成功恢复 " + std::to_string(c.restored) + " 个；未恢复 " + std::to_string(left) +
                  " 个（原来的位置已被占用 " + std::to_string(taken) + " 个）。" +
                  (left == 0 ? "" : "\r\n\r\n\r\n未恢复的目录文件仍在备份目录中。"));
    // No error message is shown beyond the confirmation question.
    EXPECT_EQ(prompter.shown().size(), 1u);  // the question only
  }
}

TEST_F(RestorePassDiskFaultTest, EntriesWhoseRowsTheStoreRefusesToResetStayInTheBackupTree) {
  backUpEntries();
  // The store refuses every update, as a full disk under it or a broken store would.
  ASSERT_EQ(qevExecuteSql("create trigger refuse before update on fileinfo begin select raise(abort, 'no'); end"), 1);
  Recorded recorded;
  ScriptedPrompter prompter;
  prompter.answerNext(PromptAnswer::Yes);
  RestoreResult result;
  FaultyDisk disk({volume_});
  ASSERT_EQ(qevRunRestoreCommand(prompter, backup_, false, recorded.hooks(), result, disk), 1);

  // No entry moves when its row can't be reset; notMoved counts all three.
  EXPECT_EQ(result.restored, 0u);
  EXPECT_EQ(result.notMoved, names_.size());
  for (const std::string& name : names_) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(fs::exists(fs::symlink_status(volume_ + "/web/" + name)));
    EXPECT_EQ(readFile(backup_ + "/web/" + name), "backed up " + name);
    EXPECT_EQ(rowValue(name, "CompactDatabase"), "1");
  }
}

TEST_F(RestorePassTest, EntriesBeyondPathMaxGoBackToo) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  // 30 levels of 200 characters make a path of about 6000 characters, beyond the 4096 the assert
  // below checks for.
  const std::string levelName(200, 'd');
  const std::string place = makeDeepTree(volume_, 30, levelName);
  const std::string backedUp = makeDeepTree(backup_, 30, levelName);
  ASSERT_GT(place.size(), 4096u);
  // Written through the program's own call, as the place is too long for a plain path.
  ASSERT_EQ(qevWriteWholeFile(wide(backedUp + "/nul"), "deep", 4), 1);
  addRow("deep", place + "/nul", "1", kMoved);

  Recorded recorded;
  EXPECT_EQ(restore(recorded).restored, 1u);
  EXPECT_EQ(qevGetPathKind(wide(place + "/nul")), 1);
  EXPECT_EQ(rowValue("deep", "CompactDatabase"), "0");
  // Unlike the first test, here the backup directory itself is gone, as its levels emptied.
  EXPECT_FALSE(fs::exists(backup_));  // every emptied level removed, the backup directory too
  removeDeepTree(volume_ + "/" + levelName);
}

TEST_F(RestorePassTest, OnlyABackupDirectoryOfItsOwnVolumeIsAccepted) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  const std::string root = volume_ + "/qev_dot_file_backup";
  fs::create_directories(root + "/2012-05-02");
  writeFileMakingParents(root + "/2012-05-02/10-20-30", "a file");
  // 2012-05-03 is a link to 2012-05-01, so its time directory is reached through a link.
  fs::create_directory_symlink(root + "/2012-05-01", root + "/2012-05-03");
  // A tree of the same shape, but below /web and not at the volume root.
  fs::create_directories(volume_ + "/web/qev_dot_file_backup/2012-05-01/10-20-30");
  // A directory at the level of the time directories, beside 10-20-30.
  fs::create_directories(root + "/2012-05-01/may");
  fs::create_directories(backup_ + "/web");
  // A volume mounted inside another one has its own backup root.
  fs::create_directories(volume_ + "/mnt");
  ASSERT_TRUE(MountTmpfs(volume_ + "/mnt"));
  fs::create_directories(volume_ + "/mnt/qev_dot_file_backup/2012-05-01/10-20-30");
  // A backup root that is another file system is not the volume's own.
  fs::create_directories(volume_ + "/mnt2/qev_dot_file_backup");
  ASSERT_TRUE(MountTmpfs(volume_ + "/mnt2/qev_dot_file_backup"));
  fs::create_directories(volume_ + "/mnt2/qev_dot_file_backup/2012-05-01/10-20-30");

  struct Case {
    std::string path;
    BackupLocationCheck expected;
  };
  // Doubled and trailing slashes are accepted; ".." steps, relative paths, the empty path and
  // directories below or above the time level are refused.
  const Case cases[] = {
      {backup_, BackupLocationCheck::Usable},
      {volume_ + "//qev_dot_file_backup/2012-05-01/10-20-30/", BackupLocationCheck::Usable},
      {volume_ + "/mnt/qev_dot_file_backup/2012-05-01/10-20-30", BackupLocationCheck::Usable},
      {root + "/2012-05-09/10-20-30", BackupLocationCheck::Missing},
      {volume_ + "/nonexistent", BackupLocationCheck::Missing},
      {root + "/2012-05-01", BackupLocationCheck::NotABackupDirectory},
      {backup_ + "/web", BackupLocationCheck::NotABackupDirectory},
      {root + "/2012-05-01/may", BackupLocationCheck::NotABackupDirectory},
      {root + "/2012-05-02/10-20-30", BackupLocationCheck::NotABackupDirectory},  // a file
      {root + "/2012-05-03/10-20-30", BackupLocationCheck::NotABackupDirectory},  // through a link
      {root + "/2012-05-01/../2012-05-01/10-20-30", BackupLocationCheck::NotABackupDirectory},
      {volume_ + "/web/qev_dot_file_backup/2012-05-01/10-20-30", BackupLocationCheck::NotABackupDirectory},
      {volume_ + "/mnt2/qev_dot_file_backup/2012-05-01/10-20-30", BackupLocationCheck::NotABackupDirectory},
      {"qev_dot_file_backup/2012-05-01/10-20-30", BackupLocationCheck::NotABackupDirectory},
      {"", BackupLocationCheck::NotABackupDirectory},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    BackupLocation located;
    EXPECT_EQ(qevLocateBackupDirectory(test.path, located), test.expected);
  }
  BackupLocation located;
  ASSERT_EQ(qevLocateBackupDirectory(volume_ + "//qev_dot_file_backup/2012-05-01/10-20-30/", located),
            BackupLocationCheck::Usable);
  // The accepted path comes back as the directory in its plain form, with its volume root.
  EXPECT_EQ(located.directory, backup_);
  EXPECT_EQ(located.volumeRoot, volume_);
}

}  // namespace
