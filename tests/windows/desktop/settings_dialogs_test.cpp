// The monitor rules and alarm settings dialogs of the Win32 window, opened by their commands 1053
// and 1081 and driven hidden: what they open with, what their buttons check, show and write, and
// where a refusal leaves the focus.
#include <gtest/gtest.h>

#include "common/files/path_text.h"
#include "common/files/settings.h"
#include "common/platform/files.h"
#include "desktop/command_ids.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/modify_config_dlg.h"
#include "desktop_win32/report_status_config_dlg.h"
#include "desktop_win32/win32_text.h"
#include "desktop_fixture.h"
#include "windows_fixture.h"

namespace {

using namespace command_id;
using Rules = CModifyConfigDlg;
using Alarm = CReportStatusConfigDlg;

// The script list saved to FMScript.txt and shown back in the scripts edit after a start; in the
// test below only ".ASP" was typed, yet this whole list is what lands on disk, each entry ending
// in CRLF.
const std::string kDefaults = ".asp\r\n.php\r\n.aspx\r\n.ashx\r\n.asa\r\n.asax\r\n.cdx\r\n.cer\r\n";
// The single question a start shows once every check has passed; anything but a Yes to it leaves
// the dialog open, with the files already written.
const std::string kStartQuestion =
    "确定开启文件主动防御监控吗？\r\n\r\n\r\n特别说明：此功能模块依赖木马特征库，请定期使用“在线升级”获取最新的特征库文件。";

// Adds to the main-window fixture helpers that read and write the program's config files, plus a
// temporary directory that serves as a site directory that exists.
class SettingsDialogsTest : public MainWindowTest {
 protected:
  // No separator is inserted before "config", so this path is only right if programDir.path()
  // already ends in a backslash.
  std::string config(const std::string& name) const { return programDir.path() + "config\\" + name; }
  std::string readConfig(const std::string& name) const {
    std::string text;
    // Reads are capped at 1 << 26 bytes (64 MiB); any failed read returns the marker "(missing)",
    // which the tests compare against to show that a refusal wrote nothing.
    if (!sorrel::platform::readFileUnlocked(config(name), 1 << 26, text)) return "(missing)";
    return text;
  }
  void writeConfig(const std::string& name, const std::string& text) {
    // A fatal assertion inside a helper returns only from the helper, so a caller keeps running
    // after a failed write unless it checks for that failure itself.
    ASSERT_TRUE(sorrel::windows_test::makeFile(config(name), text));
  }
  std::vector<std::string> shownTexts() const {
    std::vector<std::string> texts;
    // Keeps just the text of each message the prompter showed, in order, so a whole sequence can
    // be compared in one expectation.
    for (const auto& message : prompter.shown()) texts.push_back(message.text);
    return texts;
  }
  // Opens the dialog of a command and runs script on it, hidden.
  void openDialog(int commandId, const std::function<void(ModalDialog&)>& script) {
    // The window is opened lazily, so the refusal cases below, which call this repeatedly, reuse
    // the one window.
    if (!window) openWindow();
    dialogScript = script;
    command(commandId);
    // Reset after the command returns so that the script, which often captures the test's locals
    // by reference, is not kept past this call.
    dialogScript = nullptr;
  }

  // Its path passes the dialog's check that a monitored directory exists, while a name below it
  // that was never made fails that check.
  TemporaryDir sites;
};

std::string windowTitle(HWND window) { return qevWindowText(window); }
bool enabled(ModalDialog& dialog, int id) { return IsWindowEnabled(dialog.item(id)) != FALSE; }
bool isDefaultButton(ModalDialog& dialog, int id) {
  // The push-button type lives in the low bits of the style, and BS_DEFPUSHBUTTON shares bits with
  // other types, so the masked value is compared for equality rather than tested bit by bit.
  return (GetWindowLongPtrW(dialog.item(id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

TEST_F(SettingsDialogsTest, MonitorRulesDialogOpensWithTheSavedListsAndItsControls) {
  // The blank line between the two directories is dropped when the dialog loads the list, as the
  // edit check below shows.
  writeConfig("FMDir.txt", "C:\\a\r\n\r\nC:\\b\r\n");
  writeConfig("FMScript.txt", ".asp\r\n");
  openDialog(kMonitorRules, [](ModalDialog& dialog) {
    EXPECT_EQ(windowTitle(dialog.window()), "主动防御文件监控规则设置");
    EXPECT_EQ(qevItemText(dialog.window(), Rules::kDirectoriesEdit), "C:\\a\r\nC:\\b\r\n");
    EXPECT_EQ(qevItemText(dialog.window(), Rules::kScriptsEdit), ".asp\r\n");
    // No FMExDir.txt was written, so the whitelist opens empty.
    EXPECT_EQ(qevItemText(dialog.window(), Rules::kWhitelistEdit), "");
    EXPECT_EQ(qevItemText(dialog.window(), Rules::kBrowseButton), "选择目录");
    EXPECT_EQ(qevItemText(dialog.window(), Rules::kStartButton), "启动主动防御");
    EXPECT_TRUE(isDefaultButton(dialog, Rules::kStartButton));
    EXPECT_EQ(qevItemText(dialog.window(), Rules::kCancelButton), "取消");
    dialog.click(Rules::kCancelButton);
    EXPECT_TRUE(dialog.ended());
    EXPECT_EQ(dialog.endCode(), IDCANCEL);
  });
  // Exactly one dialog ran, and cancelling raised no message box.
  EXPECT_EQ(dialogsRun, 1);
  EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(SettingsDialogsTest, MonitorRulesRefusalsFocusTheirEditAndKeepTheDialogOpen) {
  std::string manyScripts;
  // Each ".sN\r\n" adds five or more bytes, and the loop stops at the first size of 8192 or over,
  // so the list just reaches the scripts limit.
  for (int i = 0; manyScripts.size() < 8192; ++i) manyScripts += ".s" + std::to_string(i) + "\r\n";
  struct Case {
    const char* name;
    std::string directories;
    std::string scripts;
    int focused;
  };
  // Each case fails exactly one check, and the focus must land on the edit that holds the refused
  // text.
  const Case cases[] = {
      {"no directory", "", "", Rules::kDirectoriesEdit},
      {"a missing directory", sites.path() + "\\gone", "", Rules::kDirectoriesEdit},
      {"scripts of 8 KiB and more", sites.path(), manyScripts, Rules::kScriptsEdit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the count below covers only this case's prompt.
    prompter.clear();
    openDialog(kMonitorRules, [&](ModalDialog& dialog) {
      ShowWindow(dialog.window(), SW_SHOW);  // focus moves only within a shown window
      qevSetItemText(dialog.window(), Rules::kDirectoriesEdit, c.directories);
      qevSetItemText(dialog.window(), Rules::kScriptsEdit, c.scripts);
      SetFocus(dialog.item(Rules::kWhitelistEdit));  // elsewhere: the refusal must move it
      dialog.click(Rules::kStartButton);
      EXPECT_EQ(prompter.shown().size(), 1u);
      EXPECT_EQ(GetFocus(), dialog.item(c.focused));
      EXPECT_FALSE(dialog.ended());
    });
    // No refusal writes the directory list.
    EXPECT_EQ(readConfig("FMDir.txt"), "(missing)");
  }
}

TEST_F(SettingsDialogsTest, NoToTheLastQuestionKeepsTheDialogOpenWithTheFilesWritten) {
  const std::string site = sites.path();
  openDialog(kMonitorRules, [&](ModalDialog& dialog) {
    // The same site given twice is saved once, and the empty whitelist is saved as a lone CRLF.
    qevSetItemText(dialog.window(), Rules::kDirectoriesEdit, site + "\r\n" + site + "\r\n");
    qevSetItemText(dialog.window(), Rules::kScriptsEdit, ".ASP\r\n");
    dialog.click(Rules::kStartButton);
    EXPECT_EQ(shownTexts(), std::vector<std::string>({kStartQuestion}));
    EXPECT_FALSE(dialog.ended());
    EXPECT_EQ(readConfig("FMDir.txt"), site + "\r\n");
    EXPECT_EQ(readConfig("FMScript.txt"), kDefaults);
    EXPECT_EQ(readConfig("FMExDir.txt"), "\r\n");
    // The edits show what was saved.
    EXPECT_EQ(qevItemText(dialog.window(), Rules::kDirectoriesEdit), site + "\r\n");
    EXPECT_EQ(qevItemText(dialog.window(), Rules::kScriptsEdit), kDefaults);

    // Only a Yes to the question ends the dialog, and it then ends with IDOK.
    prompter.answerNext(PromptAnswer::Yes);
    dialog.click(Rules::kStartButton);
    EXPECT_TRUE(dialog.ended());
    EXPECT_EQ(dialog.endCode(), IDOK);
  });
}

TEST_F(SettingsDialogsTest, AWhitelistBeyondThe32767CharactersOfAnEditIsSavedWhole) {
  std::string whitelist;
  // The whitelist grows past 100,000 characters, far beyond the default 32767-character text limit
  // of an edit.
  for (int i = 0; whitelist.size() <= 100'000; ++i) whitelist += "c:\\w" + std::to_string(i) + "\r\n";
  const std::string site = sites.path();
  openDialog(kMonitorRules, [&](ModalDialog& dialog) {
    qevSetItemText(dialog.window(), Rules::kDirectoriesEdit, site + "\r\n");
    // Pasted, as the operator pastes a list: the edit takes what its limit allows.
    const std::wstring pasted = qevToWindowText(whitelist);
    // EM_REPLACESEL truncates at the edit's limit, so the whole list can only reach the file if
    // the dialog has raised that limit.
    SendMessageW(dialog.item(Rules::kWhitelistEdit), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
    // The files are written before the final question, so the check after the dialog holds even
    // though that question is never answered Yes.
    dialog.click(Rules::kStartButton);
  });
  EXPECT_EQ(readConfig("FMExDir.txt"), whitelist);
}

TEST_F(SettingsDialogsTest, FolderPickerAppendsToTheStoredDirectoryText) {
  writeConfig("FMDir.txt", "C:\\a\r\n");
  // The folder picker takes its answer from this queue.
  pickedFolders.push_back("C:\\picked");
  openDialog(kMonitorRules, [](ModalDialog& dialog) {
    // The unsaved typed text is discarded: the picked folder is appended to the text stored in
    // FMDir.txt.
    qevSetItemText(dialog.window(), Rules::kDirectoriesEdit, "typed but not saved\r\n");
    dialog.click(Rules::kBrowseButton);
    EXPECT_EQ(qevItemText(dialog.window(), Rules::kDirectoriesEdit), "C:\\a\r\nC:\\picked\r\n");
    // The dialog's own rules model holds the same text as the edit.
    EXPECT_EQ(static_cast<Rules&>(dialog).rules().directories, "C:\\a\r\nC:\\picked\r\n");
  });
}

TEST_F(SettingsDialogsTest, AlarmDialogShowsTheSettingsWithItsSettingControlsDisabled) {
  // A stored interval of 3, below the 5 to 1800 range that saving enforces, opens as 10.
  qevWriteSetting("ReportTime", "3");
  // The second URL differs from the first only in letter case and is dropped when the dialog loads
  // the list.
  writeConfig("FMReportUrl.dat", "http://A.example/r\r\nhttp://a.example/R\r\n");
  openDialog(kAlarmSettings, [this](ModalDialog& dialog) {
    EXPECT_EQ(windowTitle(dialog.window()), "监控报警设置");
    EXPECT_EQ(qevItemText(dialog.window(), Alarm::kIntervalEdit), "10");
    EXPECT_EQ(qevItemText(dialog.window(), Alarm::kUrlEdit), "http://A.example/r\r\n");
    struct Control {
      int id;
      const char* text;  // nullptr for an edit
      bool enabled;
    };
    // Only the download and close buttons open enabled; both edits and every setting button start
    // disabled.
    const Control controls[] = {{Alarm::kUrlEdit, nullptr, false},          {Alarm::kIntervalEdit, nullptr, false},
                                {Alarm::kDownloadButton, "进入主控下载网页", true}, {Alarm::kSaveButton, "测试设置", false},
                                {Alarm::kAlarmOnButton, "开启监控", false},  {Alarm::kAlarmOffButton, "停止监控", false},
                                {Alarm::kCloseButton, "关闭", true}};
    for (const Control& c : controls) {
      SCOPED_TRACE(c.id);
      ASSERT_NE(dialog.item(c.id), nullptr);
      EXPECT_EQ(enabled(dialog, c.id), c.enabled);
      if (c.text != nullptr) {
        EXPECT_EQ(qevItemText(dialog.window(), c.id), c.text);
      }
    }

    // The download button shows one information message and opens one address, the page named in
    // that message with query parameters added.
    dialog.click(Alarm::kDownloadButton);
    EXPECT_EQ(shownTexts(), std::vector<std::string>(
                                {"主控网站ASP程序代码，可以从我们官方网站下载，网址是 https://www.tavernel.com/FileMon.asp"
                                 "\r\n\r\n\r\n如果主控网站安装或设置上存在问题或疑问，请联系我们的客服人员，我们将热诚为您服务！"}));
    EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::Information);
    EXPECT_EQ(openedAddresses,
              std::vector<std::string>({"https://www.tavernel.com/FileMon.asp?from=Sorrelmede&version=V570"}));

    // Close ends the dialog with IDOK, not IDCANCEL.
    dialog.click(Alarm::kCloseButton);
    EXPECT_TRUE(dialog.ended());
    EXPECT_EQ(dialog.endCode(), IDOK);
  });
}

TEST_F(SettingsDialogsTest, AlarmDialogSaveWritesWhatItShows) {
  openDialog(kAlarmSettings, [this](ModalDialog& dialog) {
    qevSetItemText(dialog.window(), Alarm::kUrlEdit, "http://A.example/r\r\nHTTP://a.example/R\r\n\r\n");
    // An interval of 10000 is outside 5 to 1800, so saving shows one message and writes no file.
    qevSetItemText(dialog.window(), Alarm::kIntervalEdit, " 10000 ");
    dialog.click(Alarm::kSaveButton);
    EXPECT_EQ(shownTexts(), std::vector<std::string>(
                                {"填写的监控时间间隔有错误，填写范围是 5 - 1800 之间的数字，请重试！"}));
    EXPECT_EQ(readConfig("FMReportUrl.dat"), "(missing)");

    prompter.clear();
    // Blanks around the interval are trimmed; the saved URL list keeps one entry, dropping the
    // case-only duplicate and the blank line, and the edits are refilled with what was saved.
    qevSetItemText(dialog.window(), Alarm::kIntervalEdit, " 30 ");
    dialog.click(Alarm::kSaveButton);
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(readConfig("FMReportUrl.dat"), "http://A.example/r\r\n");
    EXPECT_EQ(qevReadSetting("ReportTime"), "30");
    EXPECT_EQ(qevItemText(dialog.window(), Alarm::kUrlEdit), "http://A.example/r\r\n");
    EXPECT_EQ(qevItemText(dialog.window(), Alarm::kIntervalEdit), "30");

    // Each on or off button asks first; answered Yes, it stores ReportStatus as 1 or 0, and none
    // of these buttons closes the dialog.
    for (const auto& [button, stored] : {std::pair{Alarm::kAlarmOnButton, "1"}, std::pair{Alarm::kAlarmOffButton, "0"}}) {
      prompter.answerNext(PromptAnswer::Yes);
      dialog.click(button);
      EXPECT_EQ(qevReadSetting("ReportStatus"), stored);
    }
    EXPECT_FALSE(dialog.ended());
  });
}

}  // namespace
