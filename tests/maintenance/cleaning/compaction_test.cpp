// Compaction with real companion programs in a temporary program directory: every refusal
// before the web server is stopped, the stop itself, the request, and the whole path down to the
// cleaning worker moving every recorded entry.
#include "maintenance/cleaning/compaction.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "common/files/settings.h"
#include "common/store/datastore.h"
#include "common/text/stored_name.h"
#include "common/text/text_codec.h"
#include "maintenance/cleaning/clean_request.h"
#include "maintenance/cleaning/cleaning_pass.h"
#include "maintenance/cleaning/cleaning_state.h"
#include "maintenance/cleaning/cleaning_worker.h"
#include "support/companions.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/lock_holder.h"
#include "support/mount_namespace.h"
#include "support/program_dir.h"
#include "support/scripted_prompter.h"

namespace fs = std::filesystem;

namespace {

// Appended after every companion-check failure, so those cases compare the whole text including
// it.
const std::string kServiceLine = "\r\n\r\n\r\n如果多次尝试后，仍然无法启动，请联系我们的客服人员，我们将热诚为您服务。";
// The confirmation question. Every case that gets past the help page shows it first, so the
// expected sequences start with it.
const std::string kQuestion =
    "确定压缩搜索出来的全部数据库文件吗？\r\n\r\n特别说明：压缩前，会自动备份数据库文件到“D:\\qev_dot_file_backup”目录。"
    "压缩时会临时停止 IIS，压缩完成后会自动启动 IIS。";

// Inserts a row marked CompactDatabase '0', with the path converted to wide text and encoded as
// stored. The ASSERTs leave only this helper, not the calling test. The whole-path test passes 2
// for the directory entry and 1 for files.
void addRow(const std::string& id, const std::string& path, int kind) {
  std::u16string wide;
  ASSERT_EQ(qevAnsiToWide(path, wide), 1);
  ASSERT_EQ(qevExecuteSql("insert into fileinfo (fid, regdate, filenameid, filename, filepath, filesize, "
                          "filesize2, CompactDatabase, filechkval, fileinfo, filetype) values ('1', '2012-05-01', '" +
                          id + "', 'bmFtZQ==', '" + qevEncodeStoredName(wide) + "', 7, 7, '0', '', '未处理', " +
                          std::to_string(kind) + ")"),
            1);
}

// Returns -1 when the query yields no value, so a failed query is never mistaken for zero matching
// rows.
int rowsWhere(const std::string& condition) {
  std::string count;
  qevReadFirstValue("select count(*) as n from fileinfo where " + condition, "n", count);
  return count.empty() ? -1 : std::stoi(count);
}

// Keeps only the text of each prompt, in the order shown, so a case can compare the whole sequence
// at once.
std::vector<std::string> texts(const ScriptedPrompter& prompter) {
  std::vector<std::string> shown;
  for (const auto& message : prompter.shown()) shown.push_back(message.text);
  return shown;
}

// Each test starts with the cleaning flag cleared, a valid help page and both companions written
// into the temporary program directory, and two rows still unmarked.
class CompactionTest : public ::testing::Test {
 protected:
  CompactionTest() {
    qevCleaningActive().set(0);
    writeHelpPage(dir());
    writeCompanion(dir(), "qevxconfig");
    writeCompanion(dir(), "qeviisreset");
    addRow("a", "/nowhere/con", 1);
    addRow("b", "/nowhere/aux", 1);
  }
  // Clears the flag again so a test that raised it leaves nothing set for the next one.
  ~CompactionTest() override { qevCleaningActive().set(0); }

  const std::string& dir() const { return program_.path(); }

  // listRows stands for the rows in the window's list; 0 gives the "scan first" refusal. The
  // lambda records each help URL instead of opening it.
  CompactionStart begin(int listRows = 2) {
    return qevBeginCompaction(prompter_, listRows, [this](const std::string& url) { helpUrls_.push_back(url); });
  }

  TemporaryProgramDir program_;
  ScriptedPrompter prompter_;
  std::vector<std::string> helpUrls_;
};

// Every refusal must leave rows, setting, flag and companions exactly as they were, and must also
// make the stop step refuse.
TEST_F(CompactionTest, RefusalsChangeNothingAndStartNoCompanion) {
  const std::string page = dir() + "config/HelpMon.dat";
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int listRows;
    bool answerYes;
    std::vector<std::string> shown;
    bool helpShown;
  };
  // Each case breaks one precondition. The help page is checked before the question, and the
  // companions only after a Yes. A missing qevxconfig still refuses, though compaction never runs
  // it. The last four cases therefore show the question, and the help page has been opened, before
  // the companion message.
  const Case cases[] = {
      {"an empty record list", [] {}, 0, true, {"请点“扫描数据库文件”，先搜索网站里的数据库文件！"}, false},
      {"a missing help page", [&] { fs::remove(page); }, 2, true, {"读取配置文件 " + page + " 失败，请重试！"}, false},
      {"a changed help page", [&] { writeFile(page, "<p>changed</p>"); }, 2, true,
       {"文件 " + page + " 校验值不一致，请重试！"}, false},
      {"a missing help check file", [&] { fs::remove(dir() + "config/HelpMon.Dat.in"); }, 2, true,
       {"文件 " + page + " 校验值不一致，请重试！"}, false},
      {"No to the question", [] {}, 2, false, {kQuestion}, true},
      {"a missing qevxconfig, although this command does not run it", [&] { fs::remove(dir() + "qevxconfig"); }, 2,
       true, {kQuestion, "文件“" + dir() + "qevxconfig”未找到，或无法访问，请重试！" + kServiceLine}, true},
      {"a changed qevxconfig", [&] { writeFile(dir() + "qevxconfig", "#!/bin/sh\n"); }, 2, true,
       {kQuestion, "文件“qevxconfig.exe”校验值错误，或无法访问，请重试！" + kServiceLine}, true},
      {"a missing qeviisreset", [&] { fs::remove(dir() + "qeviisreset"); }, 2, true,
       {kQuestion, "文件“" + dir() + "qeviisreset”未找到，或无法访问，请重试！" + kServiceLine}, true},
      {"a qeviisreset without its check value", [&] { fs::remove(dir() + "config/qeviisreset.in"); }, 2, true,
       {kQuestion, "文件“qeviisreset.exe”校验值错误，或无法访问，请重试！" + kServiceLine}, true},
  };
  // Restores the help page and both companions before every case, so damage done by one arrange
  // step cannot leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeHelpPage(dir());
    writeCompanion(dir(), "qevxconfig");
    writeCompanion(dir(), "qeviisreset");
    c.arrange();
    prompter_.clear();
    helpUrls_.clear();
    // Yes is queued only where the case must get past the question.
    if (c.answerYes) prompter_.answerNext(PromptAnswer::Yes);

    const CompactionStart start = begin(c.listRows);
    EXPECT_FALSE(start.confirmed);
    // A refused start must refuse the stop too, even with a wait that is never given up.
    EXPECT_FALSE(qevStopWebServer(start, [] { return false; }));
    EXPECT_EQ(texts(prompter_), c.shown);
    EXPECT_EQ(helpUrls_.size(), c.helpShown ? 1u : 0u);
    EXPECT_EQ(rowsWhere("CompactDatabase = '0'"), 2);
    EXPECT_EQ(qevReadSetting("CompactDatabase"), "");
    EXPECT_EQ(qevCleaningActive().get(), 0);
    // Empty arguments mean qeviisreset never ran.
    EXPECT_EQ(companionArguments(dir(), "qeviisreset"), "");
  }
}

// The question uses Yes and No buttons. A help-page mismatch, shown alone, uses the stop icon.
TEST_F(CompactionTest, HelpPageMessagesUseTheStopIconAndTheQuestionIsYesNo) {
  prompter_.answerNext(PromptAnswer::No);
  begin();
  ASSERT_EQ(prompter_.shown().size(), 1u);
  EXPECT_EQ(prompter_.shown()[0].buttons, PromptButtons::YesNo);
  writeFile(dir() + "config/HelpMon.dat", "<p>changed</p>");
  prompter_.clear();
  begin();
  ASSERT_EQ(prompter_.shown().size(), 1u);
  EXPECT_EQ(prompter_.shown()[0].icon, MessageIcon::Stop);
}

// The URL is the page path with a numeric session suffix of at least six digits.
TEST_F(CompactionTest, HelpUrlNamesThePageWithASessionNumber) {
  std::string url;
  ASSERT_EQ(qevCheckHelpPage(prompter_, url), 1);
  const std::string prefix = "file://" + dir() + "config/HelpMon.dat?SessionId=";
  ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
  const std::string session = url.substr(prefix.size());
  EXPECT_GE(session.size(), 6u);  // six numbers, one digit at least each
  EXPECT_EQ(session.find_first_not_of("0123456789"), std::string::npos) << url;
  // The stored value may be written in capitals and with blanks around it.
  std::string value = readFile(dir() + "config/HelpMon.Dat.in");
  for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The two blanks go right after the first '=', leaving the key before it untouched.
  writeFile(dir() + "config/HelpMon.Dat.in", value.replace(value.find('=') + 1, 0, "  "));
  EXPECT_EQ(qevCheckHelpPage(prompter_, url), 1);
}

// Confirming changes nothing. Only the stop runs qeviisreset, and only the request marks the rows.
TEST_F(CompactionTest, ConfirmedCompactionStopsTheWebServerThenMarksEveryRowAndRaisesTheRequest) {
  prompter_.answerNext(PromptAnswer::Yes);
  const CompactionStart start = begin();
  ASSERT_TRUE(start.confirmed);
  EXPECT_EQ(rowsWhere("CompactDatabase = '0'"), 2);  // nothing changes before the web server stopped

  EXPECT_TRUE(qevStopWebServer(start, [] { return false; }));
  // Each argument is recorded on a line of its own, so "/stop\n" means exactly one argument.
  EXPECT_EQ(companionArguments(dir(), "qeviisreset"), "/stop\n");
  EXPECT_EQ(companionArguments(dir(), "qevxconfig"), "");

  qevRaiseCompactionRequest(prompter_);
  // The request sets every row to '2' and zeroes filesize2. It also writes the setting "1", raises
  // the flag and reports with the information icon.
  EXPECT_EQ(rowsWhere("CompactDatabase = '2' and filesize2 = 0"), 2);
  EXPECT_EQ(qevReadSetting("CompactDatabase"), "1");
  EXPECT_EQ(qevCleaningActive().get(), 1);
  EXPECT_EQ(texts(prompter_), std::vector<std::string>({kQuestion, "已经开始压缩数据库文件，请稍候……"}));
  EXPECT_EQ(prompter_.shown().back().icon, MessageIcon::Information);
}

// While another holder keeps the store's write lock, marking fails.
TEST_F(CompactionTest, MarkingThatMeetsABusyStoreIsReportedAndRaisesNoRequest) {
  {
    // A scan between two batches, or the other front end, holds the write lock.
    const StoreWriteLock busy(dir() + "config/FileInfo.dat", 200);
    qevRaiseCompactionRequest(prompter_);
  }
  EXPECT_EQ(rowsWhere("CompactDatabase = '0'"), 2);
  // The default 0 covers both an absent setting and a written "0".
  EXPECT_EQ(qevReadSettingInt("CompactDatabase", 0), 0);
  EXPECT_EQ(qevCleaningActive().get(), 0);
  // The only message is the marking failure, shown with the question icon, and neither the setting
  // nor the flag is raised.
  EXPECT_EQ(texts(prompter_), std::vector<std::string>{kMarkingFailedMessage});
  EXPECT_EQ(prompter_.shown().back().icon, MessageIcon::Question);
}

TEST_F(CompactionTest, AWaitThatIsGivenUpEndsAtOnceAndLeavesTheRowsAlone) {
  // This qeviisreset waits until a release file appears.
  writeCompanion(dir(), "qeviisreset", waitForReleaseBody(dir()));
  prompter_.answerNext(PromptAnswer::Yes);
  const CompactionStart start = begin();
  ASSERT_TRUE(start.confirmed);
  const auto began = std::chrono::steady_clock::now();
  bool running = false;
  // The give-up callback turns true once the companion has recorded its arguments, that is, once
  // it started. The stop must then return false.
  EXPECT_FALSE(qevStopWebServer(start, [&] {
    // Once seen, running stays true even if later reads change.
    running = running || !companionArguments(dir(), "qeviisreset").empty();
    return running;
  }));
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));
  // Lets the waiting companion end after the test has finished with it.
  writeFile(dir() + "release", "");
  EXPECT_EQ(rowsWhere("CompactDatabase = '0'"), 2);
}

// A stop tool that cannot be started still returns true, so compaction goes on.
TEST_F(CompactionTest, AStopToolThatCannotStartStillLetsTheCompactionGoOn) {
  CompactionStart start{true, {dir() + "missing-tool", "/stop"}};
  EXPECT_TRUE(qevStopWebServer(start, [] { return false; }));
}

// The cleaning worker serving requests as the window's worker does, with the messages of its
// passes recorded; stopped and joined at the latest when it goes.
class ServedCleaning {
 public:
  // Progress and reloads are ignored. isActive reads the shared flag. Messages are taken under the
  // lock because the worker thread writes them while the test thread reads.
  ServedCleaning() {
    hooks_.setProgressRange = [](int) {};
    hooks_.setProgressPosition = [](int) {};
    hooks_.isActive = [] { return qevCleaningActive().get() == 1; };
    hooks_.show = [this](const std::string& text, MessageIcon) {
      std::lock_guard guard(lock_);
      messages_.push_back(text);
    };
    hooks_.reloadRecords = [] {};
    // The jthread hands its stop token to the loop, so stop() ends the serving.
    worker_ = std::jthread([this](std::stop_token stop) { qevServeCleaningRequests(WorkerLoop(stop), hooks_); });
    // The worker first drops a request left from an earlier run.
    eventually([] { return qevReadSetting("CompactDatabase") == "0"; });
  }
  ~ServedCleaning() { stop(); }

  // The joinable check makes the destructor's call harmless after an explicit stop.
  void stop() {
    worker_.request_stop();
    if (worker_.joinable()) worker_.join();
  }
  std::vector<std::string> messages() const {
    std::lock_guard guard(lock_);
    return messages_;
  }

 private:
  // Mutable so the const messages() can lock it.
  mutable std::mutex lock_;
  std::vector<std::string> messages_;
  CleaningPassHooks hooks_;
  // Declared last, so that without the explicit stop it would still be joined before the hooks and
  // messages it uses are destroyed.
  std::jthread worker_;
};

// The recorded entries on a volume of their own, compaction confirmed, and the cleaning worker
// serving the request as the window's worker does.
TEST_F(CompactionTest, WholePathMovesEveryRecordedEntryIntoTheBackupTree) {
  // A private mount namespace with a tmpfs volume keeps the backup tree, made on the entries' own
  // volume, inside the test.
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  TemporaryDir work;
  const std::string volume = work.path() + "/vol";
  fs::create_directories(volume);
  ASSERT_TRUE(MountTmpfs(volume));
  qevExecuteSql("delete from fileinfo");
  // Names with a trailing dot and one directory entry, /web/prn, which holds a file and is
  // recorded with kind 2.
  const std::vector<std::string> entries = {"/web/a/con.mdb", "/web/b/aux", "/web/nul.", "/web/prn"};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    fs::create_directories(fs::path(volume + entries[i]).parent_path());
    if (entries[i] == "/web/prn") {
      fs::create_directories(volume + entries[i]);
      writeFile(volume + entries[i] + "/index.asp", "inside");
    } else {
      writeFile(volume + entries[i], "entry " + std::to_string(i));
    }
    addRow("r" + std::to_string(i), volume + entries[i], entries[i] == "/web/prn" ? 2 : 1);
  }

  ServedCleaning worker;
  prompter_.answerNext(PromptAnswer::Yes);
  const CompactionStart start = begin(static_cast<int>(entries.size()));
  ASSERT_TRUE(start.confirmed);
  ASSERT_TRUE(qevStopWebServer(start, [] { return false; }));
  qevRaiseCompactionRequest(prompter_);

  // Waits until all four rows reach '1'. The worker is then stopped so nothing changes under the
  // checks.
  eventually([&] { return rowsWhere("CompactDatabase = '1'") == static_cast<int>(entries.size()); });
  worker.stop();

  EXPECT_EQ(rowsWhere("CompactDatabase = '1' and fileinfo = '" + std::string(kMovedText) + "'"),
            static_cast<int>(entries.size()));
  const fs::path backupRoot = volume + "/qev_dot_file_backup";
  ASSERT_TRUE(fs::is_directory(backupRoot));
  // Takes the first entry at each level: a dated directory, and under it the timed one holding the
  // pass.
  const fs::path dated = *fs::directory_iterator(backupRoot);
  const fs::path timed = *fs::directory_iterator(dated);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i]);
    // symlink_status makes a dangling link count as still present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(volume + entries[i])));
    EXPECT_TRUE(fs::exists(timed.string() + entries[i]));
  }
  EXPECT_EQ(readFile(timed.string() + "/web/prn/index.asp"), "inside");
  // A single summary: 4 cleaned and 0 left, naming the timed backup directory.
  EXPECT_EQ(worker.messages(), std::vector<std::string>({"清理文件完成。成功清理 4 个；未清理 0 个。\r\n\r\n\r\n当前已清理的文件，"
                                                         "已经备份到“" + timed.string() + "” 目录中"}));
  // The new backup directory was handed to the access-rights companion.
  ASSERT_TRUE(waitForCompanionRun(dir(), "qevxconfig"));
  // The timed backup directory comes first, followed by the fixed switches, one per line.
  EXPECT_EQ(companionArguments(dir(), "qevxconfig"),
            timed.string() + "\n/T\n/C\n/G\nadministrators:F\n/Y\n");
}

}  // namespace

// The desktop program's pass runs in the worker: when the store refuses the outcome rows, the
// operator is told after the summary that the entries moved but their rows still say marked.
TEST_F(CompactionTest, TheWorkerSaysWhenTheStoreRefusedTheOutcomeRows) {
  // The row is marked '2' beforehand, so the worker acts without the compaction dialog.
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  TemporaryDir work;
  const std::string volume = work.path() + "/vol";
  fs::create_directories(volume);
  ASSERT_TRUE(MountTmpfs(volume));
  fs::create_directories(volume + "/web");
  qevExecuteSql("delete from fileinfo");
  writeFile(volume + "/web/con.asp", "entry");
  addRow("r1", volume + "/web/con.asp", 1);
  ASSERT_EQ(qevExecuteSql("update fileinfo set CompactDatabase = '2'"), 1);
  // The trigger aborts any update that sets '1', so every outcome write is refused while the move
  // itself still happens.
  ASSERT_EQ(qevExecuteSql("create trigger refuse_outcomes before update of CompactDatabase on fileinfo "
                          "when new.CompactDatabase = '1' begin select raise(abort, 'refused'); end"),
            1);

  ServedCleaning worker;
  // Raises the request directly, without any confirmation.
  qevRaiseCleaningRequest();

  // Waits for both the summary and the rows-not-updated message.
  eventually([&] { return worker.messages().size() >= 2; });
  worker.stop();

  EXPECT_FALSE(fs::exists(volume + "/web/con.asp"));
  // The file has gone, yet its row still says marked.
  EXPECT_EQ(rowsWhere("CompactDatabase = '2'"), 1);
  const std::vector<std::string> passMessages = worker.messages();
  ASSERT_EQ(passMessages.size(), 2u);
  EXPECT_NE(passMessages[0].find("成功清理 1 个"), std::string::npos) << passMessages[0];
  EXPECT_EQ(passMessages[1], qevRowsNotUpdatedText(1)) << passMessages[1];
}
