// The workers of the Win32 main window: the scan watcher brings rows the scanner signals into the
// list, a cleaning pass runs end to end on a drive of its own through the window's commands, and
// closing the window joins its workers even while one waits for a call on the window's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "common/files/path_text.h"
#include "common/files/settings.h"
#include "common/platform/entry_status.h"
#include "common/platform/files.h"
#include "desktop/command_ids.h"
#include "desktop/main_window_commands.h"
#include "desktop_win32/confirm_texts_dlg.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/main_dialog_workers.h"
#include "desktop_win32/waiting_window.h"
#include "desktop_fixture.h"
#include "maintenance/cleaning/cleaning_pass.h"
#include "maintenance/records/record_table.h"
#include "windows_fixture.h"

namespace {

using namespace command_id;
using namespace sorrel::platform;
using WindowThreadsTest = MainWindowTest;

TEST_F(WindowThreadsTest, TheScanWatcherBringsSignalledRowsIntoTheList) {
  CSorrelmedeDlg::Workers workers;
  workers.scanWatcher = qevMainDialogWorkers().scanWatcher;
  openWindow(workers);
  ASSERT_EQ(window->recordList().rows(), 0);
  insertRow(entryRow("first", "T:\\web\\first.", 1));
  insertRow(entryRow("second", "T:\\web\\second ", 1));
  qevWriteSetting("refscanlog", "1");
  EXPECT_TRUE(pumpUntil([&] { return window->recordList().rows() == 2; }, std::chrono::seconds(15)));
  EXPECT_EQ(qevReadSettingInt("refscanlog", -1), 0);
}

TEST_F(WindowThreadsTest, ClosingTheWindowReleasesAWorkerWaitingForACallAndJoinsIt) {
  std::atomic<int> refusedCalls{0};
  CSorrelmedeDlg::Workers workers;
  workers.cleaningWorker = [&refusedCalls](CSorrelmedeDlg&, const desktop::WorkerContext& context) {
    while (!context.stopRequested()) {
      // The window runs nothing while the test does not pump: this call waits until the close.
      if (!context.calls().call([] {})) ++refusedCalls;
    }
  };
  openWindow(workers);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  window->close();  // returns only once the worker has ended
  EXPECT_EQ(window->window(), nullptr);
  EXPECT_GE(refusedCalls.load(), 1);
  EXPECT_FALSE(window->windowCalls().post([] {}));
}

TEST_F(WindowThreadsTest, ACommandIsRefusedWhileTheWindowWaitsForACompanion) {
  openWindow();
  std::atomic<bool> release{false};
  bool thenRan = false;
  window->waitInBackground(
      desktop::kWebServerStopWaitText,
      [&release](const WorkerLoop& loop) {
        while (!release && !loop.stopRequested()) loop.sleepFor(std::chrono::milliseconds(10));
        return true;
      },
      [&thenRan] { thenRan = true; });
  // A notice over the window says what it waits for; the window takes no input meanwhile.
  HWND notice = window->waitingNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(IsWindowVisible(notice));
  EXPECT_EQ(qevItemText(notice, WaitingWindow::kText), desktop::kWebServerStopWaitText);
  EXPECT_EQ(qevWindowText(notice), "请稍候");
  EXPECT_FALSE(IsWindowEnabled(window->window()));
  SendMessageW(notice, WM_CLOSE, 0, 0);  // the operator cannot close it
  EXPECT_TRUE(IsWindow(notice));

  command(kStopCleaning);
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].text, "正在等待上一个操作完成，请稍候再试！");
  release = true;
  EXPECT_TRUE(pumpUntil([&] { return thenRan; }, std::chrono::seconds(10)));
  EXPECT_FALSE(window->waiting());
  EXPECT_FALSE(IsWindow(notice));
  EXPECT_EQ(window->waitingNotice(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(window->window()));
}

TEST_F(WindowThreadsTest, ClosingTheWindowDuringAWaitStopsTheWorkAndItsThenNeverRuns) {
  openWindow();
  bool thenRan = false;
  window->waitInBackground(
      desktop::kWebServerStopWaitText,
      [](const WorkerLoop& loop) {
        while (!loop.stopRequested()) loop.sleepFor(std::chrono::milliseconds(10));
        return true;
      },
      [&thenRan] { thenRan = true; });
  ASSERT_NE(window->waitingNotice(), nullptr);
  window->close();  // returns only once the work has ended
  EXPECT_EQ(window->window(), nullptr);
  pumpUntil([] { return false; }, std::chrono::seconds(1));  // anything still posted would run here
  EXPECT_FALSE(thenRan);
}

// A drive of its own (the harness links T: to a folder of the build), so the backup tree lands at
// a volume root that nothing else uses.
class CleaningJourney : public MainWindowTest {
 protected:
  void SetUp() override {
    const char* volume = std::getenv("SORREL_WINE_VOLUME");
    if (volume == nullptr || *volume == '\0') GTEST_SKIP() << "SORREL_WINE_VOLUME names no drive of its own";
    volume_ = volume;
    site_ = qevJoinPath(volume_, "desktop-site-" + sorrel::windows_test::uniqueSuffix());
    ASSERT_TRUE(makeDirectoryIfMissing(site_));
  }
  void TearDown() override {
    window.reset();
    if (!site_.empty()) sorrel::windows_test::removeTree(site_);
    for (const std::string& date : backupDates_) sorrel::windows_test::removeTree(date);
  }

  std::string volume_;
  std::string site_;
  std::vector<std::string> backupDates_;
};

TEST_F(CleaningJourney, CheckedEntriesMoveIntoTheBackupTreeOfTheirDriveAndTheRestoreCommandBringsThemBack) {
  const char* const names[] = {"con.asp", "a.", "b "};
  for (const char* name : names) {
    ASSERT_TRUE(sorrel::windows_test::makeFile(qevJoinPath(site_, name), name));
    insertRow(entryRow(name, qevJoinPath(site_, name), 1, 3));
  }
  insertRow(entryRow("gone", qevJoinPath(site_, "gone."), 1, 3));  // no longer on disk
  ASSERT_TRUE(sorrel::windows_test::makeFile(qevJoinPath(site_, "index.html")));

  CSorrelmedeDlg::Workers workers;
  workers.cleaningWorker = qevMainDialogWorkers().cleaningWorker;
  openWindow(workers);
  ASSERT_EQ(window->recordList().rows(), 4);
  command(kCheckAll);

  std::string confirmedText;
  dialogScript = [&](ModalDialog& dialog) {
    confirmedText = qevItemText(dialog.window(), ConfirmTextsDlg::kTextsEdit);
    dialog.click(IDOK);  // asks once more: the prompter says Yes
  };
  prompter.answerNext(PromptAnswer::Yes);
  command(kClean);
  ASSERT_EQ(dialogsRun, 1);
  // The confirmation shows every checked path, trailing blanks and dots in sight.
  EXPECT_NE(confirmedText.find("'b '\r\n"), std::string::npos) << confirmedText;
  EXPECT_NE(confirmedText.find("'a.'\r\n"), std::string::npos) << confirmedText;

  const auto summaryShown = [&] {
    for (const ScriptedPrompter::Shown& shown : prompter.shown()) {
      if (shown.text.rfind("清理文件完成。", 0) == 0) return true;
    }
    return false;
  };
  ASSERT_TRUE(pumpUntil(summaryShown, std::chrono::seconds(30)));
  const ScriptedPrompter::Shown& summary = prompter.shown().back();
  EXPECT_EQ(summary.icon, MessageIcon::Information);
  EXPECT_EQ(summary.text.rfind("清理文件完成。成功清理 3 个；未清理 1 个。", 0), 0u) << summary.text;

  // Every entry at <drive>\qev_dot_file_backup\<date>\<time>\<its path below the drive root>.
  std::vector<DirectoryEntry> dates;
  ASSERT_TRUE(listDirectory(qevJoinPath(volume_, "qev_dot_file_backup"), dates));
  for (const DirectoryEntry& date : dates) backupDates_.push_back(qevJoinPath(qevJoinPath(volume_, "qev_dot_file_backup"), date.name));
  bool found = false;
  std::string backup;
  for (const std::string& date : backupDates_) {
    std::vector<DirectoryEntry> times;
    if (!listDirectory(date, times)) continue;
    for (const DirectoryEntry& time : times) {
      const std::string below = qevJoinPath(qevJoinPath(date, time.name), site_.substr(volume_.size()));
      if (sorrel::windows_test::kindOf(qevJoinPath(below, "con.asp")) != EntryKind::File) continue;
      found = true;
      backup = qevJoinPath(date, time.name);
      for (const char* name : names) {
        std::string bytes;
        EXPECT_TRUE(readFileUnlocked(qevJoinPath(below, name), 64, bytes)) << name;
        EXPECT_EQ(bytes, name);
        EXPECT_EQ(sorrel::windows_test::kindOf(qevJoinPath(site_, name)), EntryKind::NotFound) << name;
      }
    }
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(sorrel::windows_test::kindOf(qevJoinPath(site_, "index.html")), EntryKind::File);

  // The worker reloaded the list: the rows tell each outcome; the progress bar reached the end.
  ASSERT_TRUE(pumpUntil([&] { return rowOf("con.asp") >= 0 && window->recordList().text(rowOf("con.asp"), 5) == kMovedText; },
                        std::chrono::seconds(10)));
  for (const char* name : names) EXPECT_EQ(window->recordList().text(rowOf(name), 5), kMovedText) << name;
  EXPECT_EQ(window->recordList().text(rowOf("gone"), 5), "已清理；文件或路径不存在，可能在这之前已经动到备份目录");
  EXPECT_EQ(SendMessageW(window->control(kProgressBar), PBM_GETPOS, 0, 0), 4);

  // "从备份目录恢复文件" (32790) with that backup directory picked puts every entry back.
  ASSERT_TRUE(found);
  prompter.clear();
  pickedFolders.push_back(backup);
  prompter.answerNext(PromptAnswer::Yes);
  command(kRestoreBackup);
  ASSERT_EQ(prompter.shown().size(), 2u);
  EXPECT_EQ(prompter.shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(prompter.shown()[1].icon, MessageIcon::Information);
  EXPECT_EQ(prompter.shown()[1].text.rfind("恢复文件完成。成功恢复 3 个", 0), 0u) << prompter.shown()[1].text;
  for (const char* name : names) {
    std::string bytes;
    EXPECT_TRUE(readFileUnlocked(qevJoinPath(site_, name), 64, bytes)) << name;
    EXPECT_EQ(bytes, name);
  }
  EXPECT_EQ(window->recordList().text(rowOf("con.asp"), 5), "未处理");
}

}  // namespace
