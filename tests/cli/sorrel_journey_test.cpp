// The built sorrel end to end, on a volume of its own: scan a site with special names, list,
// clean, restore; a restore whose places are taken, one killed part-way, and questions asked
// with and without a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "common/text/json_text.h"
#include "cli/sorrel_fixture.h"
#include "common/files/settings.h"
#include "common/messages/program_version.h"
#include "support/tree_snapshot.h"

namespace fs = std::filesystem;
using namespace sorrel_test;

namespace {

// This is the form the tests expect rowState to give for a row no pass has handled: the digit
// matches the CompactDatabase = '0' queries below, and the text is the state that list --json
// pairs with state_code not_handled.
constexpr const char* kNotHandled = "0 未处理";

// Special entries, with content, and the ordinary ones beside them.
const TreeSnapshot kOrdinary = {
    {"/blog", "dir"},
    {"/blog/com10.txt", "file:not special"},
    {"/blog/post.html", "file:post"},
    {"/index.html", "file:home"},
};
// The content after file: lets a snapshot compare bytes after a move and after a restore. /com2 is
// a link, recorded by its target. /nul.\xff holds a byte that is not valid UTF-8, which the JSON
// and text listings below each escape in their own way.
const TreeSnapshot kSpecial = {
    {"/Com1", "file:com one"},
    {"/a.", "file:ends in a dot"},
    {"/aux", "file:aux"},
    {"/aux.\nx", "file:a newline in the name"},
    {"/b ", "file:ends in a blank"},
    {"/com2", "link:/etc/passwd"},
    {"/con.asp", "file:<% shell %>"},
    {"/lpt1.", "dir"},
    {"/lpt1./con", "file:special inside special"},
    {"/lpt9.php", "file:<?php ?>"},
    {"/nul.\xff", "file:not UTF-8"},
    {"/nul.txt", "file:nul"},
    {"/prn", "dir"},
    {"/prn/page.asp", "file:page"},
    {"/prn/readme.txt", "file:inside"},
};
// Special entries the scanner records: all of the above but the ordinary files inside prn.
constexpr int kRecorded = 13;

// Takes a by value so the caller's snapshot is untouched, then inserts b into the copy; here it
// only joins kOrdinary and kSpecial, which share no key.
TreeSnapshot merged(TreeSnapshot a, const TreeSnapshot& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// The value's prefix picks the kind. "dir" makes a directory, and "link:" and "file:" are both
// five characters, so substr(5) yields the link target or the file content. Files are written with
// their parents, so a file may come before its directory.
void makeTree(const std::string& root, const TreeSnapshot& tree) {
  fs::create_directories(root);
  for (const auto& [relative, what] : tree) {
    const std::string path = root + relative;
    if (what == "dir") {
      fs::create_directories(path);
    } else if (what.rfind("link:", 0) == 0) {
      fs::create_symlink(what.substr(5), path);
    } else {
      writeFileMakingParents(path, what.substr(5));
    }
  }
}

// Counts overlapping matches because the search restarts one past the last hit: "aa" in "aaa"
// counts 2. An empty text gives 0.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Each test has its own work_ and program_ members. Inside a private mount namespace a tmpfs is
// mounted under work_, so the site and the backup tree made at that volume's root stay within the
// test.
class SorrelJourneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Outside a private mount namespace nothing is mounted and volume_ and site_ stay empty; the
    // test that runs without the namespace macro uses only program_.
    if (!InPrivateMountNamespace()) return;
    volume_ = work_.path() + "/vol";
    fs::create_directories(volume_);
    // The tmpfs is the site's own volume, so qev_dot_file_backup is created at volume_ and not on
    // the host.
    ASSERT_TRUE(MountTmpfs(volume_));
    site_ = volume_ + "/site";
  }

  // The one backup directory cleaning made on the volume.
  std::string backupDirectory() const {
    // Backup paths have two levels below qev_dot_file_backup, a date directory and then a time
    // directory. Every leaf is collected so that a second pass fails the count. The iterator
    // throws if no clean ever made the root.
    std::vector<std::string> found;
    for (const auto& date : fs::directory_iterator(volume_ + "/qev_dot_file_backup")) {
      for (const auto& time : fs::directory_iterator(date.path())) found.push_back(time.path().string());
    }
    EXPECT_EQ(found.size(), 1u);
    // When none is found, an empty string comes back after the failed expectation, so front() is
    // never read from an empty vector.
    return found.empty() ? std::string() : found.front();
  }

  // A scan, a clean of every entry; answers the backup directory.
  std::string scanAndClean(const TreeSnapshot& tree) {
    // 3 is what scan answers when it recorded special entries; the tests below show 0 for no finds
    // and 4 for an incomplete walk.
    makeTree(site_, tree);
    EXPECT_EQ(program_.run({"scan", site_}).exitCode, 3);
    // --yes skips the question, which is answered no without a terminal, and --all takes every
    // entry no pass has handled.
    const SorrelRun clean = program_.run({"clean", "--yes", "--all"});
    EXPECT_EQ(clean.exitCode, 0) << clean.err;
    // Only fit for one pass per test, since backupDirectory expects a single pass directory.
    return backupDirectory();
  }

  // Scratch directory holding the volume mount point, metrics files and version output.
  TemporaryDir work_;
  // The program's directory; its config subdirectory holds the saved scan list and the move
  // journal checked below.
  SorrelProgramDir program_;
  // Mount point of the tmpfs; empty outside the namespace.
  std::string volume_;
  // One level below the volume root, so each pass keeps moved entries under backup + "/site".
  std::string site_;
};

TEST_F(SorrelJourneyTest, ScanListCleanAndRestoreGiveBackTheTreeAndTheRows) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  const TreeSnapshot before = merged(kOrdinary, kSpecial);
  makeTree(site_, before);

  // A relative directory is taken from the current one and saved to the scan list.
  const SorrelRun scan = program_.run({"scan", "site"}, volume_);
  EXPECT_EQ(scan.exitCode, 3) << scan.err;
  // The saved list uses CRLF line ends. The relative "site" was resolved against volume_, the
  // working directory given as run's second argument.
  EXPECT_EQ(readFile(program_.path() + "config/ScanDir.txt"), site_ + "\r\n");
  // Of the 13 recorded entries, 2 are directories (/lpt1. and /prn) and 11 are the rest, with the
  // link /com2 counted among the files.
  EXPECT_NE(scan.out.find("其中包含特殊字符或带点的目录 2 个，文件 11 个"), std::string::npos) << scan.out;
  // Output goes to a pipe here, so the per-file progress lines must not appear.
  EXPECT_EQ(scan.out.find("扫描文件 "), std::string::npos) << "progress lines stay out of a pipe";
  EXPECT_EQ(scan.err, "");
  // With no condition rowCount counts every row, one per recorded entry.
  EXPECT_EQ(rowCount(), kRecorded);

  const SorrelRun list = program_.run({"list", "--json"});
  EXPECT_EQ(list.exitCode, 0);
  // The JSON list is a bare array that ends with "]\n".
  EXPECT_EQ(list.out.front(), '[');
  EXPECT_EQ(list.out.substr(list.out.size() - 2), "]\n");
  // Every row has a number field, so counting that key counts the rows.
  EXPECT_EQ(occurrences(list.out, "\"number\": "), static_cast<std::size_t>(kRecorded));
  EXPECT_EQ(occurrences(list.out, "\"state\": \"未处理\""), static_cast<std::size_t>(kRecorded));
  // qevJsonString escapes the path. On the next check the newline in aux.\nx is written by hand as
  // a backslash and an n.
  EXPECT_NE(list.out.find("\"path\": " + qevJsonString(site_ + "/con.asp")), std::string::npos);
  EXPECT_NE(list.out.find("\"path\": \"" + site_ + "/aux.\\nx\""), std::string::npos);
  EXPECT_NE(list.out.find("\"name\": \"nul.\\udcff\""), std::string::npos);
  // Beside the texts, what a program reads: codes, the size in bytes, the time, exact bytes.
  EXPECT_NE(list.out.find("\"kind\": \"文件\", \"kind_code\": \"file\", \"size\": \"15 B\", \"size_bytes\": 15, "
                          "\"state\": \"未处理\", \"state_code\": \"not_handled\", \"recorded\": \""),
            std::string::npos)
      << list.out;
  // The 15-byte file checked above is /b: its content "ends in a blank" is the only one that long.
  // A directory has no size, shown as --- and null.
  EXPECT_NE(list.out.find("\"kind_code\": \"directory\", \"size\": \"---\", \"size_bytes\": null"), std::string::npos);
  // qevJsonBytesUnlessUtf8 gives the exact bytes for the one path that is not UTF-8. The closing
  // brace shows path_bytes is the last field of a row.
  EXPECT_NE(list.out.find("\"path_bytes\": " + qevJsonBytesUnlessUtf8(site_ + "/nul.\xff") + "}"), std::string::npos);
  // Every other row has null there: 12 of 13.
  EXPECT_EQ(occurrences(list.out, "\"path_bytes\": null"), static_cast<std::size_t>(kRecorded - 1));

  // Text: one line per entry whatever its name holds, odd names quoted as the shell reads them.
  const SorrelRun text = program_.run({"list"});
  EXPECT_EQ(text.exitCode, 0);
  // One header line plus one line per entry gives 14 newlines, so the newline inside aux.\nx must
  // be quoted, not printed raw.
  EXPECT_EQ(occurrences(text.out, "\n"), static_cast<std::size_t>(kRecorded + 1)) << text.out;
  // The newline becomes $'\n' and byte 0xff becomes its octal $'\377'. A trailing blank or dot
  // keeps the name in single quotes, and con.asp needs no quoting.
  for (const std::string& shown : {"'" + site_ + "/aux.'$'\\n''x'", "'" + site_ + "/nul.'$'\\377'",
                                   "'" + site_ + "/b '", "'" + site_ + "/a.'", site_ + "/con.asp"}) {
    // Each path follows the two-space column gap and ends its line.
    EXPECT_NE(text.out.find("  " + shown + "\n"), std::string::npos) << shown << "\n" << text.out;
  }
  const SorrelRun paths = program_.run({"list", "-0"});
  EXPECT_EQ(paths.exitCode, 0);
  // With -0 every path ends with a NUL, so the NUL count equals the entry count.
  EXPECT_EQ(occurrences(paths.out, std::string(1, '\0')), static_cast<std::size_t>(kRecorded));
  // The newline inside the name passes through raw between two NULs.
  EXPECT_NE(paths.out.find(std::string(1, '\0') + site_ + "/aux.\nx" + std::string(1, '\0')), std::string::npos);

  const SorrelRun clean = program_.run({"clean", "--yes", "--all"});
  EXPECT_EQ(clean.exitCode, 0) << clean.err;
  const std::string backup = backupDirectory();
  // 12 and 1 add up to kRecorded, 13.
  EXPECT_NE(clean.out.find("清理文件完成。成功清理 12 个；未清理 1 个。"), std::string::npos) << clean.out;
  // The printed pass directory must be the one found on disk.
  EXPECT_NE(clean.out.find("Backup directory: " + backup + "\n"), std::string::npos) << clean.out;
  // The one not cleaned by the count went along with its directory: nothing was left behind.
  EXPECT_NE(clean.out.find("Moved along: " + site_ + "/lpt1./con (moved by this pass already, itself or with a directory above it)\n"),
            std::string::npos)
      << clean.out;
  // The site keeps exactly the ordinary entries. The backup holds all of kSpecial under /site,
  // including prn's unrecorded children, which went along with /prn.
  EXPECT_EQ(snapshotTree(site_), kOrdinary);
  EXPECT_EQ(snapshotTree(backup + "/site"), kSpecial);
  // Every row, the moved-along one included, carries CompactDatabase '1'.
  EXPECT_EQ(rowCount("CompactDatabase = '1'"), kRecorded);
  // The pass ran here: no request was raised that a desktop program's worker would serve again.
  EXPECT_EQ(qevReadSettingInt("CompactDatabase", 0), 0);

  const SorrelRun restore = program_.run({"restore", "--yes", backup});
  EXPECT_EQ(restore.exitCode, 0) << restore.err;
  // 12 restored matches 12 moved; /lpt1./con comes back inside /lpt1., as the full snapshot
  // compare shows.
  EXPECT_NE(restore.out.find("恢复文件完成。成功恢复 12 个；未恢复 0 个"), std::string::npos) << restore.out;
  EXPECT_EQ(snapshotTree(site_), before);
  // A fully restored pass leaves no backup directory behind.
  EXPECT_FALSE(fs::exists(backup));
  // Both the flag and the state text are reset.
  EXPECT_EQ(rowCount("CompactDatabase = '0' and fileinfo = '未处理'"), kRecorded);
  EXPECT_EQ(occurrences(program_.run({"list", "--json"}).out, "\"state\": \"未处理\""),
            static_cast<std::size_t>(kRecorded));
}

TEST_F(SorrelJourneyTest, ScanWithARootThatCannotBeWalkedAnswersFourAndSaysHowMany) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  makeTree(site_, {{"/con.asp", "file:shell"}});
  makeTree(volume_ + "/other", {{"/index.html", "file:home"}});
  // Both roots go into the saved list; the answer is 3 because of con.asp.
  ASSERT_EQ(program_.run({"scan", site_, volume_ + "/other"}).exitCode, 3);
  // The saved list now names a volume that is not mounted.
  fs::rename(volume_ + "/other", volume_ + "/unmounted");

  // With no directory argument the saved list is scanned again.
  const SorrelRun scan = program_.run({"scan"});
  // 4 marks a scan that could not walk a root.
  EXPECT_EQ(scan.exitCode, 4) << scan.out << scan.err;
  EXPECT_NE(scan.out.find("警告：未能扫描目录 " + volume_ + "/other（不存在）"), std::string::npos) << scan.out;
  // The summary goes to standard error: one directory not walked, one entry recorded.
  EXPECT_EQ(scan.err,
            "sorrel scan: the scan is incomplete: 1 directories could not be walked (see the warnings above); 1 "
            "special entries were recorded\n");
  // The rescan replaced the rows and recorded only /con.asp.
  EXPECT_EQ(rowCount(), 1);

  // With --json the warning and the summary move into one object on standard output, and
  // not_walked gives each root with its reason.
  const SorrelRun json = program_.run({"scan", "--json"});
  EXPECT_EQ(json.exitCode, 4) << json.err;
  EXPECT_EQ(json.err, "");
  EXPECT_EQ(json.out, "{\"complete\": false, \"entries_recorded\": 1, \"directories_not_walked\": 1, \"not_walked\": [\n  "
                      "{\"path\": " + qevJsonString(volume_ + "/other") + ", \"reason\": \"不存在\"}\n], \"exit_status\": 4}\n");

  // With the root back, the walk is complete again: the same one entry and exit 3.
  fs::rename(volume_ + "/unmounted", volume_ + "/other");
  const SorrelRun complete = program_.run({"scan", "--json"});
  EXPECT_EQ(complete.exitCode, 3);
  EXPECT_EQ(complete.out, "{\"complete\": true, \"entries_recorded\": 1, \"directories_not_walked\": 0, "
                          "\"not_walked\": [], \"exit_status\": 3}\n");
  // With no special entry left the scan answers 0.
  fs::remove(site_ + "/con.asp");
  EXPECT_EQ(program_.run({"scan"}).exitCode, 0);
}

TEST_F(SorrelJourneyTest, QuietScansPrintWhatWasFoundAndMetricsKeepTheLastCompleteScan) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  makeTree(site_, {{"/con.asp", "file:shell"}, {"/b ", "file:blank"}, {"/prn", "dir"}});
  makeTree(volume_ + "/other", {{"/index.html", "file:home"}});
  const std::string metrics = work_.path() + "/sorrel.prom";

  // -q prints only the found entries, each on its own line.
  const SorrelRun quiet = program_.run({"scan", "-q", "--metrics", metrics, site_, volume_ + "/other"});
  EXPECT_EQ(quiet.exitCode, 3) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  // Three entries give three lines: con.asp, "b " and prn.
  EXPECT_EQ(occurrences(quiet.out, "\n"), 3u) << quiet.out;
  // Quiet lines are shell-quoted like the text list.
  EXPECT_NE(quiet.out.find("'" + site_ + "/b '\n"), std::string::npos) << quiet.out;
  const std::string complete = readFile(metrics);
  // Kinds count as con.asp and "b " for files and prn for the directory.
  for (const char* line : {"sorrel_scan_entries_found{kind=\"file\"} 2\n", "sorrel_scan_entries_found{kind=\"directory\"} 1\n",
                                  "sorrel_scan_directories_not_walked 0\n", "sorrel_scan_complete 1\n", "sorrel_scan_exit_status 3\n",
                                  "# TYPE sorrel_scan_last_complete_timestamp_seconds gauge\n"}) {
    EXPECT_NE(complete.find(line), std::string::npos) << line << complete;
  }
  // The tail from the last-complete timestamp line onward is kept; the leading newline makes it
  // match a whole line.
  const std::size_t at = complete.find("\nsorrel_scan_last_complete_timestamp_seconds ");
  ASSERT_NE(at, std::string::npos);
  const std::string lastComplete = complete.substr(at);

  // Renaming /other makes the next scan of the saved list incomplete.
  fs::rename(volume_ + "/other", volume_ + "/unmounted");
  const SorrelRun incomplete = program_.run({"scan", "--quiet", "--metrics", metrics});
  EXPECT_EQ(incomplete.exitCode, 4);
  // Quiet mode still gives the incomplete-scan summary, as one line on standard error.
  EXPECT_EQ(incomplete.errorLines(), 1u) << incomplete.err;
  const std::string after = readFile(metrics);
  EXPECT_NE(after.find("\nsorrel_scan_complete 0\n"), std::string::npos) << after;
  EXPECT_NE(after.find("sorrel_scan_directories_not_walked 1\n"), std::string::npos) << after;
  EXPECT_NE(after.find("sorrel_scan_exit_status 4\n"), std::string::npos) << after;
  // The incomplete scan rewrites the other gauges but keeps the earlier complete scan's timestamp,
  // so the tail taken above is still found.
  EXPECT_NE(after.find(lastComplete), std::string::npos) << "the last complete scan's time stays" << after;
}

TEST_F(SorrelJourneyTest, CleanOfAnEntryThatIsGoneAnswersOneAndSaysWhy) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  makeTree(site_, {{"/con.asp", "file:shell"}, {"/aux", "file:aux"}});
  ASSERT_EQ(program_.run({"scan", site_}).exitCode, 3);
  // The row of /aux stays after its file is removed.
  fs::remove(site_ + "/aux");

  const SorrelRun clean = program_.run({"clean", "--yes", "--all"});
  // Exit 1 because one entry was not moved; con.asp is still moved.
  EXPECT_EQ(clean.exitCode, 1);
  EXPECT_NE(clean.out.find("清理文件完成。成功清理 1 个；未清理 1 个。"), std::string::npos) << clean.out;
  EXPECT_NE(clean.out.find("Not moved: " + site_ + "/aux (nothing is at its path any more)\n"), std::string::npos)
      << clean.out;
  EXPECT_EQ(clean.err, "sorrel clean: 1 of the entries were not moved (listed above)\n");
  EXPECT_FALSE(fs::exists(site_ + "/con.asp"));
}

// The record id (fid) of the newest row of a path.
std::string recordIdOf(const std::string& path) {
  std::string id;
  // Reads filenameid from the newest fileinfo row whose filepath matches storedPath of the path.
  qevReadLatestValue("fileinfo", "filepath", storedPath(path), "id", "filenameid", id);
  return id;
}

TEST_F(SorrelJourneyTest, EntriesAreChosenByRecordIdOrPathAndAnIdFromBeforeARescanIsRefused) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  makeTree(site_, {{"/con.asp", "file:shell"}, {"/aux", "file:aux"}, {"/sub/nul.txt", "file:nul"}, {"/prn", "dir"}});
  ASSERT_EQ(program_.run({"scan", site_}).exitCode, 3);
  // Taken before the rescan, so it can be refused after it.
  const std::string staleId = recordIdOf(site_ + "/aux");
  ASSERT_FALSE(staleId.empty());
  const SorrelRun listed = program_.run({"list"});
  // The text list opens with a header whose first column is fid, and an id is followed by the
  // two-space gap.
  EXPECT_EQ(listed.out.rfind("fid", 0), 0u) << listed.out;
  EXPECT_NE(listed.out.find(staleId + "  "), std::string::npos) << listed.out;

  // The weekly scan renumbers everything: yesterday's id names nothing now.
  ASSERT_EQ(program_.run({"scan"}).exitCode, 3);
  const SorrelRun stale = program_.run({"clean", "--yes", staleId});
  EXPECT_EQ(stale.exitCode, 1);
  EXPECT_EQ(stale.err, "sorrel clean: no recorded entry with record id " + staleId +
                           " (an id from before the last scan names nothing now; see sorrel list)\n");
  // After the refusal all 4 rows (con.asp, aux, sub/nul.txt and prn) are still unhandled.
  EXPECT_EQ(rowCount("CompactDatabase = '0'"), 4);

  // The id is read fresh after the rescan, and only aux moves.
  const SorrelRun byId = program_.run({"clean", "--yes", recordIdOf(site_ + "/aux")});
  EXPECT_EQ(byId.exitCode, 0) << byId.err;
  EXPECT_FALSE(fs::exists(site_ + "/aux"));
  EXPECT_TRUE(fs::exists(site_ + "/con.asp"));
  EXPECT_EQ(rowCount("CompactDatabase = '1'"), 1);

  // A relative --path is resolved against the working directory volume_.
  const SorrelRun byPath = program_.run({"clean", "--yes", "--path", "site/sub/nul.txt"}, volume_);
  EXPECT_EQ(byPath.exitCode, 0) << byPath.err;
  EXPECT_FALSE(fs::exists(site_ + "/sub/nul.txt"));
  EXPECT_TRUE(fs::exists(site_ + "/con.asp"));

  // An entry in the backup tree is not cleaned again; --all takes only entries no pass handled.
  const SorrelRun again = program_.run({"clean", "--yes", "--path", site_ + "/aux"});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.err.find(site_ + "/aux is in the backup tree already"), std::string::npos) << again.err << again.out;
  // --all now takes the 2 left, con.asp and prn.
  const SorrelRun all = program_.run({"clean", "--yes", "--all"});
  EXPECT_EQ(all.exitCode, 0) << all.err << all.out;
  EXPECT_NE(all.out.find("成功清理 2 个；未清理 0 个"), std::string::npos) << all.out;
  // All 4 rows now carry the cleaned state text.
  EXPECT_EQ(rowCount("fileinfo = '已清理；已移动到备份目录'"), 4);
  const SorrelRun nothing = program_.run({"clean", "--yes", "--all"});
  EXPECT_EQ(nothing.exitCode, 0);
  // With nothing left, --all answers 0 and prints a one-line note.
  EXPECT_EQ(nothing.out, "Nothing to clean: every recorded entry was handled by a cleaning pass.\n");

  // Filters of the list.
  struct Filter {
    // The expected count of NUL-ended paths in the output.
    std::vector<std::string> arguments;
    std::size_t paths;
  };
  // All 4 rows are moved and none is left unhandled; prn is the one directory; under site_/sub
  // only nul.txt is a file; site_/su is a text prefix of site_/sub but not a parent directory, so
  // it matches nothing.
  const Filter filters[] = {
      {{"list", "-0", "--state", "moved"}, 4},
      {{"list", "-0", "--state", "not_handled"}, 0},
      {{"list", "-0", "--kind", "directory"}, 1},
      {{"list", "-0", "--kind", "file", "--under", site_ + "/sub"}, 1},
      {{"list", "-0", "--under", site_ + "/su"}, 0},
  };
  for (const Filter& filter : filters) {
    // Element 3 is the filter value, enough to tell the cases apart.
    SCOPED_TRACE(filter.arguments[3]);
    const SorrelRun run = program_.run(filter.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(occurrences(run.out, std::string(1, '\0')), filter.paths) << run.out;
  }
}

TEST_F(SorrelJourneyTest, OutcomesTheStoreRefusesAreReportedAsSuch) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  makeTree(site_, {{"/con.asp", "file:shell"}, {"/aux", "file:aux"}});
  ASSERT_EQ(program_.run({"scan", site_}).exitCode, 3);
  // The trigger aborts only updates that set CompactDatabase to '1', so the move and any other
  // update still go through. A return of 1 is what the helper gives on success.
  ASSERT_EQ(qevExecuteSql("create trigger refuse_outcomes before update of CompactDatabase on fileinfo "
                          "when new.CompactDatabase = '1' begin select raise(abort, 'refused'); end"),
            1);

  const SorrelRun refused = program_.run({"clean", "--yes", "--path", site_ + "/aux"});
  EXPECT_EQ(refused.exitCode, 1);
  // The file did move, so the count says handled, and exit 1 reports the outcome that was not
  // stored.
  EXPECT_NE(refused.out.find("成功清理 1 个；未清理 0 个"), std::string::npos) << refused.out;
  EXPECT_EQ(refused.err, "sorrel clean: 1 entries were handled, but the data store did not take their outcome: "
                         "their rows still say marked (see sorrel list)\n");
  EXPECT_FALSE(fs::exists(site_ + "/aux"));
  // The row keeps mark 2 and the not-handled text, which is the marked state the error names.
  EXPECT_EQ(rowState(site_ + "/aux"), "2 未处理");

}

TEST_F(SorrelJourneyTest, AScanOfTheVolumeRootLeavesTheBackupTreeOutAndSaysSoOnce) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  // The first pass puts con.asp and prn in the backup tree at the volume root.
  scanAndClean({{"/con.asp", "file:shell"}, {"/prn", "dir"}});
  makeTree(site_, {{"/aux", "file:aux"}});

  // Scanning the volume root walks site but not the backup tree, so only the new /aux is recorded
  // and the old rows are dropped.
  const SorrelRun scan = program_.run({"scan", volume_});
  EXPECT_EQ(scan.exitCode, 3) << scan.err;
  EXPECT_EQ(rowCount(), 1);
  EXPECT_EQ(rowState(site_ + "/aux"), kNotHandled);
  // The note naming the skipped tree appears exactly once.
  EXPECT_EQ(occurrences(scan.out, "提示：未扫描备份目录 " + volume_ + "/qev_dot_file_backup（"), 1u) << scan.out;
  // A folder of that name elsewhere is part of the site.
  makeTree(site_ + "/qev_dot_file_backup", {{"/nul", "file:not a backup"}});
  // Only the tree at the volume root is skipped: nul inside the same-named folder under site
  // becomes a second row.
  EXPECT_EQ(program_.run({"scan", volume_}).exitCode, 3);
  EXPECT_EQ(rowCount(), 2);
}

// The backup directory a clean printed.
std::string printedBackupDirectory(const SorrelRun& clean) {
  const std::string head = "Backup directory: ";
  // An empty string comes back if the clean printed no backup line.
  const std::size_t at = clean.out.find(head);
  if (at == std::string::npos) return "";
  // The result runs from after the head to the next newline. If no newline follows, find gives
  // npos, the unsigned length wraps to a huge count and substr takes the rest of the output.
  return clean.out.substr(at + head.size(), clean.out.find('\n', at) - at - head.size());
}

TEST_F(SorrelJourneyTest, EveryMoveIsJournalledAndPassesAreListedAndRestoredByDate) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  makeTree(site_, {{"/con.asp", "file:shell"}, {"/aux", "file:aux"}, {"/prn", "dir"}});
  // Known modes give the journal and the restore something to check: 0640 has a group bit that the
  // backup must drop.
  fs::permissions(site_ + "/con.asp", fs::perms(0640));
  fs::permissions(site_ + "/prn", fs::perms(0755));
  ASSERT_EQ(program_.run({"scan", site_}).exitCode, 3);
  // Each clean is its own pass: two entries in the first, one in the second.
  const SorrelRun first = program_.run({"clean", "--yes", "--path", site_ + "/con.asp", site_ + "/prn"});
  const SorrelRun second = program_.run({"clean", "--yes", "--path", site_ + "/aux"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const std::string firstPass = printedBackupDirectory(first);
  const std::string secondPass = printedBackupDirectory(second);
  EXPECT_NE(firstPass, secondPass) << "every pass has a directory of its own";
  // The quarantine: only the operator enters the backup tree, and what was moved keeps no bit
  // for group and others.
  const auto modeOf = [](const std::string& path) { return static_cast<unsigned>(fs::status(path).permissions()); };
  // The backup root, the date level and the pass directory are all 0700.
  EXPECT_EQ(modeOf(volume_ + "/qev_dot_file_backup"), 0700u);
  EXPECT_EQ(modeOf(fs::path(firstPass).parent_path().string()), 0700u);
  EXPECT_EQ(modeOf(firstPass), 0700u);
  // 0640 becomes 0600 in the backup, and the 0755 directory becomes 0700.
  EXPECT_EQ(modeOf(firstPass + "/site/con.asp"), 0600u);
  EXPECT_EQ(modeOf(firstPass + "/site/prn"), 0700u);

  // The journal holds one JSON object per line.
  const std::string journal = program_.path() + "config/moves.jsonl";
  // Three moves make three lines: con.asp and prn in the first pass, aux in the second.
  EXPECT_EQ(occurrences(readFile(journal), "\n"), 3u);
  // The record keeps the original mode as an octal string, "0640", which restore uses to give the
  // bits back.
  EXPECT_NE(readFile(journal).find("\"program\": \"sorrel\", \"action\": \"clean\", \"pass\": " + qevJsonString(firstPass) +
                                   ", \"from\": " + qevJsonString(site_ + "/con.asp") + ", \"to\": " +
                                   qevJsonString(firstPass + "/site/con.asp") + ", \"outcome\": \"moved\", \"mode\": \"0640\"}\n"),
            std::string::npos)
      << readFile(journal);

  const SorrelRun backups = program_.run({"backups"});
  EXPECT_EQ(backups.exitCode, 0);
  // A header line and one line per pass; the first pass shows 2 entries and 0 restored.
  EXPECT_EQ(occurrences(backups.out, "\n"), 3u) << backups.out;
  EXPECT_NE(backups.out.find("        2         0  " + firstPass + "\n"), std::string::npos) << backups.out;

  // --all-since takes every journalled pass from that date on, and 2000-01-01 comes before any
  // pass made here.
  const SorrelRun all = program_.run({"restore", "--yes", "--all-since", "2000-01-01"});
  EXPECT_EQ(all.exitCode, 0) << all.err << all.out;
  EXPECT_EQ(readFile(site_ + "/con.asp"), "shell");
  EXPECT_EQ(readFile(site_ + "/aux"), "aux");
  // 0640 returns after 0600 in quarantine.
  EXPECT_EQ(modeOf(site_ + "/con.asp"), 0640u) << "restore gives the bits back";
  EXPECT_EQ(modeOf(site_ + "/prn"), 0755u);
  // The three restore lines are added after the three clean lines.
  EXPECT_EQ(occurrences(readFile(journal), "\"action\": \"restore\""), 3u);
  // The restore record of aux carries an empty mode.
  EXPECT_NE(readFile(journal).find("\"from\": " + qevJsonString(secondPass + "/site/aux") + ", \"to\": " +
                                   qevJsonString(site_ + "/aux") + ", \"outcome\": \"restored\", \"mode\": \"\"}"),
            std::string::npos);
  const SorrelRun json = program_.run({"backups", "--json"});
  // Each pass now shows all of its entries restored: 1 of 1 and 2 of 2.
  EXPECT_EQ(occurrences(json.out, "\"entries\": 1, \"restored\": 1}"), 1u) << json.out;
  EXPECT_EQ(occurrences(json.out, "\"entries\": 2, \"restored\": 2}"), 1u) << json.out;

  // Passes with no entries left are not restored again; the run answers 0 and prints a note.
  const SorrelRun nothing = program_.run({"restore", "--yes", "--all-since", "2000-01-01"});
  EXPECT_EQ(nothing.exitCode, 0);
  EXPECT_EQ(nothing.out, "Nothing to restore: the journal has no pass since 2000-01-01 with entries left.\n");
}

TEST_F(SorrelJourneyTest, RestoreByPathPutsBackSingleEntriesOfAPass) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  // Both entries move in one pass.
  const std::string backup = scanAndClean({{"/con.asp", "file:shell"}, {"/aux", "file:aux"}});

  const SorrelRun missing = program_.run({"restore", "--yes", backup, "--path", site_ + "/nul"});
  // A path that is not in the pass fails with 1 and moves nothing.
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.out.find("Not in the backup directory: " + site_ + "/nul\n"), std::string::npos) << missing.out;
  EXPECT_TRUE(fs::exists(backup + "/site/aux"));

  // Only aux comes back; con.asp stays in the backup and its row stays cleaned.
  const SorrelRun one = program_.run({"restore", "--yes", backup, "--path", site_ + "/aux"});
  EXPECT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(readFile(site_ + "/aux"), "aux");
  EXPECT_EQ(readFile(backup + "/site/con.asp"), "shell");
  EXPECT_FALSE(fs::exists(site_ + "/con.asp"));
  EXPECT_EQ(rowState(site_ + "/aux"), kNotHandled);
  EXPECT_EQ(rowState(site_ + "/con.asp"), "1 已清理；已移动到备份目录");
}

TEST_F(SorrelJourneyTest, RestoreLeavesAndListsEntriesWhosePlaceIsTaken) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  const std::string backup = scanAndClean({{"/con.asp", "file:shell"}, {"/aux", "file:aux"}});
  // A new file at con.asp's old place, written after the clean.
  writeFile(site_ + "/con.asp", "uploaded since");

  // --dry-run lists the planned moves and answers 0 without moving anything.
  const SorrelRun dryRun = program_.run({"restore", "--dry-run", backup});
  EXPECT_EQ(dryRun.exitCode, 0);
  EXPECT_NE(dryRun.out.find("将恢复：" + backup + "/site/aux → " + site_ + "/aux"), std::string::npos) << dryRun.out;
  EXPECT_TRUE(fs::exists(backup + "/site/aux"));

  const SorrelRun restore = program_.run({"restore", "--yes", backup});
  // Exit 1 because one entry stays in the backup; the file at the taken place is not overwritten.
  EXPECT_EQ(restore.exitCode, 1);
  EXPECT_NE(restore.out.find("原来的位置已被占用，留在备份目录中：" + backup + "/site/con.asp\n"), std::string::npos)
      << restore.out;
  EXPECT_EQ(restore.err, "sorrel restore: 1 of the entries stay in the backup tree (listed above)\n");
  EXPECT_EQ(readFile(site_ + "/con.asp"), "uploaded since");
  EXPECT_EQ(readFile(backup + "/site/con.asp"), "shell");
  EXPECT_EQ(readFile(site_ + "/aux"), "aux");
  // The row of the entry left behind keeps the cleaned state, and the restored one is reset.
  EXPECT_EQ(rowState(site_ + "/con.asp"), "1 已清理；已移动到备份目录");
  EXPECT_EQ(rowState(site_ + "/aux"), kNotHandled);
}

TEST_F(SorrelJourneyTest, RestoreKilledPartWayLosesNothingAndASecondOneFinishes) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  // 6000 entries make the restore long enough to be killed part-way.
  constexpr int kEntries = 6000;
  // The pass directory is built by hand with a fixed date and time path.
  const std::string backup = volume_ + "/qev_dot_file_backup/2012-05-01/10-20-30";
  // i % 7 spreads the entries over d0 to d6; entry 9 is site_/d2/con.9.
  auto place = [this](int i) { return site_ + "/d" + std::to_string(i % 7) + "/con." + std::to_string(i); };
  // Content length varies with i % 50; entry 52 ends in two dots.
  auto content = [](int i) { return "entry " + std::to_string(i) + std::string(i % 50, '.'); };
  std::vector<std::string> rows;
  for (int i = 0; i < kEntries; ++i) {
    // The target directories exist before the restore, so entriesBack can list them from the
    // start.
    fs::create_directories(fs::path(place(i)).parent_path());
    // substr(volume_.size()) keeps /site/dN/con.i, the path below the volume, which mirrors the
    // backup layout.
    writeFileMakingParents(backup + place(i).substr(volume_.size()), content(i));
    // Rows are inserted as already cleaned, with flag '1' and filenameid e followed by i, which is
    // the key used below.
    rows.push_back("insert into fileinfo (filenameid, filepath, filesize, filesize2, CompactDatabase, fileinfo, "
                   "filetype) values ('e" + std::to_string(i) + "', '" + storedPath(place(i)) +
                   "', 1, 0, '1', '已清理；已移动到备份目录', 1)");
  }
  ASSERT_EQ(qevExecuteSqlList(rows), 1);

  // Counts the entries present in the seven directories.
  auto entriesBack = [this] {
    std::size_t back = 0;
    for (int d = 0; d < 7; ++d) {
      for (auto it = fs::directory_iterator(site_ + "/d" + std::to_string(d)); it != fs::directory_iterator(); ++it) {
        ++back;
      }
    }
    return back;
  };
  // start returns the restore's pid without waiting for it.
  const pid_t child = program_.start({"restore", "--yes", backup});
  ASSERT_GT(child, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Busy-waits until a quarter, 1500 entries, are back or 60 seconds have passed.
  while (entriesBack() < kEntries / 4 && std::chrono::steady_clock::now() < deadline) {
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // A signal ending shows the kill came before the restore finished.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the restore ended before it could be killed";

  std::map<std::string, std::string> states;  // by record id
  // Maps every row's filenameid to its CompactDatabase flag.
  qevQueryRows("select filenameid, CompactDatabase from fileinfo", [&states](const StoreRow& row) {
    std::string id, state;
    row.text("filenameid", id);
    row.text("CompactDatabase", state);
    states[id] = state;
    return true;
  });
  int atPlace = 0;
  for (int i = 0; i < kEntries; ++i) {
    SCOPED_TRACE(place(i));
    const std::string backedUp = backup + place(i).substr(volume_.size());
    const bool back = fs::exists(place(i));
    // Each entry must be in exactly one of the two places, with its full content: never in both
    // places, never missing, never cut short.
    EXPECT_NE(back, fs::exists(backedUp));  // whole at exactly one of the two places
    EXPECT_EQ(readFile(back ? place(i) : backedUp), content(i));
    if (back) {
      EXPECT_EQ(states["e" + std::to_string(i)], "0");  // a moved entry's row is already reset
    }
    atPlace += back;
  }
  // Both bounds show the kill fell mid-run.
  EXPECT_GT(atPlace, 0);
  EXPECT_LT(atPlace, kEntries);

  // The second restore finishes the rest and removes the pass directory.
  const SorrelRun again = program_.run({"restore", "--yes", backup});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  for (int i = 0; i < kEntries; ++i) EXPECT_EQ(readFile(place(i)), content(i)) << place(i);
  EXPECT_EQ(rowCount("CompactDatabase = '0' and fileinfo = '未处理'"), kEntries);
  EXPECT_FALSE(fs::exists(backup));
}

TEST_F(SorrelJourneyTest, QuestionsAreAskedOnATerminalAndAnsweredNoWithoutOne) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  makeTree(site_, {{"/con.asp", "file:shell"}, {"/aux", "file:aux"}});
  ASSERT_EQ(program_.run({"scan", site_}).exitCode, 3);

  // Without --yes and without a terminal the question is printed and taken as no: exit 1, one line
  // on standard error, nothing moved.
  const SorrelRun unasked = program_.run({"clean", "--all"});
  EXPECT_EQ(unasked.exitCode, 1);
  EXPECT_EQ(unasked.errorLines(), 1u) << unasked.err;
  EXPECT_NE(unasked.err.find("确定对选择的目录文件进行清理吗？"), std::string::npos);
  EXPECT_NE(unasked.err.find("no terminal"), std::string::npos);
  EXPECT_EQ(rowCount("CompactDatabase = '0'"), 2);
  EXPECT_TRUE(fs::exists(site_ + "/con.asp"));

  // runOnTerminal runs the command on a terminal and types the answer; n leaves aux in place and
  // answers 1.
  const SorrelRun declined = program_.runOnTerminal({"clean", "--path", site_ + "/aux"}, "n\n");
  EXPECT_EQ(declined.exitCode, 1) << declined.out;
  EXPECT_TRUE(fs::exists(site_ + "/aux"));
  const SorrelRun confirmed = program_.runOnTerminal({"clean", "--path", site_ + "/aux"}, "y\n");
  EXPECT_EQ(confirmed.exitCode, 0) << confirmed.out;
  // The entries are listed on standard output before the question.
  EXPECT_NE(confirmed.out.find(site_ + "/aux"), std::string::npos) << "the entries are shown before the question";
  EXPECT_FALSE(fs::exists(site_ + "/aux"));
  EXPECT_TRUE(fs::exists(site_ + "/con.asp"));

  // The confirmed clean is the only pass, so backupDirectory finds it.
  const std::string backup = backupDirectory();
  // restore asks too, and without a terminal it refuses.
  const SorrelRun restore = program_.run({"restore", backup});
  EXPECT_EQ(restore.exitCode, 1);
  EXPECT_EQ(restore.errorLines(), 1u) << restore.err;
  EXPECT_NE(restore.err.find("确定将备份目录“" + backup + "”"), std::string::npos) << restore.err;
  EXPECT_TRUE(fs::exists(backup + "/site/aux"));
}

TEST_F(SorrelJourneyTest, ScanAnswersZeroWithoutFindsAndNeverEndsARunningScanUnasked) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  // Only ordinary names: no rows and exit 0.
  makeTree(site_, kOrdinary);
  EXPECT_EQ(program_.run({"scan", site_}).exitCode, 0);
  EXPECT_EQ(rowCount(), 0);

  // The scanner runs meanwhile (started without its command, it waits for a key that never
  // comes): without a terminal nobody can choose to end it, so it is kept.
  int keyboard[2];
  // The pipe stands in for the keyboard; the scanner reads its standard input from the read end.
  ASSERT_EQ(pipe(keyboard), 0);
  const std::string scannerPath = program_.path() + "Sorrelscan";
  const pid_t scanner = fork();
  // The child takes the pipe as standard input, closes its copy of the write end and runs the
  // scanner with no arguments; _exit(127) runs only if exec fails.
  if (scanner == 0) {
    dup2(keyboard[0], 0);
    close(keyboard[1]);
    execl(scannerPath.c_str(), scannerPath.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent keeps the write end open so the scanner never sees end of input.
  close(keyboard[0]);
  // Gives the scanner time to start before sorrel looks for it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const SorrelRun refused = program_.run({"scan", site_});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "sorrel scan: a scan is already running; wait for it to finish, then scan again\n");
  // Signal 0 only checks that the process still exists.
  EXPECT_EQ(kill(scanner, 0), 0) << "the running scanner was ended";
  // The test ends and reaps the scanner itself, then closes the write end.
  kill(scanner, SIGKILL);
  waitpid(scanner, nullptr, 0);
  close(keyboard[1]);
}

TEST_F(SorrelJourneyTest, UsageErrorsAndFailuresAnswerTheirCodesWithOneLine) {
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string error;  // a part of the one line on standard error
  };
  // A backup path of the right shape that was never made.
  const std::string missingBackup = volume_ + "/qev_dot_file_backup/2012-05-01/10-20-30";
  // site_ exists but is empty and no scan list is saved yet, so the lookups by path and a scan
  // with no directory both fail.
  fs::create_directories(site_);
  // Code 2 is for usage errors and 1 for a well-formed command that fails. Each case must print
  // one line on standard error and nothing on standard output. "3" and "list" are refused as not
  // being record ids, while 0_20120501102030_7 is accepted as an id and fails only because no row
  // has it.
  const Case cases[] = {
      {{}, 2, "sorrel: missing command"},
      {{"bogus"}, 2, "sorrel: unknown command 'bogus'"},
      {{"--bogus"}, 2, "sorrel: unrecognized option '--bogus'"},
      {{"--", "list"}, 2, "sorrel: unrecognized option '--'"},
      {{"list", "extra"}, 2, "sorrel list: unexpected argument 'extra'"},
      {{"list", "--json=yes"}, 2, "option '--json' takes no value"},
      {{"list", "--json", "-0"}, 2, "give --json or --null, not both"},
      {{"scan", "--json", "-q"}, 2, "give --json or --quiet, not both"},
      {{"scan", "-x"}, 2, "invalid option -- 'x'"},
      {{"clean"}, 2, "missing RECORD_ID (or --all, or --path PATH...)"},
      {{"clean", "--path"}, 2, "missing PATH"},
      {{"clean", "--all", "1_2_3"}, 2, "give --all, --path PATH... or RECORD_IDs, not more than one"},
      {{"clean", "--all", "--path", "x"}, 2, "give --all, --path PATH... or RECORD_IDs, not more than one"},
      {{"clean", "3"}, 2, "'3' is not a record id (the fid column of sorrel list)"},
      {{"clean", "-y", "x"}, 2, "'x' is not a record id"},
      {{"clean", "list"}, 2, "'list' is not a record id"},
      {{"clean", "--", "-y"}, 2, "'-y' is not a record id"},
      {{"list", "--state", "cleaned"}, 2, "unknown state 'cleaned'"},
      {{"list", "--kind", "link"}, 2, "unknown kind 'link'"},
      {{"restore", "--path", "x"}, 2, "missing PATH after BACKUP_DIR"},
      {{"restore", "--all-since", "yesterday"}, 2, "'yesterday' is not a date (YYYY-MM-DD)"},
      {{"restore", "--all-since", "2026-01-01", "x"}, 2, "give --all-since DATE or BACKUP_DIR, not both"},
      {{"backups", "x"}, 2, "unexpected argument 'x'"},
      {{"restore"}, 2, "missing BACKUP_DIR"},
      {{"restore", "a", "b"}, 2, "give one BACKUP_DIR only"},
      {{"clean", "0_20120501102030_7"}, 1, "no recorded entry with record id 0_20120501102030_7"},
      {{"clean", "--path", site_ + "/con.asp"}, 1, "no recorded entry at " + site_ + "/con.asp"},
      {{"scan"}, 1, "no directory to scan"},
      {{"scan", work_.path() + "/missing"}, 1, "不存在或无法访问"},
      {{"scan", site_ + "/www\n.."}, 2, "a directory name with a control character"},
      {{"restore", "--yes", site_}, 1, "不是清理文件时建立的备份目录"},
      {{"restore", "--yes", missingBackup}, 1, "不存在或无法访问"},
      {{"restore", "--yes", volume_ + "/nonexistent"}, 1, "不存在或无法访问"},
  };
  for (const Case& test : cases) {
    std::string line;
    // Builds the command line for the trace, with a blank before each argument.
    for (const std::string& argument : test.arguments) line += " " + argument;
    SCOPED_TRACE("sorrel" + line);
    const SorrelRun run = program_.run(test.arguments);
    EXPECT_EQ(run.exitCode, test.exitCode);
    EXPECT_EQ(run.errorLines(), 1u) << run.err;
    EXPECT_NE(run.err.find(test.error), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // For both programs, --version output is redirected to a file through the shell; it must equal
  // qevVersionText and begin with the name followed by " 0.".
  for (const std::string& program : {std::string("sorrel"), std::string("Sorrelscan")}) {
    const std::string out = work_.path() + "/version";
    EXPECT_EQ(runShell(shellQuote(program_.path() + program) + " --version >" + shellQuote(out)), 0);
    EXPECT_EQ(readFile(out), qevVersionText(program) + "\n");
    EXPECT_EQ(readFile(out).rfind(program + " 0.", 0), 0u);
  }
  // Help, both at the top level and for a command, goes to standard output and answers 0.
  for (const std::vector<std::string>& help : {std::vector<std::string>{"--help"}, {"restore", "--help"}}) {
    const SorrelRun run = program_.run(help);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("Usage: sorrel ", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(SorrelJourneyTest, AUserWhoCannotOpenTheStoreIsToldToRunSorrelAsRoot) {
  // runAsNobody runs each command as a user who cannot open the store. Each one fails with a
  // single line that names config/FileInfo.dat and asks for root.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"list"}, {"scan", "/"}, {"servers", "list"}}) {
    SCOPED_TRACE(arguments.front());
    const SorrelRun run = program_.runAsNobody(arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorLines(), 1u) << run.err;
    EXPECT_NE(run.err.find("config/FileInfo.dat cannot be read and written by this user; run sorrel as root"),
              std::string::npos)
        << run.err;
  }
  // Help needs no store, so it still answers 0 for that user.
  const SorrelRun help = program_.runAsNobody({"list", "--help"});
  EXPECT_EQ(help.exitCode, 0) << help.err;
}

}  // namespace
