// The scan list dialog: what it shows at opening, the folder picker, and every check of
// "开始扫描" with the list it saves.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "console/folder_picker.h"
#include "console/main_window_fixture.h"
#include "console/scan_config_dlg.h"
#include "common/files/settings.h"
#include "common/names/name_rules.h"

namespace fs = std::filesystem;

namespace {

// Message for a list that ends up with no usable line: empty, blank, or made only of over-long
// lines.
const std::string kNoDirectory = "请填写需要扫描的目录，例如 d:\\home\r\n\r\n\r\n请返回重新填写有效的扫描目录名！";
// Message for a list whose saved form would be too long as a whole, even though each line is
// acceptable on its own.
const std::string kLength = "请填写的扫描目录长度有错误，例如 d:\\home\r\n\r\n\r\n请返回重新填写有效的扫描目录名！";
const std::string kStartQuestion = "确定开始扫描硬盘目录中的文件吗？";

// Message naming the first typed line that is not an existing directory; the line is quoted
// exactly as typed.
std::string missing(const std::string& line) {
  return "填写的扫描目录“" + line +
         "”不存在或无法访问，请确认硬盘里是否存在此目录？\r\n\r\n\r\n"
         "只能填写硬盘中实际存在的目录名，请返回重新填写有效的扫描目录名！";
}

// Binary mode keeps "\r\n" as saved, so the checks compare the exact bytes on disk.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ScanDialogTest : public ::testing::Test {
 protected:
  ScanDialogTest() {
    testApplication();
    // Two names that differ only in case, both real on a case-sensitive file system, to show that
    // a list keeps them apart and refuses a third spelling.
    fs::create_directories(sites_.path() + "/Www");
    fs::create_directories(sites_.path() + "/www");
    std::ofstream(sites_.path() + "/plain.txt") << "x";
  }
  // Resets the folder picker hook, which outlives the fixture otherwise.
  ~ScanDialogTest() override { qevSetFolderPickerForTesting(nullptr); }

  std::string scanList() const { return readFile(programDir_.path() + "config/ScanDir.txt"); }
  void saveScanList(const std::string& text) const {
    std::ofstream(programDir_.path() + "config/ScanDir.txt", std::ios::binary) << text;
  }
  void type(CScanConfigDlg& dialog, const std::string& text) {
    // The edit is filled directly; onStartScan reads it back with "\n" line ends.
    dialog.directoryEdit().setPlainText(QString::fromStdString(text));
  }
  const std::string& site() const { return sites_.path(); }

  TemporaryProgramDir programDir_;
  TemporaryDir sites_;
  ScriptedPrompter prompter_;
};

TEST_F(ScanDialogTest, RefusedListsShowTheirMessageAndKeepTheSavedList) {
  // Typed with "\n" line ends, as the edit gives them back.
  const std::string tooLong = [] {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "/" + std::string(220, 'a') + std::to_string(i) + "\n";
    return text;
  }();
  struct Case {
    const char* name;
    std::string typed;
    std::string message;
  };
  const Case cases[] = {
      {"empty", "", kNoDirectory},
      {"blank lines only", "  \n\t\n\n", kNoDirectory},
      {"every line longer than 260 bytes", "/" + std::string(300, 'b'), kNoDirectory},
      {"saved text of 8192 bytes or more", tooLong, kLength},
      {"a bare drive is no Linux directory", "d:", missing("d:")},
      {"a missing directory", site() + "/Www\n" + site() + "/gone", missing(site() + "/gone")},
      {"a file is no directory to scan", site() + "/plain.txt", missing(site() + "/plain.txt")},
      {"a path that differs in case is another directory", site() + "/WWW", missing(site() + "/WWW")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same saved list, so the final check proves a refusal never writes
    // the file.
    saveScanList("/earlier\r\n");
    prompter_.clear();
    CScanConfigDlg dialog(prompter_);
    type(dialog, c.typed);
    EXPECT_FALSE(dialog.onStartScan());
    ASSERT_EQ(prompter_.shown().size(), 1u);
    EXPECT_EQ(prompter_.shown()[0].text, c.message);
    EXPECT_EQ(prompter_.shown()[0].icon, MessageIcon::Question);
    EXPECT_EQ(prompter_.shown()[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(scanList(), "/earlier\r\n");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
}

TEST_F(ScanDialogTest, AcceptedListIsNormalizedSavedAndConfirmed) {
  CScanConfigDlg dialog(prompter_);
  // Surrounding spaces are trimmed, blank lines dropped, the repeated "/Www" kept once and "/www"
  // kept as a separate directory; the saved form uses "\r\n".
  type(dialog, "  " + site() + "/Www  \n\n" + site() + "/www\n" + site() + "/Www\n\n");
  prompter_.answerNext(PromptAnswer::Yes);

  EXPECT_TRUE(dialog.onStartScan());
  const std::string saved = site() + "/Www\r\n" + site() + "/www\r\n";
  EXPECT_EQ(scanList(), saved);
  // After saving, both the stored text and the edit text hold the normalized list.
  EXPECT_EQ(dialog.directoryText(), saved);
  EXPECT_EQ(dialog.editText(), saved);
  ASSERT_EQ(prompter_.shown().size(), 1u);
  EXPECT_EQ(prompter_.shown()[0].text, kStartQuestion);
  EXPECT_EQ(prompter_.shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ScanDialogTest, LinkToADirectoryIsAcceptedAsAScanRootAndSavedAsTyped) {
  // The link leads to a directory, so it counts as one; the saved list keeps the link's own path,
  // not the target.
  fs::create_directory_symlink(site() + "/www", site() + "/current");
  CScanConfigDlg dialog(prompter_);
  type(dialog, site() + "/current");
  prompter_.answerNext(PromptAnswer::Yes);
  EXPECT_TRUE(dialog.onStartScan());
  EXPECT_EQ(scanList(), site() + "/current\r\n");
  EXPECT_EQ(prompter_.shown().back().text, kStartQuestion);
}

TEST_F(ScanDialogTest, LinksThatLeadToNoDirectoryAreRefused) {
  fs::create_symlink(site() + "/plain.txt", site() + "/to-file");
  fs::create_symlink(site() + "/gone", site() + "/dangling");
  // A link to a file and a link to nothing both get the same message as a missing directory,
  // naming the link as typed.
  for (const std::string& link : {site() + "/to-file", site() + "/dangling"}) {
    SCOPED_TRACE(link);
    prompter_.clear();
    CScanConfigDlg dialog(prompter_);
    type(dialog, link);
    EXPECT_FALSE(dialog.onStartScan());
    ASSERT_EQ(prompter_.shown().size(), 1u);
    EXPECT_EQ(prompter_.shown()[0].text, missing(link));
  }
}

// The scan must not start on the old list when the new one cannot be written.
TEST_F(ScanDialogTest, ListThatCannotBeSavedIsReportedAndTheDialogStaysOpen) {
  // A directory standing where the list file goes makes the write fail.
  fs::create_directory(programDir_.path() + "config/ScanDir.txt");
  CScanConfigDlg dialog(prompter_);
  type(dialog, site() + "/www");
  EXPECT_FALSE(dialog.onStartScan());
  // Only the failure message is shown; the start question is never asked when the save fails.
  ASSERT_EQ(prompter_.shown().size(), 1u);
  EXPECT_EQ(prompter_.shown()[0].text, "保存配置文件“" + programDir_.path() + "config/ScanDir.txt”失败，请重试！");
  EXPECT_EQ(prompter_.shown()[0].icon, MessageIcon::Question);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ScanDialogTest, AnsweringNoKeepsTheDialogOpenWithTheListAlreadySaved) {
  CScanConfigDlg dialog(prompter_);
  type(dialog, site() + "/www\n" + site() + "/www");
  // The repeated line is dropped and the list is saved before the question, so it stays saved even
  // though onStartScan returns false.
  EXPECT_FALSE(dialog.onStartScan());
  EXPECT_EQ(scanList(), site() + "/www\r\n");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ScanDialogTest, OpeningShowsTheSavedListWithoutEmptyLines) {
  saveScanList("/srv/a\r\n\r\n\r\n\r\n/srv/b\r\n");
  CScanConfigDlg dialog(prompter_);
  // The four blank lines are dropped on opening; the stored text uses "\r\n" while the edit shows
  // "\n".
  EXPECT_EQ(dialog.directoryText(), "/srv/a\r\n/srv/b\r\n");
  EXPECT_EQ(dialog.directoryEdit().toPlainText().toStdString(), "/srv/a\n/srv/b\n");
}

TEST_F(ScanDialogTest, OpeningWithoutConfigFolderCreatesItAndShowsAnEmptyList) {
  fs::remove_all(programDir_.path() + "config");
  CScanConfigDlg dialog(prompter_);
  // Opening alone creates the config folder again, without any message.
  EXPECT_TRUE(fs::is_directory(programDir_.path() + "config"));
  EXPECT_EQ(dialog.directoryText(), "");
  EXPECT_TRUE(prompter_.shown().empty());
}

TEST_F(ScanDialogTest, PickedFolderIsAppendedToTheStoredTextNotToTheEdit) {
  saveScanList("/srv/a\r\n");
  std::string answer = "/srv/picked";
  // The hook returns 1 together with the path it sets; answer is captured by reference so the
  // second pick can change it.
  qevSetFolderPickerForTesting([&answer](QWidget*, std::string& path) {
    path = answer;
    return 1;
  });
  CScanConfigDlg dialog(prompter_);
  type(dialog, "typed but not saved");
  dialog.onBrowse();
  // The picked folder joins the last stored list, and the edit's unsaved typing is replaced by
  // that text.
  EXPECT_EQ(dialog.editText(), "/srv/a\r\n/srv/picked\r\n");

  answer = "/" + std::string(259, 'p');  // 260 bytes: too long for a scan root
  dialog.onBrowse();
  // The 260-byte pick is refused, so the stored text keeps only the earlier two lines.
  EXPECT_EQ(dialog.directoryText(), "/srv/a\r\n/srv/picked\r\n");
}

TEST_F(ScanDialogTest, TheNameRulesDropDownOpensOnTheSavedSetAndIsSavedWithTheList) {
  {
    CScanConfigDlg dialog(prompter_);
    // The drop-down offers three rule sets; index 2 is the one chosen later.
    EXPECT_EQ(dialog.ruleSetBox().count(), 3);
    EXPECT_EQ(dialog.chosenRuleSet(), NameRuleSet::Standard) << "nothing saved yet";
  }
  // The setting is written before the dialog opens, because the drop-down takes its choice at
  // construction.
  ASSERT_EQ(qevWriteSetting(kNameRulesKey, "windows"), 1);
  CScanConfigDlg dialog(prompter_);
  EXPECT_EQ(dialog.chosenRuleSet(), NameRuleSet::Windows);
  dialog.ruleSetBox().setCurrentIndex(2);
  EXPECT_EQ(dialog.chosenRuleSet(), NameRuleSet::Portable);
  type(dialog, site() + "/www");
  // SORREL_SCREENSHOT_DIR=docs: the picture of the dialog for the README.
  if (const char* dir = std::getenv("SORREL_SCREENSHOT_DIR")) {
    // The sample list is typed only for the picture and replaced again before the save, so the
    // checks below see the same list either way.
    type(dialog, "/srv/www\n/srv/shop");
    dialog.grab().save(QString::fromUtf8(dir) + "/scan-dialog.png");
    type(dialog, site() + "/www");
  }
  prompter_.answerNext(PromptAnswer::Yes);
  EXPECT_TRUE(dialog.onStartScan());
  // Saving the list also saves the chosen rule set under its lower-case name.
  EXPECT_EQ(qevReadSetting(kNameRulesKey), "portable");
  EXPECT_EQ(scanList(), site() + "/www\r\n");
}

TEST_F(ScanDialogTest, NameRulesThatCannotBeSavedAreReportedAndTheDialogStaysOpen) {
  // The settings file's place is taken by a directory, so no key can be written to it.
  fs::create_directory(qevSettingsPath());
  CScanConfigDlg dialog(prompter_);
  type(dialog, site() + "/www");
  EXPECT_FALSE(dialog.onStartScan());
  ASSERT_EQ(prompter_.shown().size(), 1u);
  // The message names the settings file; since nothing could be saved, the dialog stays open and
  // rejected.
  EXPECT_EQ(prompter_.shown()[0].text, "保存名称规则失败，设置文件“" + qevSettingsPath() + "”无法写入，请重试！");
  EXPECT_EQ(prompter_.shown()[0].icon, MessageIcon::Question);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
