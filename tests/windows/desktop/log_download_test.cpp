// The remote-log commands of the Win32 window end to end, with loopback agents as two servers:
// a download into the download directory, downloadinfo and fmlog; the status window and its
// texts; a second run that fetches only what is new; 1002 that fetches everything anew; a stop
// during a run; closing the window while the worker is inside an exchange; re-import.
// winsock2.h before windows.h.
#include "loopback_agent.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/files/settings.h"
#include "common/platform/files.h"
#include "common/store/datastore.h"
#include "desktop/command_ids.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/download_log_file_dlg.h"
#include "desktop_win32/log_download_commands.h"
#include "desktop_win32/report_list.h"
#include "desktop_win32/win32_text.h"
#include "desktop_fixture.h"
#include "maintenance/logs/download_directory.h"
#include "maintenance/logs/download_state.h"
#include "maintenance/logs/server_store.h"
#include "windows_fixture.h"

namespace {

using namespace command_id;

// A silent agent holds an exchange for 2 s before the client gives up.
constexpr AgentTimeouts kTestTimeouts{2'000, 2'000, 5'000};
constexpr auto kLimit = std::chrono::seconds(30);

// A file-monitor log of lines lines; tag is its field 7 (chkfileinfo).
std::string sampleLog(int lines, const std::string& tag) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += "0\t2026-01-0" + std::to_string(i % 9 + 1) + "\t10:00:0" + std::to_string(i % 10) + "\t.php\tadd\t5\t1\t" +
            tag + "\t0\t-\tC:\\www\\x.php\t12\tabc\t1\r\n";
  }
  return text;
}

int count(const std::string& query) {
  std::string value;
  EXPECT_EQ(qevReadFirstValue(query, "n", value), 1) << query;
  return value.empty() ? -1 : std::stoi(value);
}

std::string readLocal(const std::string& name) {
  std::string text;
  if (!sorrel::platform::readFileUnlocked(qevDownloadDirectory() + "\\" + name, 1 << 26, text)) return "(missing)";
  return text;
}

std::vector<std::string> rowTexts(HWND list, int row) {
  std::vector<std::string> texts;
  for (int column = 0; column < 6; ++column) texts.push_back(qevReportListText(list, row, column));
  return texts;
}

class LogDownloadTest : public MainWindowTest {
 protected:
  ~LogDownloadTest() override { window.reset(); }

  LoopbackAgent& addServer(const std::string& ip, const std::string& silent = {}) {
    agents.push_back(std::make_unique<LoopbackAgent>(ip, silent));
    EXPECT_EQ(qevAddServerRow(ServerRow{ip, std::to_string(agents.back()->port()), "admin", "pw", ""}), 1);
    return *agents.back();
  }

  void open() {
    openWindow();
    qevSetDownloadTimeouts(*window, kTestTimeouts);
  }

  // Gives the command with a Yes to its question and waits until its worker has ended.
  void runConfirmed(int id) {
    prompter.answerNext(PromptAnswer::Yes);
    command(id);
    ASSERT_TRUE(pumpUntil([] { return !qevDownloadState().busy(); }, kLimit));
    qevJoinDownloadWorker(*window);
  }

  std::size_t fetches() const {
    std::size_t total = 0;
    for (const auto& agent : agents) total += agent->fetched().size();
    return total;
  }

  std::vector<std::unique_ptr<LoopbackAgent>> agents;
};

TEST_F(LogDownloadTest, DownloadsFromTwoServersAndTheStatusWindowListsWhatWasFetched) {
  addServer("127.0.0.1").addLog("a_FMLog_20260101.txt", sampleLog(2, "one"));
  LoopbackAgent& second = addServer("127.0.0.2");
  second.addLog("a_FMLog_20260101.txt", sampleLog(3, "two"));
  second.addLog("b_FMLog_20260102.txt", sampleLog(1, "two"));
  open();

  runConfirmed(kDownloadLogs);
  ASSERT_EQ(prompter.shown().size(), 1u);  // the run itself says nothing
  EXPECT_EQ(prompter.shown()[0].text, "从远程服务器下载日志文件吗？");
  EXPECT_EQ(prompter.shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(readLocal("_127.0.0.1_a_FMLog_20260101.txt"), sampleLog(2, "one"));
  EXPECT_EQ(readLocal("_127.0.0.2_a_FMLog_20260101.txt"), sampleLog(3, "two"));
  EXPECT_EQ(count("select count(*) as n from downloadinfo where status = '1' and adddb = '1'"), 3);
  EXPECT_EQ(count("select count(*) as n from fmlog where serip = '127.0.0.2' and chkfileinfo = 'two'"), 4);

  command(kDownloadStatus);
  CDownloadLogFileDlg* status = qevDownloadStatusWindow(*window);
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(IsWindowVisible(status->window()));
  EXPECT_EQ(GetWindow(status->window(), GW_OWNER), window->window());
  EXPECT_EQ(qevWindowText(status->window()), "日志文件下载状态");
  HWND list = status->item(CDownloadLogFileDlg::kList);
  const std::vector<std::pair<std::string, int>> columns = {{"序号", 40}, {"服务器IP", 100}, {"文件名", 200},
                                                            {"大小", 80}, {"下载状态", 80},  {"导入数据库", 118}};
  for (int column = 0; column < 6; ++column) {
    wchar_t title[32] = {};
    LVCOLUMNW definition{};
    definition.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    definition.pszText = title;
    definition.cchTextMax = 31;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&definition)));
    EXPECT_EQ(qevFromWindowText(title), columns[column].first);
    EXPECT_EQ(definition.cx, columns[column].second);
    EXPECT_EQ((definition.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT, column == 3) << column;
  }
  ASSERT_EQ(qevReportListRows(list), 3);
  EXPECT_EQ(rowTexts(list, 0), (std::vector<std::string>{"1", "127.0.0.1", "a_FMLog_20260101.txt",
                                                         std::to_string(sampleLog(2, "one").size()), "下载成功",
                                                         "已经导入数据库"}));
  EXPECT_EQ(rowTexts(list, 2)[0], "3");
  EXPECT_EQ(rowTexts(list, 2)[2], "b_FMLog_20260102.txt");

  // A second run asks only for what is new; the window shows its last reload until "刷新".
  const std::size_t fetchesBefore = fetches();
  agents[0]->addLog("c_FMLog_20260103.txt", sampleLog(1, "one"));
  runConfirmed(kDownloadLogs);
  EXPECT_EQ(fetches(), fetchesBefore + 1);
  command(kDownloadStatus);
  EXPECT_EQ(qevDownloadStatusWindow(*window), status);  // made once
  EXPECT_EQ(qevReportListRows(list), 3);
  status->click(CDownloadLogFileDlg::kReloadButton);
  EXPECT_EQ(qevReportListRows(list), 4);
  status->click(CDownloadLogFileDlg::kCloseButton);
  EXPECT_FALSE(IsWindowVisible(status->window()));
  EXPECT_EQ(qevReportListRows(list), 4);
  SendMessageW(status->window(), WM_CLOSE, 0, 0);  // the close box hides it as well
  EXPECT_EQ(qevDownloadStatusWindow(*window), status);
  EXPECT_TRUE(IsWindow(status->window()));

  // 1002 clears everything and fetches every listed file anew.
  prompter.clear();
  runConfirmed(kDownloadAgain);
  EXPECT_EQ(prompter.shown().at(0).text, "确定清空已经下载的日志文件，然后重新从远程服务器下载日志文件吗？");
  EXPECT_EQ(fetches(), fetchesBefore + 1 + 4);
  EXPECT_EQ(count("select count(*) as n from downloadinfo"), 4);
  EXPECT_EQ(count("select count(*) as n from fmlog"), 2 + 3 + 1 + 1);
}

TEST_F(LogDownloadTest, AStopTakesEffectAfterTheExchangeUnderWayAndNoSecondWorkerStartsMeanwhile) {
  // The second file's fetch gets no answer: the worker waits for it until the idle time-out.
  LoopbackAgent& first = addServer("127.0.0.1", "b_FMLog_20260102.txt");
  for (const char* name : {"a_FMLog_20260101.txt", "b_FMLog_20260102.txt", "c_FMLog_20260103.txt"}) {
    first.addLog(name, sampleLog(1, "one"));
  }
  addServer("127.0.0.2").addLog("a_FMLog_20260101.txt", sampleLog(1, "two"));
  // One server at a time, so the stop falls before the turn of the second.
  ASSERT_EQ(qevWriteSetting("DownloadJobs", "1"), 1);
  open();

  prompter.answerNext(PromptAnswer::Yes);
  command(kDownloadLogs);
  const auto fetching = [&first](const std::string& name) {
    const std::vector<std::string> names = first.fetched();
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  ASSERT_TRUE(pumpUntil([&] { return fetching("b_FMLog_20260102.txt"); }, kLimit));
  prompter.clear();
  prompter.answerNext(PromptAnswer::Yes);
  command(kStopDownload);
  // Stopped, but still inside the exchange: a start is refused, a stop says it is stopped.
  prompter.answerNext(PromptAnswer::Yes);
  command(kDownloadLogs);
  command(kStopDownload);
  ASSERT_EQ(prompter.shown().size(), 4u);
  EXPECT_EQ(prompter.shown()[0].text, "确定停止从远程服务器下载日志文件吗？");
  EXPECT_EQ(prompter.shown()[1].text, "停止成功！");
  EXPECT_EQ(prompter.shown()[1].icon, MessageIcon::Information);
  EXPECT_EQ(prompter.shown()[2].text.rfind("当前正在从远程服务器下载日志文件；", 0), 0u);
  EXPECT_EQ(prompter.shown()[3].text, "已经是停止状态！");
  EXPECT_EQ(prompter.shown()[3].icon, MessageIcon::Information);
  EXPECT_TRUE(qevDownloadState().busy());

  ASSERT_TRUE(pumpUntil([] { return !qevDownloadState().busy(); }, kLimit));
  qevJoinDownloadWorker(*window);
  EXPECT_FALSE(fetching("c_FMLog_20260103.txt"));
  EXPECT_TRUE(agents[1]->fetched().empty());
  EXPECT_EQ(count("select count(*) as n from downloadinfo"), 1);
  EXPECT_EQ(readLocal("_127.0.0.1_b_FMLog_20260102.txt"), "(missing)");
}

TEST_F(LogDownloadTest, ClosingTheWindowDuringADownloadEndsTheWorker) {
  LoopbackAgent& agent = addServer("127.0.0.1", "a_FMLog_20260101.txt");
  agent.addLog("a_FMLog_20260101.txt", sampleLog(1, "one"));
  agent.addLog("b_FMLog_20260102.txt", sampleLog(1, "one"));
  open();
  prompter.answerNext(PromptAnswer::Yes);
  command(kDownloadLogs);
  ASSERT_TRUE(pumpUntil([&] { return !agent.fetched().empty(); }, kLimit));
  command(IDCANCEL);  // the close box, Esc: joins the worker once its exchange has timed out
  EXPECT_EQ(window->window(), nullptr);
  EXPECT_FALSE(qevDownloadState().busy());
  EXPECT_EQ(agent.fetched(), std::vector<std::string>({"a_FMLog_20260101.txt"}));
}

TEST_F(LogDownloadTest, ARunWithoutServersSaysSoThroughTheWindow) {
  open();
  runConfirmed(kDownloadLogs);
  ASSERT_TRUE(pumpUntil([this] { return prompter.shown().size() == 2; }, kLimit));
  EXPECT_EQ(prompter.shown()[1].text, "未找到服务器记录，请先导入服务器设置！");
}

TEST_F(LogDownloadTest, ReimportTellsWhenNoLogWasDownloaded) {
  open();
  prompter.answerNext(PromptAnswer::Yes);
  command(kReimportLogs);
  ASSERT_EQ(prompter.shown().size(), 2u);
  EXPECT_EQ(prompter.shown()[0].text, "确定将先前下载的日志文件重新导入到数据库中吗？");
  EXPECT_EQ(prompter.shown()[1].text, "日志文件未找到，请重新下载日志文件！");
}

TEST_F(LogDownloadTest, TheMoreCommandsMenuOffersTheDownloadCommands) {
  open();
  command(kMoreCommandsButtonId);
  for (const int id : {kServerManagement, kDownloadLogs, kDownloadAgain, kStopDownload, kDownloadStatus, kReimportLogs,
                       kMonitorRules, kAlarmSettings}) {
    const auto entry = std::find_if(lastMenu.begin(), lastMenu.end(), [id](const MenuEntry& e) { return e.id == id; });
    ASSERT_NE(entry, lastMenu.end()) << id;
    EXPECT_TRUE(entry->enabled) << id;
  }
}

}  // namespace
