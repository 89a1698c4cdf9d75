// sorrel download and sorrel import as the built program, against scripted log agents as two
// servers: lines per server and file, exit codes, and questions without a terminal.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/sorrel_fixture.h"
#include "maintenance/logs/download_state.h"
#include "support/log_servers.h"

using namespace sorrel_test;

namespace {

// Counts fmlog rows through the store. The first argument of qevSampleMonitorLog is the row count
// per file: 40 files of 2 rows give 160 below.
int fmlogRows() {
  std::string count;
  EXPECT_EQ(qevReadFirstValue("select count(*) as n from fmlog", "n", count), 1);
  return std::stoi(count);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class LogSubcommandsTest : public ::testing::Test {
 protected:
  SorrelProgramDir program_;
  LogServers servers_;
};

// Two servers each offer one one-row log; the runs that follow share one program directory, so
// each builds on the last.
TEST_F(LogSubcommandsTest, DownloadFetchesWhatIsNewAndPrintsALinePerServerAndFile) {
  servers_.add("127.0.0.1").addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "one"));
  servers_.add("127.0.0.2").addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "two"));

  // With no terminal and no --yes the confirmation is answered no. The run exits 1, and no server
  // is contacted.
  SorrelRun run = program_.run({"download"});  // no terminal, no --yes: the question is answered no
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(has(run.err, "从远程服务器下载日志文件吗？")) << run.err;
  EXPECT_EQ(servers_[0].fetches() + servers_[1].fetches(), 0u);

  run = program_.run({"download", "--yes"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(has(run.out, "服务器 127.0.0.1：列出 1 个日志文件\n")) << run.out;
  EXPECT_TRUE(has(run.out, "已下载：127.0.0.2 a_FMLog_20260101.txt（" + std::to_string(qevSampleMonitorLog(1, "two").size()) +
                               " 字节），已导入数据库\n"))
      << run.out;
  EXPECT_TRUE(has(run.out, "下载结束：2 个服务器，失败 0 个；新下载 2 个文件，已下载过 0 个，失败 0 个\n")) << run.out;
  EXPECT_TRUE(run.err.empty()) << run.err;
  // One row from each server's log.
  EXPECT_EQ(fmlogRows(), 2);

  // The short -y works like --yes. Files already recorded are skipped, so the fetch total stays at
  // 2 from the previous run.
  run = program_.run({"download", "-y"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(has(run.out, "已经下载过，跳过：127.0.0.1 a_FMLog_20260101.txt")) << run.out;
  EXPECT_EQ(servers_[0].fetches() + servers_[1].fetches(), 2u);

  // --clear fetches both files again (total 4), yet fmlog still holds 2 rows, so the refetched
  // rows are not added twice.
  run = program_.run({"download", "--yes", "--clear"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(servers_[0].fetches() + servers_[1].fetches(), 4u);
  EXPECT_EQ(fmlogRows(), 2);

  // The import takes the files whose rows did not go in (adddb "2"), and leaves the others.
  ASSERT_EQ(qevExecuteSql("update downloadinfo set adddb = '2' where ip = '127.0.0.1'"), 1);
  run = program_.run({"import", "--yes"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(has(run.out, "已重新导入：" + program_.path() + "qev_log_file/fmlog/_127.0.0.1_a_FMLog_20260101.txt"))
      << run.out;
  EXPECT_TRUE(has(run.out, "已经导入数据库，跳过：" + program_.path() + "qev_log_file/fmlog/_127.0.0.2_a_FMLog_20260101.txt"))
      << run.out;
  EXPECT_TRUE(has(run.out, "重新导入结束：导入 1 个文件，失败 0 个")) << run.out;
  EXPECT_EQ(fmlogRows(), 2);
}

// The first server's listing is faulted, so only the second server's file is downloaded. The run
// still exits 1, with one error line.
TEST_F(LogSubcommandsTest, DownloadFailsWhenAServerIsLeftBehind) {
  servers_.add("127.0.0.1", {"--fault", "list:wrong-keyword"}).addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "one"));
  servers_.add("127.0.0.2").addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "two"));
  const SorrelRun run = program_.run({"download", "--yes"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(has(run.out, "服务器 127.0.0.1：读取日志文件列表失败，跳过")) << run.out;
  EXPECT_EQ(run.errorLines(), 1u) << run.err;
  EXPECT_TRUE(has(run.err, "1 of 2 servers could not be reached, listed or finished")) << run.err;
  EXPECT_TRUE(has(run.out, "下载结束：2 个服务器，失败 1 个；新下载 1 个文件")) << run.out;
  EXPECT_EQ(fmlogRows(), 1);
}

// Exit 1 marks a refusal or nothing to do, with the desktop program's message. Exit 2 marks a
// command-line error, including --jobs outside 1 to 256 or not a number.
TEST_F(LogSubcommandsTest, NothingToDoIsAFailureWithTheMessageOfTheDesktopProgram) {
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string error;
  } cases[] = {
      {{"download", "--yes"}, 1, "未找到服务器记录，请先导入服务器设置！"},
      {{"import", "--yes"}, 1, "日志文件未找到，请重新下载日志文件！"},
      {{"import"}, 1, "确定将先前下载的日志文件重新导入到数据库中吗？"},
      {{"download", "now"}, 2, "sorrel download: no operands expected"},
      {{"import", "--clear"}, 2, "unrecognized option '--clear'"},
      {{"download", "--yes", "--jobs", "0"}, 2, "--jobs takes a number from 1 to 256"},
      {{"download", "--yes", "--jobs=257"}, 2, "--jobs takes a number from 1 to 256"},
      {{"download", "--yes", "-j", "x"}, 2, "--jobs takes a number from 1 to 256"},
  };
  for (const auto& c : cases) {
    const SorrelRun run = program_.run(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments[0];
    EXPECT_TRUE(has(run.err, c.error)) << run.err;
  }
}

// Two servers with 40 files each give 80 files of 2 rows. Whatever the interleaving, each file
// must be recorded, imported and fetched exactly once.
TEST_F(LogSubcommandsTest, TwoDownloadsAtOnceRecordEachFileOnce) {
  for (const char* ip : {"127.0.0.1", "127.0.0.2"}) {
    auto& server = servers_.add(ip);
    for (int i = 0; i < 40; ++i) server.addLog("f" + std::to_string(i) + "_FMLog_20261213.txt", qevSampleMonitorLog(2, ip));
  }
  // One run in the background, one in the foreground: the second is refused while the first
  // holds the lock, or finds everything already fetched.
  const pid_t background = program_.start({"download", "--yes", "--jobs", "1"});
  const SorrelRun run = program_.run({"download", "--yes", "--jobs", "1"});
  int status = 0;
  ASSERT_EQ(waitpid(background, &status, 0), background);
  // Either outcome of the foreground run is accepted: it finished, or it was refused with the
  // download-in-progress message.
  EXPECT_TRUE(run.exitCode == 0 || has(run.err, "当前正在从远程服务器下载日志文件")) << run.out << run.err;
  std::string rows;
  ASSERT_EQ(qevReadFirstValue("select count(*) as n from downloadinfo", "n", rows), 1);
  EXPECT_EQ(rows, "80");
  EXPECT_EQ(fmlogRows(), 160);
  EXPECT_EQ(servers_[0].fetches() + servers_[1].fetches(), 80u);
}

TEST_F(LogSubcommandsTest, ADownloadIsRefusedWhileAnotherProcessRunsOne) {
  servers_.add("127.0.0.1").addLog("a_FMLog_20260101.txt", qevSampleMonitorLog(1, "one"));
  // This test process holds the download lock of the program directory, as a running
  // Sorrelmede would.
  DownloadState other;
  // While this DownloadState holds the claim, the program refuses and fetches nothing. After
  // release() it downloads normally.
  ASSERT_TRUE(other.claim());
  SorrelRun run = program_.run({"download", "--yes"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(has(run.err, "当前正在从远程服务器下载日志文件")) << run.err;
  EXPECT_EQ(servers_[0].fetches(), 0u);
  other.release();
  run = program_.run({"download", "--yes"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(servers_[0].fetches(), 1u);
}

TEST_F(LogSubcommandsTest, ADownloadKilledAnywhereLosesNothingAndTheNextRunFinishesTheWork) {
  auto& server = servers_.add("127.0.0.1");
  constexpr int kFiles = 60;
  for (int i = 0; i < kFiles; ++i) server.addLog("f" + std::to_string(i) + "_FMLog_20261213.txt", qevSampleMonitorLog(3, "k"));
  const pid_t download = program_.start({"download", "--yes"});
  // Killed once it is well under way (or at its end, on a fast machine).
  for (int wait = 0; wait < 1'000 && server.fetches() < kFiles / 3; ++wait) usleep(10'000);
  kill(download, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(download, &status, 0), download);

  // Every row names a stored file of its size; no part file stands under a final name.
  const std::string directory = program_.path() + "qev_log_file/fmlog/";
  // Every downloadinfo row must match a stored file of exactly the recorded size.
  qevQueryRows("select filename, filesize from downloadinfo", [&](const StoreRow& row) {
    std::string name, size;
    row.text("filename", name);
    row.text("filesize", size);
    EXPECT_EQ(std::filesystem::file_size(directory + "_127.0.0.1_" + name), std::stoull(size)) << name;
    return true;
  });
  // Every stored file for this server must hold the full log text; a partly written file would
  // fail here.
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().filename().string().rfind("_127.0.0.1_", 0) == 0) {
      EXPECT_EQ(readFile(entry.path()), qevSampleMonitorLog(3, "k")) << entry.path();
    }
  }

  // The next run must complete the work: all 60 files marked adddb 1 and 3 rows per file in fmlog.
  const SorrelRun run = program_.run({"download", "--yes"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  std::string rows;
  ASSERT_EQ(qevReadFirstValue("select count(*) as n from downloadinfo where adddb = '1'", "n", rows), 1);
  EXPECT_EQ(rows, std::to_string(kFiles));
  EXPECT_EQ(fmlogRows(), 3 * kFiles);
}

}  // namespace
