// Download runs against scripted log agents on their own loopback addresses: what lands in the
// download directory, downloadinfo and fmlog; a second run that fetches nothing new; a stop
// between files; and agents that try to write elsewhere or hand out bad streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/store/datastore.h"
#include "maintenance/logs/download_directory.h"
#include "maintenance/logs/download_run.h"
#include "support/files.h"
#include "support/log_servers.h"
#include "support/program_dir.h"
#include "support/tree_snapshot.h"

namespace {

// Three time-out values handed to every run through hooks.timeouts, so each test's agents are held
// to the same limits.
constexpr AgentTimeouts kTestTimeouts{2'000, 1'500, 4'000};

// The query must name its count column "n". An empty value gives -1 rather than 0, so a query that
// reads nothing both fails the EXPECT and cannot pass as an empty count.
int count(const std::string& query) {
  std::string value;
  EXPECT_EQ(qevReadFirstValue(query, "n", value), 1) << query;
  return value.empty() ? -1 : std::stoi(value);
}

// Flattens each downloadinfo row to "ip filename filesize status adddb". Ordering by ip, then
// filename, makes the list independent of the order in which parallel servers finished.
std::vector<std::string> downloadRows() {
  std::vector<std::string> rows;
  qevQueryRows("select * from downloadinfo order by ip, filename", [&rows](const StoreRow& row) {
    std::string ip, name, size, status, adddb;
    row.text("ip", ip);
    row.text("filename", name);
    row.text("filesize", size);
    row.text("status", status);
    row.text("adddb", adddb);
    rows.push_back(ip + " " + name + " " + size + " " + status + " " + adddb);
    return true;
  });
  return rows;
}

class DownloadRunTest : public ::testing::Test {
 protected:
  // Runs one download with hooks built fresh from the fixture, so limits_ and diskSpace_ must be
  // set before the call. An empty keepRunning is passed as given, which leaves the run
  // unstoppable. Operator messages collect in shown_ and each event, as its text, in events_.
  DownloadSummary download(std::function<bool()> keepRunning = {}) {
    DownloadHooks hooks;
    hooks.keepRunning = std::move(keepRunning);
    hooks.show = [this](const std::string& text, MessageIcon) { shown_.push_back(text); };
    hooks.onEvent = [this](const DownloadEvent& event) { events_.push_back(qevDownloadEventText(event)); };
    hooks.timeouts = kTestTimeouts;
    hooks.limits = limits_;
    hooks.diskSpace = diskSpace_;
    return qevDownloadLogFiles(hooks);
  }

  std::string local(const std::string& ip, const std::string& name) const {
    return qevDownloadDirectory() + "/_" + ip + "_" + name;
  }

  // Declared before servers_, so the program directory is built first and destroyed last, after
  // the agents are gone.
  TemporaryProgramDir programDir_;
  LogServers servers_;
  // Default limits unless a test sets jobs, serverSeconds or minFreeBytes before calling
  // download().
  DownloadLimits limits_;
  // Left empty unless a test supplies its own free-space figures for the download directory.
  std::function<bool(const std::string&, sorrel::platform::DiskSpace&)> diskSpace_;
  std::vector<std::string> shown_;
  std::vector<std::string> events_;
};

TEST_F(DownloadRunTest, FetchesEveryServersNewLogsRecordsThemAndImportsThem) {
  auto& first = servers_.add("127.0.0.1");
  auto& second = servers_.add("127.0.0.2");
  first.addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(2, "a"));
  first.addLog("same_FMLog_20260102.txt", qevSampleMonitorLog(1, "first"));
  second.addLog("same_FMLog_20260102.txt", qevSampleMonitorLog(3, "second"));
  second.addLog("tiny.txt", "123456789");  // 9 bytes: never requested

  // tiny.txt is left out, so three fetches cover 2 + 1 + 3 sample lines.
  const DownloadSummary summary = download();
  EXPECT_EQ(summary.servers, 2);
  EXPECT_EQ(summary.filesFetched, 3);
  EXPECT_EQ(summary.filesFailed, 0);
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(readFile(local("127.0.0.1", "a_FMLog_20260101.txt")), qevSampleMonitorLog(2, "a"));
  EXPECT_EQ(readFile(local("127.0.0.1", "same_FMLog_20260102.txt")), qevSampleMonitorLog(1, "first"));
  EXPECT_EQ(readFile(local("127.0.0.2", "same_FMLog_20260102.txt")), qevSampleMonitorLog(3, "second"));
  EXPECT_FALSE(std::filesystem::exists(local("127.0.0.2", "tiny.txt")));
  const std::vector<std::string> expectedRows = {
      "127.0.0.1 a_FMLog_20260101.txt " + std::to_string(qevSampleMonitorLog(2, "a").size()) + " 1 1",
      "127.0.0.1 same_FMLog_20260102.txt " + std::to_string(qevSampleMonitorLog(1, "first").size()) + " 1 1",
      "127.0.0.2 same_FMLog_20260102.txt " + std::to_string(qevSampleMonitorLog(3, "second").size()) + " 1 1",
  };
  // Status 1 and adddb 1 on every row: each file was fetched and its lines were stored.
  EXPECT_EQ(downloadRows(), expectedRows);
  EXPECT_EQ(count("select count(*) as n from fmlog where serip = '127.0.0.2' and chkfileinfo = 'second' and fid = '" +
                  local("127.0.0.2", "same_FMLog_20260102.txt") + "'"),
            3);
  // 2 + 1 + 3 = 6 lines in all; the shared name did not merge the two servers' files.
  EXPECT_EQ(count("select count(*) as n from fmlog"), 6);
  // The first event is the listing of the first server in the list, with its two logs.
  EXPECT_EQ(events_.front(), "服务器 127.0.0.1：列出 2 个日志文件");
  EXPECT_NE(std::find(events_.begin(), events_.end(),
                      "已下载：127.0.0.1 a_FMLog_20260101.txt（" + std::to_string(qevSampleMonitorLog(2, "a").size()) +
                          " 字节），已导入数据库"),
            events_.end());

  // The next run asks for nothing it has, and takes what is new.
  first.addLog("b_FMLog_20260103.txt", qevSampleMonitorLog(1, "b"));
  // Fetches are counted across both agents, so any repeat request to either one would show.
  const std::size_t fetchesBefore = first.fetches() + second.fetches();
  const DownloadSummary again = download();
  EXPECT_EQ(again.filesFetched, 1);
  EXPECT_EQ(again.filesAlreadyFetched, 3);
  // Only b_FMLog_20260103.txt is requested; the three recorded files are skipped without asking
  // the agents.
  EXPECT_EQ(first.fetches() + second.fetches(), fetchesBefore + 1);
  // 6 earlier rows plus b's single line.
  EXPECT_EQ(count("select count(*) as n from fmlog"), 7);
  EXPECT_EQ(downloadRows().size(), 4u);
}

TEST_F(DownloadRunTest, AServerThatCannotBeReachedIsSkippedAndTheNextOneServed) {
  // The fault makes the session fail, so this server is skipped before any listing and its log is
  // never fetched.
  auto& unreachable = servers_.add("127.0.0.1", {"--fault", "session:empty"});
  auto& reachable = servers_.add("127.0.0.2");
  unreachable.addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "a"));
  reachable.addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "a"));
  const DownloadSummary summary = download();
  EXPECT_EQ(summary.serversFailed, 1);
  EXPECT_EQ(summary.filesFetched, 1);
  EXPECT_EQ(events_.front(), "服务器 127.0.0.1：无法连接日志代理或会话被拒绝，跳过");
}

TEST_F(DownloadRunTest, AStopEndsTheRunBeforeTheNextFileAndServer) {
  auto& first = servers_.add("127.0.0.1");
  auto& second = servers_.add("127.0.0.2");
  first.addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "a"));
  first.addLog("b_FMLog_20260101.txt", qevSampleMonitorLog(1, "b"));
  second.addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "a"));
  // The stop comes once the first file is fetched: after the listing and that file. One server
  // at a time, so the stop falls between the files of the first.
  limits_.jobs = 1;
  // keepRunning turns false once two events exist: the first server's listing and its first
  // fetched file. With jobs = 1 the second server has not started yet.
  const DownloadSummary summary = download([this] { return events_.size() < 2; });
  EXPECT_TRUE(summary.stopped);
  EXPECT_EQ(summary.filesFetched, 1);
  // Only the server that had begun counts; the second is never contacted.
  EXPECT_EQ(summary.servers, 1);
  EXPECT_EQ(first.fetches() + second.fetches(), 1u);
}

TEST_F(DownloadRunTest, TellsTheOperatorWhenThereIsNoServerList) {
  // servers is a count, so 0 reads as false: a fresh program directory has no server rows.
  EXPECT_FALSE(download().servers);
  EXPECT_EQ(shown_, std::vector<std::string>{"未找到服务器记录，请先导入服务器设置！"});
  shown_.clear();
  // With the store file gone the list cannot be read at all, which is told apart from an empty
  // list by serverListRead and a different message.
  std::filesystem::remove(programDir_.store());
  EXPECT_FALSE(download().serverListRead);
  EXPECT_EQ(shown_, std::vector<std::string>{"读取服务器IP列表失败，请先导入服务器IP！"});
}

TEST_F(DownloadRunTest, HostileAgentsChangeNothingOutsideTheDownloadDirectory) {
  // Names that would leave the directory, a name too long once the ip is added, a wrong CRC and
  // a stream that inflates far beyond its listed size; an apostrophe is just a character.
  auto& names = servers_.add("127.0.0.1", {"--fault", "list:bad-names"});
  names.addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "a"));
  names.addLog("o'brien_FMLog_20260101.txt", qevSampleMonitorLog(1, "o'brien"));
  names.addLog(std::string(245, 'n') + ".txt", qevSampleMonitorLog(1, "long"));
  auto& wrongCrc = servers_.add("127.0.0.2", {"--fault", "list:wrong-crc"});
  wrongCrc.addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "a"));
  auto& bomb = servers_.add("127.0.0.3", {"--fault", "fetch:bomb"});
  bomb.addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "a"));

  // Everything the test owns outside the download directory and the store, the served logs
  // included.
  const auto outside = [&] {
    TreeSnapshot tree = snapshotTree(programDir_.path());
    std::erase_if(tree, [](const auto& entry) {
      return entry.first.rfind("qev_log_file", 0) == 0 || entry.first.rfind("config/FileInfo.dat", 0) == 0;
    });
    // The served directories are keyed by their absolute path plus the entry, so they cannot
    // collide with the program directory's relative keys.
    for (const std::string& served : {names.logs.path(), wrongCrc.logs.path(), bomb.logs.path()}) {
      for (const auto& [path, what] : snapshotTree(served)) tree[served + path] = what;
    }
    return tree;
  };
  const TreeSnapshot before = outside();
  const DownloadSummary summary = download();
  // Equal snapshots mean no file outside the allowed places was created, changed or removed by any
  // of the three agents.
  EXPECT_EQ(outside(), before);

  // The names that would leave the directory count neither as fetched nor as failed in these
  // totals; only a and o'brien are fetched.
  EXPECT_EQ(summary.filesFetched, 2);
  EXPECT_EQ(summary.filesFailed, 3);  // the long name, the wrong CRC, the bomb
  TreeSnapshot stored = snapshotTree(qevDownloadDirectory());
  const TreeSnapshot expected = {
      {"/_127.0.0.1_a_FMLog_20260101.txt", "file:" + qevSampleMonitorLog(1, "a")},
      {"/_127.0.0.1_o'brien_FMLog_20260101.txt", "file:" + qevSampleMonitorLog(1, "o'brien")},
  };
  // Only the two accepted files exist in the download directory, under their prefixed names.
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(downloadRows(), (std::vector<std::string>{
                                "127.0.0.1 a_FMLog_20260101.txt " + std::to_string(qevSampleMonitorLog(1, "a").size()) + " 1 1",
                                "127.0.0.1 o'brien_FMLog_20260101.txt " + std::to_string(qevSampleMonitorLog(1, "o'brien").size()) +
                                    " 1 1"}));
  // The doubled apostrophe is the SQL literal for o'brien; exactly one line of that file was
  // stored.
  EXPECT_EQ(count("select count(*) as n from fmlog where chkfileinfo = 'o''brien'"), 1);
}

TEST_F(DownloadRunTest, ServersAreServedAtOnceAndReportedInTheOrderOfTheList) {
  // The first server keeps its connection silent until the idle time-out; the others are served
  // meanwhile, yet every line comes in server order.
  servers_.add("127.0.0.1", {"--fault", "session:silent"});
  for (const char* ip : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
    servers_.add(ip).addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, ip));
  }
  // Four jobs let all four servers run at once, so the silent first server does not hold up the
  // others.
  limits_.jobs = 4;
  const DownloadSummary summary = download();
  EXPECT_EQ(summary.servers, 4);
  EXPECT_EQ(summary.serversFailed, 1);
  EXPECT_EQ(summary.filesFetched, 3);
  // The three tags are each nine characters, and the test takes one size string for all three
  // files.
  const std::string size = std::to_string(qevSampleMonitorLog(1, "127.0.0.2").size());
  std::vector<std::string> expected = {"服务器 127.0.0.1：无法连接日志代理或会话被拒绝，跳过"};
  for (const char* ip : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
    expected.push_back(std::string("服务器 ") + ip + "：列出 1 个日志文件");
    expected.push_back(std::string("已下载：") + ip + " a_FMLog_20260101.txt（" + size + " 字节），已导入数据库");
  }
  EXPECT_EQ(events_, expected);
  // One line from each of the three served servers.
  EXPECT_EQ(count("select count(*) as n from fmlog"), 3);
}

TEST_F(DownloadRunTest, AnAgentListingJunkLeavesTheRunsRequestsToAnHonestServer) {
  // Lines that are never requested (size 1) take none of the run's 9,999 requests; of one list
  // no more than 9,999 lines are taken, the rest are said to be left.
  TemporaryDir scratch;
  // The first agent replies to the listing with whatever this file holds; it is rewritten for each
  // case.
  const std::string answer = scratch.path() + "/junk";
  servers_.add("127.0.0.1", {"--answer", "list:" + answer});
  servers_.add("127.0.0.2").addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(2, "honest"));
  struct Case {
    int junkLines;
    int left;
  };
  for (const Case c : {Case{9'999, 0}, Case{10'001, 2}}) {
    SCOPED_TRACE(c.junkLines);
    // A header line, a blank line, then junk lines of the form "junk000000\t1\t0". Each lists size
    // 1, so none is ever requested.
    std::string junk = "qevkeyword=1000\r\n\r\n";
    for (int i = 0; i < c.junkLines; ++i) {
      char line[32];
      // i reaches at most 10,000, still six digits, so each line fits the 32-byte buffer.
      std::snprintf(line, sizeof line, "junk%06d\t1\t0\r\n", i);
      junk += line;
    }
    writeFile(answer, junk);
    // Cleared so the count of left-over lines below covers this run only.
    events_.clear();
    const DownloadSummary summary = download();
    // The honest file is fetched in the first case and already fetched in the second, which shows
    // the junk took none of its requests.
    EXPECT_EQ(summary.filesFetched + summary.filesAlreadyFetched, 1);
    // 10,001 junk lines minus the 9,999 taken leaves 2; with exactly 9,999 nothing is left.
    EXPECT_EQ(summary.filesLeft, c.left);
    // Still two rows after the second case: the honest file is not imported twice.
    EXPECT_EQ(count("select count(*) as n from fmlog where serip = '127.0.0.2' and chkfileinfo = 'honest'"), 2);
    const auto leftLines = std::count_if(events_.begin(), events_.end(), [](const std::string& line) {
      return line.find("留待下次下载") != std::string::npos;
    });
    EXPECT_EQ(leftLines, c.left > 0 ? 1 : 0);
  }
  // Checks the last case's events: the junk server names the 9,999 limit and the 2 lines left.
  EXPECT_NE(std::find(events_.begin(), events_.end(), "服务器 127.0.0.1：本次最多处理 9999 个文件，其余 2 个留待下次下载"),
            events_.end());
}

TEST_F(DownloadRunTest, AGrownLogIsFetchedAgainAndItsRowsReplacedNeverDoubled) {
  auto& server = servers_.add("127.0.0.1");
  const std::string name = "today_FMLog_20261213.txt";
  server.addLog(name, qevSampleMonitorLog(2, "early"));
  EXPECT_EQ(download().filesFetched, 1);

  // The agent's log of today has grown by three lines.
  server.addLog(name, qevSampleMonitorLog(2, "early") + qevSampleMonitorLog(3, "late"));
  const DownloadSummary grown = download();
  // The changed size makes the run fetch the file again.
  EXPECT_EQ(grown.filesFetched, 1);
  EXPECT_EQ(server.fetches(), 2u);
  const std::string fid = local("127.0.0.1", name);
  // 5 rows, not 2 + 5: the file's earlier rows were replaced by the new import.
  EXPECT_EQ(count("select count(*) as n from fmlog where fid = '" + fid + "'"), 5);
  EXPECT_EQ(count("select count(*) as n from fmlog where chkfileinfo = 'late'"), 3);
  const std::string size = std::to_string(qevSampleMonitorLog(2, "early").size() + qevSampleMonitorLog(3, "late").size());
  // The single downloadinfo row now holds the grown size, the sum of both parts.
  EXPECT_EQ(downloadRows(), std::vector<std::string>{"127.0.0.1 " + name + " " + size + " 1 1"});

  // Unchanged since: not asked for again.
  EXPECT_EQ(download().filesAlreadyFetched, 1);
  EXPECT_EQ(server.fetches(), 2u);
  EXPECT_EQ(count("select count(*) as n from fmlog"), 5);
}

TEST_F(DownloadRunTest, AFailedImportIsMarkedAndTheNextRunImportsTheStoredFile) {
  auto& server = servers_.add("127.0.0.1");
  server.addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(2, "a"));
  // The trigger aborts every insert into fmlog, so the fetch succeeds while the import fails.
  ASSERT_EQ(qevExecuteSql("create trigger refuse_rows before insert on fmlog begin select raise(abort, 'refused'); end"), 1);
  const DownloadSummary refused = download();
  EXPECT_EQ(refused.filesFetched, 1);
  EXPECT_EQ(refused.filesNotStored, 1);
  const std::string size = std::to_string(qevSampleMonitorLog(2, "a").size());
  // adddb 2 marks a file that was stored on disk but whose lines did not reach fmlog.
  EXPECT_EQ(downloadRows(), std::vector<std::string>{"127.0.0.1 a_FMLog_20260101.txt " + size + " 1 2"});

  ASSERT_EQ(qevExecuteSql("drop trigger refuse_rows"), 1);
  events_.clear();
  const DownloadSummary again = download();
  // With the trigger gone, the next run imports the stored copy instead of fetching it again.
  EXPECT_EQ(again.filesImportedAgain, 1);
  EXPECT_EQ(again.filesNotStored, 0);
  EXPECT_EQ(server.fetches(), 1u);  // imported from the stored copy
  EXPECT_EQ(events_.back(), "已下载过，重新导入：127.0.0.1 a_FMLog_20260101.txt，已导入数据库");
  // adddb returns to 1 after the re-import.
  EXPECT_EQ(downloadRows(), std::vector<std::string>{"127.0.0.1 a_FMLog_20260101.txt " + size + " 1 1"});
  EXPECT_EQ(count("select count(*) as n from fmlog"), 2);
}

TEST_F(DownloadRunTest, AServersTurnEndsWithItsTimeAndTheRestIsLeftForTheNextRun) {
  // The agent trickles every file one byte a second: far within the idle time-out, and its
  // exchanges would each run to their deadline.
  auto& slow = servers_.add("127.0.0.1", {"--fault", "fetch:trickle"});
  slow.addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "a"));
  slow.addLog("b_FMLog_20260101.txt", qevSampleMonitorLog(1, "b"));
  servers_.add("127.0.0.2").addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "two"));
  // Each server gets two seconds; the trickled first file cannot finish within that turn.
  limits_.serverSeconds = 2;
  const DownloadSummary summary = download();
  EXPECT_EQ(summary.serversFailed, 1);
  EXPECT_EQ(summary.filesFetched, 1);
  EXPECT_EQ(summary.filesFailed, 1);
  // The unrequested b file is left for the next run rather than counted as failed.
  EXPECT_EQ(summary.filesLeft, 1);
  EXPECT_EQ(slow.fetches(), 1u);
  EXPECT_EQ(events_.at(2), "服务器 127.0.0.1：已用完本次下载给每个服务器的时间，其余 1 个文件留待下次下载");
  // A file whose fetch did not complete leaves no downloadinfo row, so the next run asks for it
  // again.
  EXPECT_EQ(count("select count(*) as n from downloadinfo where ip = '127.0.0.1'"), 0);
}

TEST_F(DownloadRunTest, TheDiskFloorStopsTheFetchingAndTheOperatorIsTold) {
  auto& server = servers_.add("127.0.0.1");
  server.addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "a"));
  server.addLog("b_FMLog_20260101.txt", qevSampleMonitorLog(1, "b"));
  struct Case {
    const char* name;
    std::uint64_t available;
    std::uint64_t minFreeBytes;
    int fetched;
  };
  // The default floor of a 100 GiB disk is 1 GiB; a set floor replaces it. The second file of
  // the last case would take the disk below the floor.
  const std::uint64_t size = qevSampleMonitorLog(1, "a").size();
  const Case cases[] = {
      {"below the default floor", (1ull << 30) + size - 1, 0, 0},
      {"a floor of its own", 1'000 + size, 1'000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so each case starts with neither file recorded as fetched.
    qevExecuteSql("delete from downloadinfo");
    shown_.clear();
    limits_.minFreeBytes = c.minFreeBytes;
    // The disk fills as the run stores files.
    diskSpace_ = [&c](const std::string& directory, sorrel::platform::DiskSpace& space) {
      std::uint64_t stored = 0;
      for (const auto& entry : std::filesystem::directory_iterator(directory)) stored += entry.file_size();
      space.totalBytes = 100ull << 30;
      space.availableBytes = c.available - stored;
      return true;
    };
    const DownloadSummary summary = download();
    EXPECT_TRUE(summary.diskFull);
    EXPECT_EQ(summary.filesFetched, c.fetched);
    EXPECT_EQ(summary.filesLeft, 2 - c.fetched);
    // A single operator message mentions the remaining space, however many files were held back.
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_NE(shown_[0].find("剩余空间"), std::string::npos) << shown_[0];
    // The floor is checked before a file is requested, so a held-back file is never fetched.
    EXPECT_EQ(server.fetches(), static_cast<std::size_t>(c.fetched));
  }
  // With room again, the next run fetches what was left.
  diskSpace_ = {};
  // Only b is left from the last case, since a was recorded there.
  EXPECT_EQ(download().filesFetched, 1);
}

TEST_F(DownloadRunTest, ARefusedPasswordIsNamedInTheLineOfItsServer) {
  // The agent expects a different password than the one stored for this server.
  servers_.add("127.0.0.1", {"--password", "not-the-stored-one"}).addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "a"));
  const DownloadSummary summary = download();
  EXPECT_EQ(summary.serversFailed, 1);
  // The refused password is the only event; no listing follows.
  EXPECT_EQ(events_, std::vector<std::string>{"服务器 127.0.0.1：密码错误，跳过"});
}

}  // namespace
