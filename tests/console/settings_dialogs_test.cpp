// The monitor rules and alarm settings dialogs offscreen: their controls, what they open with,
// what their buttons check, show and write, and the commands 1053 and 1081 that open them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

#include "common/files/settings.h"
#include "desktop/command_ids.h"
#include "console/folder_picker.h"
#include "console/main_window_fixture.h"
#include "console/main_window_modules.h"
#include "console/modify_config_dlg.h"
#include "console/report_status_config_dlg.h"
#include "console/settings_commands.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

// The default script extensions, in this order with "\r\n" ends; they are written when the typed
// list is not kept.
const std::string kDefaults = ".asp\r\n.php\r\n.aspx\r\n.ashx\r\n.asa\r\n.asax\r\n.cdx\r\n.cer\r\n";
const std::string kStartQuestion =
    "确定开启文件主动防御监控吗？\r\n\r\n\r\n特别说明：此功能模块依赖木马特征库，请定期使用“在线升级”获取最新的特征库文件。";

// Fills a multi-line edit directly; reading back gives "\n" line ends.
void type(QPlainTextEdit& edit, const std::string& text) { edit.setPlainText(QString::fromStdString(text)); }

std::string shownText(const QPlainTextEdit& edit) { return edit.toPlainText().toStdString(); }

// The cast assumes the control is a push button; it is used only on button ids.
QString buttonText(QWidget* widget) { return static_cast<QPushButton*>(widget)->text(); }

class SettingsDialogsTest : public ::testing::Test {
 protected:
  SettingsDialogsTest() {
    testApplication();
    // A real directory that the monitor rules accept as a monitored folder.
    fs::create_directories(sites_.path() + "/Www");
  }
  ~SettingsDialogsTest() override {
    // Both hooks are reset, since they would otherwise outlive the fixture.
    qevSetFolderPickerForTesting(nullptr);
    qevSetSettingsDialogRunnerForTesting(nullptr);
  }

  std::string config(const std::string& name) const { return programDir_.path() + "config/" + name; }
  std::string site() const { return sites_.path() + "/Www"; }
  std::vector<std::string> shown() const {
    std::vector<std::string> texts;
    for (const auto& message : prompter_.shown()) texts.push_back(message.text);
    return texts;
  }

  TemporaryProgramDir programDir_;
  TemporaryDir sites_;
  ScriptedPrompter prompter_;
};

TEST_F(SettingsDialogsTest, MonitorRulesDialogOpensWithTheSavedListsAndItsControls) {
  // The blank line in the saved directory list is dropped on opening; no whitelist file exists, so
  // its edit opens empty.
  writeFile(config("FMDir.txt"), "/srv/a\r\n\r\n/srv/b\r\n");
  writeFile(config("FMScript.txt"), ".asp\r\n");
  CModifyConfigDlg dialog(prompter_);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "主动防御文件监控规则设置");
  EXPECT_EQ(shownText(dialog.edit(1046)), "/srv/a\n/srv/b\n");
  EXPECT_EQ(shownText(dialog.edit(1054)), ".asp\n");
  EXPECT_EQ(shownText(dialog.edit(1055)), "");
  EXPECT_EQ(buttonText(dialog.control(1069)), "选择目录");
  EXPECT_EQ(buttonText(dialog.control(1045)), "启动主动防御");
  // The start button is the default one, so Enter starts monitoring.
  EXPECT_TRUE(static_cast<QPushButton*>(dialog.control(1045))->isDefault());
  EXPECT_EQ(buttonText(dialog.control(1)), "取消");
}

TEST_F(SettingsDialogsTest, MonitorRulesRefusalsFocusTheirEditAndKeepTheDialogOpen) {
  struct Case {
    const char* name;
    std::string directories;
    std::string whitelist;
    int focused;
  };
  const Case cases[] = {
      {"no directory", "", "", 1046},
      {"a missing directory", "/no/such/dir", "", 1046},
      {"a whitelist beyond 10 MiB", site(), [] {
         std::string text;
         // The loop stops once the text passes 0xa00000 bytes (10 MiB), the whitelist size the
         // dialog refuses.
         for (int i = 0; text.size() <= 0xa00000; ++i) text += "/w" + std::to_string(i) + std::string(200, 'x') + "\n";
         return text;
       }(), 1055},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CModifyConfigDlg dialog(prompter_);
    // Shown so that isVisible can tell whether a refusal closed the dialog.
    dialog.show();
    type(dialog.edit(1046), c.directories);
    type(dialog.edit(1055), c.whitelist);
    dialog.edit(1054).setFocus();  // elsewhere: the refusal must move it
    prompter_.clear();
    EXPECT_FALSE(dialog.onStart());
    EXPECT_EQ(prompter_.shown().size(), 1u);
    EXPECT_EQ(dialog.focusWidget(), &dialog.edit(c.focused));
    EXPECT_TRUE(dialog.isVisible());
    // A refusal writes nothing, not even the directory list.
    EXPECT_FALSE(fs::exists(config("FMDir.txt")));
  }
}

TEST_F(SettingsDialogsTest, NoToTheLastQuestionKeepsTheDialogOpenWithTheFilesWritten) {
  CModifyConfigDlg dialog(prompter_);
  dialog.show();
  // The repeated directory is saved once.
  type(dialog.edit(1046), site() + "\n" + site() + "\n");
  type(dialog.edit(1054), ".ASP\n");
  type(dialog.edit(1055), "");
  EXPECT_FALSE(dialog.onStart());
  EXPECT_EQ(shown(), std::vector<std::string>({kStartQuestion}));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(readFile(config("FMDir.txt")), site() + "\r\n");
  // The typed ".ASP" is not kept: the scripts file is written with the default list.
  EXPECT_EQ(readFile(config("FMScript.txt")), kDefaults);
  // An empty whitelist is still written, as a single "\r\n".
  EXPECT_EQ(readFile(config("FMExDir.txt")), "\r\n");
  // The edits show what was saved.
  EXPECT_EQ(shownText(dialog.edit(1046)), site() + "\n");
  EXPECT_EQ(shownText(dialog.edit(1054)), ".asp\n.php\n.aspx\n.ashx\n.asa\n.asax\n.cdx\n.cer\n");

  prompter_.answerNext(PromptAnswer::Yes);
  // The second call gets Yes to the same question and accepts the dialog.
  EXPECT_TRUE(dialog.onStart());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(SettingsDialogsTest, FolderPickerAppendsToTheStoredDirectoryText) {
  writeFile(config("FMDir.txt"), "/srv/a\r\n");
  qevSetFolderPickerForTesting([](QWidget*, std::string& path) {
    path = "/srv/picked";
    return 1;
  });
  CModifyConfigDlg dialog(prompter_);
  type(dialog.edit(1046), "typed but not saved\n");
  dialog.onBrowse();
  // The pick is appended to the saved directories, and the unsaved typing is replaced by that
  // text.
  EXPECT_EQ(shownText(dialog.edit(1046)), "/srv/a\n/srv/picked\n");
  EXPECT_EQ(dialog.rules().directories, "/srv/a\r\n/srv/picked\r\n");
}

TEST_F(SettingsDialogsTest, AlarmDialogShowsTheSettingsWithItsSettingControlsDisabled) {
  // A saved interval of 3 opens as "10" in the interval edit.
  qevWriteSetting("ReportTime", "3");
  // The second address differs from the first only in letter case and is not shown.
  writeFile(config("FMReportUrl.dat"), "http://A.example/r\r\nhttp://a.example/R\r\n");
  std::vector<std::string> opened;
  CReportStatusConfigDlg dialog(prompter_, [&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  EXPECT_EQ(dialog.windowTitle().toStdString(), "监控报警设置");
  EXPECT_EQ(dialog.intervalEdit().text().toStdString(), "10");
  EXPECT_EQ(shownText(dialog.urlEdit()), "http://A.example/r\n");
  struct Control {
    int id;
    const char* text;  // nullptr for an edit
    bool enabled;
  };
  // Only the download-page button and the close button are enabled; the edits and the other
  // buttons stay disabled.
  const Control controls[] = {{1046, nullptr, false}, {1083, nullptr, false},  {1062, "进入主控下载网页", true},
                              {1084, "测试设置", false}, {1086, "开启监控", false}, {1073, "停止监控", false},
                              {1, "关闭", true}};
  for (const Control& c : controls) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(dialog.control(c.id), nullptr);
    EXPECT_EQ(dialog.control(c.id)->isEnabled(), c.enabled);
    if (c.text != nullptr) {
      EXPECT_EQ(buttonText(dialog.control(c.id)).toStdString(), c.text);
    }
  }

  // The click shows an information message and passes one address to the opener given to the
  // constructor.
  static_cast<QPushButton*>(dialog.control(1062))->click();
  EXPECT_EQ(shown(), std::vector<std::string>(
                         {"主控网站ASP程序代码，可以从我们官方网站下载，网址是 https://www.tavernel.com/FileMon.asp"
                          "\r\n\r\n\r\n如果主控网站安装或设置上存在问题或疑问，请联系我们的客服人员，我们将热诚为您服务！"}));
  EXPECT_EQ(prompter_.shown()[0].icon, MessageIcon::Information);
  EXPECT_EQ(opened, std::vector<std::string>({"https://www.tavernel.com/FileMon.asp?from=Sorrelmede&version=V570"}));

  // The close button accepts rather than rejects the dialog.
  static_cast<QPushButton*>(dialog.control(1))->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(SettingsDialogsTest, AlarmDialogSaveWritesWhatItShows) {
  CReportStatusConfigDlg dialog(prompter_, nullptr);
  type(dialog.urlEdit(), "http://A.example/r\nHTTP://a.example/R\n\n");
  dialog.intervalEdit().setText(QStringLiteral(" 10000 "));
  // An interval of 10000 is refused, and the address file is not written either.
  EXPECT_FALSE(dialog.onSave());
  EXPECT_FALSE(fs::exists(config("FMReportUrl.dat")));

  dialog.intervalEdit().setText(QStringLiteral(" 30 "));
  EXPECT_TRUE(dialog.onSave());
  // The address that repeats in another letter case is saved once, and the blank line is dropped.
  EXPECT_EQ(readFile(config("FMReportUrl.dat")), "http://A.example/r\r\n");
  EXPECT_EQ(qevReadSetting("ReportTime"), "30");
  EXPECT_EQ(shownText(dialog.urlEdit()), "http://A.example/r\n");
  // The interval is saved and shown trimmed.
  EXPECT_EQ(dialog.intervalEdit().text().toStdString(), "30");

  prompter_.answerNext(PromptAnswer::Yes);
  // Each switch takes effect only after a Yes, writing ReportStatus as 1 for on and 0 for off.
  dialog.onAlarmOn();
  EXPECT_EQ(qevReadSetting("ReportStatus"), "1");
  prompter_.answerNext(PromptAnswer::Yes);
  dialog.onAlarmOff();
  EXPECT_EQ(qevReadSetting("ReportStatus"), "0");
}

TEST_F(SettingsDialogsTest, CommandsOpenTheirDialogs) {
  std::vector<std::string> titles;
  // The runner records each title and returns Rejected instead of running the dialog.
  qevSetSettingsDialogRunnerForTesting([&](QDialog& dialog) {
    titles.push_back(dialog.windowTitle().toStdString());
    return static_cast<int>(QDialog::Rejected);
  });
  CSorrelmedeDlg::Desktop desktop;
  desktop.remoteHelpPages = false;
  // The window is built directly with help pages turned off, then given the module commands.
  CSorrelmedeDlg window(&prompter_, {}, desktop);
  qevInstallModuleCommands(window);
  window.dispatchCommand(command_id::kMonitorRules);
  window.dispatchCommand(command_id::kAlarmSettings);
  // Each command opens its own dialog, in dispatch order.
  EXPECT_EQ(titles, std::vector<std::string>({"主动防御文件监控规则设置", "监控报警设置"}));
}

}  // namespace
