// The scan command of the Win32 window: the scan dialog saves the list (the folder picker adds to
// it, a refused list keeps the saved one), the scanner is checked before it starts, and a started
// scanner's rows reach the list through the scan watcher.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files/path_text.h"
#include "common/text/ascii_case.h"
#include "common/files/settings.h"
#include "common/platform/files.h"
#include "common/platform/process.h"
#include "desktop/command_ids.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/main_dialog_workers.h"
#include "desktop_win32/scan_config_dlg.h"
#include "desktop_fixture.h"
#include "windows_fixture.h"

namespace {

using namespace command_id;
using namespace sorrel::platform;

class ScanCommandTest : public MainWindowTest {
 protected:
  ScanCommandTest() {
    site_ = qevJoinPath(sorrel::windows_test::fromPath(std::filesystem::temp_directory_path()),
                        "desktop-scan-" + sorrel::windows_test::uniqueSuffix());
    makeDirectoryIfMissing(site_);
  }
  ~ScanCommandTest() override {
    window.reset();
    sorrel::windows_test::removeTree(site_);
  }
  std::string scanList() const {
    std::string text;
    readFileUnlocked(programDir.path() + "config\\ScanDir.txt", 1 << 20, text);
    return text;
  }
  // The dialog gets typed text, then "开始扫描".
  void typeAndStart(const std::string& typed) {
    dialogScript = [this, typed](ModalDialog& dialog) {
      shownAtOpening = qevItemText(dialog.window(), CScanConfigDlg::kDirectoryEdit);
      dialog.click(CScanConfigDlg::kBrowseButton);
      afterBrowse = qevItemText(dialog.window(), CScanConfigDlg::kDirectoryEdit);
      qevSetItemText(dialog.window(), CScanConfigDlg::kDirectoryEdit, typed);
      dialog.click(IDOK);
      ended = dialog.ended() ? dialog.endCode() : 0;
    };
  }

  std::string site_;
  std::string shownAtOpening;
  std::string afterBrowse;
  int ended = 0;
};

TEST_F(ScanCommandTest, TheDialogSavesTheListAndAMissingScannerIsReportedBeforeAnythingStarts) {
  openWindow();
  pickedFolders.push_back("C:\\picked");
  typeAndStart(site_ + "\r\n\r\n" + site_ + "\r\n");
  prompter.answerNext(PromptAnswer::Yes);  // "确定开始扫描硬盘目录中的文件吗？"
  command(kScan);
  EXPECT_EQ(afterBrowse, shownAtOpening + "C:\\picked\r\n");
  EXPECT_EQ(ended, IDOK);
  EXPECT_EQ(scanList(), site_ + "\r\n");  // blank and duplicate lines dropped
  ASSERT_EQ(prompter.shown().size(), 2u);
  EXPECT_EQ(prompter.shown()[0].text, "确定开始扫描硬盘目录中的文件吗？");
  EXPECT_EQ(prompter.shown()[1].text.rfind("文件扫描程序“", 0), 0u) << prompter.shown()[1].text;
  EXPECT_NE(prompter.shown()[1].text.find("未找到"), std::string::npos) << prompter.shown()[1].text;
  EXPECT_EQ(prompter.shown()[1].icon, MessageIcon::Question);
}

TEST_F(ScanCommandTest, ARefusedListKeepsTheDialogOpenAndTheSavedListUnchanged) {
  openWindow();
  typeAndStart(site_ + "\\gone");
  command(kScan);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(scanList(), "");
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].text.rfind("填写的扫描目录“" + site_ + "\\gone”不存在或无法访问", 0), 0u)
      << prompter.shown()[0].text;
}

TEST_F(ScanCommandTest, TheStartedScannerRecordsItsRowsAndTheWatcherShowsThem) {
  for (const char* file : {"Sorrelscan.exe", "config\\Sorrelscan.exe.in"}) {
    std::string bytes;
    ASSERT_TRUE(readFileUnlocked(qevJoinPath(SORREL_DIST_DIR, file), 1u << 30, bytes)) << file;
    ASSERT_TRUE(sorrel::windows_test::makeFile(programDir.path() + file, bytes)) << file;
  }
  ASSERT_TRUE(sorrel::windows_test::makeFile(qevJoinPath(site_, "con.asp")));
  ASSERT_TRUE(sorrel::windows_test::makeFile(qevJoinPath(site_, "b ")));
  ASSERT_TRUE(sorrel::windows_test::makeFile(qevJoinPath(site_, "index.html")));
  CSorrelmedeDlg::Workers workers;
  workers.scanWatcher = qevMainDialogWorkers().scanWatcher;
  openWindow(workers);
  typeAndStart(site_);
  prompter.answerNext(PromptAnswer::Yes);
  command(kScan);
  ASSERT_EQ(prompter.shown().size(), 1u) << prompter.shown().back().text;
  EXPECT_TRUE(pumpUntil([&] { return window->recordList().rows() == 2; }, std::chrono::seconds(30)));
  std::vector<std::string> names = column(1);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"'b '", "con.asp"}));
  // The scanner waits for a key at its end: this test's one (started from its program
  // directory) is ended here; one the process list does not show ends with the Wine session.
  const std::string ownDirectory = programDir.path().substr(0, programDir.path().size() - 1);
  std::vector<ProcessEntry> processes;
  listProcesses(processes);
  for (const ProcessEntry& process : processes) {
    if (process.name == "Sorrelscan.exe" && qevEqualsIgnoringAsciiCase(process.directory, ownDirectory)) {
      killProcess(process.pid);
    }
  }
}

}  // namespace
