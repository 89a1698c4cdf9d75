// The scan command of the main window with real processes: a scanner that runs (kept or ended
// on the operator's answer), one that is missing, one whose check value is wrong, and one that
// starts. Stand-in scanners carry a name of this test process's own, so ending "every scanner"
// never reaches processes of other tests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/files/settings.h"
#include "common/process/process.h"
#include "common/text/check_value.h"
#include "desktop/command_ids.h"
#include "console/main_window_fixture.h"
#include "console/main_window_modules.h"
#include "console/scan_command.h"
#include "console/scan_config_dlg.h"
#include "maintenance/cleaning/cleaning_state.h"
#include "maintenance/scan/scan_launch.h"
#include "support/scripted_prompter.h"

namespace fs = std::filesystem;

namespace {

// Ending of every refusal message in the "missing" and "wrong check value" cases, joined after the
// message's own first part.
const std::string kServiceLine =
    "\r\n\r\n\r\n如果多次尝试后，仍然无法启动，请联系我们的客服人员，我们将热诚为您服务。";
// Question the scan command asks when a scanner of its name already runs from the program folder;
// each Yes/No test checks it word for word.
const std::string kRunningQuestion =
    "当前正在扫描网站目录里的文件\r\n\r\n\r\n点“是”，继续等待扫描完成\r\n\r\n点“否”，立刻结束扫描并返回";

// Polls up to 100 times, 50 ms apart, then checks once more, so a condition has about 5 seconds to
// become true before the wait reports false.
bool waitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 100; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

void writeCheckValueFile(const std::string& programDir, const std::string& name, const std::string& value) {
  // Binary mode keeps the "\r\n" line ends exactly as written; the file lands in config/ under the
  // scanner's name with the ".in" suffix.
  std::ofstream(programDir + "config/" + name + ".in", std::ios::binary) << "[Sorrelscan]\r\nFileChkVal=" << value << "\r\n";
}

class ScanCommandTest : public MainWindowTest {
 protected:
  // The process id in the name, for example "Sorrelscan4242", keeps every process this fixture
  // looks for or ends apart from those of tests running at the same time.
  ScanCommandTest() : scanner_("Sorrelscan" + std::to_string(getpid())) {
    unsetenv("DISPLAY");  // the scanner starts detached, not in a terminal window
    unsetenv("WAYLAND_DISPLAY");
    qevSetScannerNameForTesting(scanner_);
    // The dialog is never shown: the hook counts each call and returns whatever dialogResult_
    // holds at that moment, so a test can turn it to Rejected before dispatching.
    qevSetScanDialogRunnerForTesting([this](CScanConfigDlg&) {
      ++dialogsShown_;
      return dialogResult_;
    });
    // The window must exist before the module commands can be installed on it, so these two calls
    // keep this order.
    openWindow();
    qevInstallModuleCommands(*window);
  }
  ~ScanCommandTest() override {
    // Ends any scanner of this test's name still running from the program folder, so a failed test
    // leaves no process behind.
    qevTerminateProcess(programDir.path(), scanner_);
    qevSetScannerNameForTesting("");
    qevSetScanDialogRunnerForTesting(nullptr);
    qevCleaningActive().set(0);
  }

  // programDir.path() ends with a separator, as the "config/" joins in this file also rely on.
  std::string scannerPath() const { return programDir.path() + scanner_; }

  // A running program of the scanner's name.
  void startStandIn() {
    // copy_file throws when the target already exists, which is why the table-driven tests remove
    // scannerPath() before each case.
    fs::copy_file("/bin/sleep", scannerPath());
    // A return of 1 means the program started; the "60" makes the copied sleep last a minute,
    // longer than any wait here.
    ASSERT_EQ(qevRunProgram({scannerPath(), "60"}, 0), 1);
    // qevGetProcessList returns 1 while a process of that name from that folder runs and 2 once
    // none does, as the waits in this file show.
    ASSERT_TRUE(waitFor([this] { return qevGetProcessList(programDir.path(), scanner_) == 1; }));
  }

  // A scanner that records its arguments, with its check value.
  void installRecordingScanner(bool rightCheckValue) {
    // The record appears whole (written aside, then renamed), so a test never reads it half written.
    const std::string record = programDir.path() + "started";
    std::ofstream(scannerPath()) << "#!/bin/sh\necho \"$@\" > '" << record << ".tmp' && mv '" << record
                                 << ".tmp' '" << record << "'\n";
    // owner_all gives the owner read, write and execute, so the script can be started directly.
    fs::permissions(scannerPath(), fs::perms::owner_all);
    std::string value;
    // The check value is computed from the script's actual bytes, so it matches the file exactly
    // as it stands on disk.
    ASSERT_EQ(qevFileCheckValue(scannerPath(), kCheckName, value), 1);
    // Only the verified case writes the value computed above; the other case writes 32 '0'
    // characters in its place.
    writeCheckValueFile(programDir.path(), scanner_, rightCheckValue ? value : std::string(32, '0'));
  }

  const std::string scanner_;
  int dialogsShown_ = 0;
  int dialogResult_ = QDialog::Accepted;
};

// Yes must leave the process running at once, while No ends it asynchronously, which is why only
// the second check waits.
TEST_F(ScanCommandTest, RunningScannerIsKeptOnYesAndEndedOnNoWithoutOpeningTheDialog) {
  startStandIn();
  prompter.answerNext(PromptAnswer::Yes);
  window->dispatchCommand(command_id::kScan);
  EXPECT_EQ(qevGetProcessList(programDir.path(), scanner_), 1);

  prompter.answerNext(PromptAnswer::No);
  window->dispatchCommand(command_id::kScan);
  EXPECT_TRUE(waitFor([this] { return qevGetProcessList(programDir.path(), scanner_) == 2; }));

  // Neither answer goes on to the scan list dialog, and both prompts are the same Yes/No question.
  EXPECT_EQ(dialogsShown_, 0);
  ASSERT_EQ(prompter.shown().size(), 2u);
  for (const auto& shown : prompter.shown()) {
    EXPECT_EQ(shown.text, kRunningQuestion);
    EXPECT_EQ(shown.buttons, PromptButtons::YesNo);
  }
}

// The caller's policy settles a running scanner; the outcome tells the caller which way it went,
// and nothing else of the command runs.
TEST_F(ScanCommandTest, ARunningScannerIsSettledByTheCallersPolicy) {
  struct Case {
    const char* name;
    RunningScannerPolicy policy;
    std::vector<PromptAnswer> answers;
    ScanLaunchOutcome outcome;
    bool keptRunning;
  };
  const Case cases[] = {
      {"nobody to ask", RunningScannerPolicy::LeaveRunning, {}, ScanLaunchOutcome::ScannerLeftRunning, true},
      {"asked, waits", RunningScannerPolicy::AskOperator, {PromptAnswer::Yes}, ScanLaunchOutcome::ScannerLeftRunning, true},
      {"asked, ends it", RunningScannerPolicy::AskOperator, {PromptAnswer::No}, ScanLaunchOutcome::ScannerEnded, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    fs::remove(scannerPath());
    startStandIn();
    ScriptedPrompter asked;
    for (PromptAnswer answer : test.answers) asked.answerNext(answer);
    int edits = 0;
    int runs = 0;
    // The two lambdas count calls and return true through the comma operator; both counts staying
    // at 0 shows that a running scanner stops the launch before any edit or run.
    const ScanLaunchOutcome outcome = qevLaunchScan(
        asked, test.policy, [&edits] { return ++edits, true; },
        [&runs](const std::vector<std::string>&) { return ++runs, true; });
    EXPECT_EQ(outcome, test.outcome);
    EXPECT_EQ(asked.shown().size(), test.answers.size());
    EXPECT_EQ(edits + runs, 0);
    if (test.keptRunning) {
      EXPECT_EQ(qevGetProcessList(programDir.path(), scanner_), 1);
    } else {
      EXPECT_TRUE(waitFor([this] { return qevGetProcessList(programDir.path(), scanner_) == 2; }));
    }
    // Every case ends its scanner and waits until it is gone, so the next case's copy and start
    // begin with no process of that name.
    qevTerminateProcess(programDir.path(), scanner_);
    ASSERT_TRUE(waitFor([this] { return qevGetProcessList(programDir.path(), scanner_) == 2; }));
  }
}

TEST_F(ScanCommandTest, AnotherInstallationsScannerOfTheSameNameIsNeitherAskedAboutNorEnded) {
  // The same file name copied to a second folder; process lookups take a folder as well as a name,
  // so this one must not count as this installation's scanner.
  TemporaryDir otherInstallation;
  const std::string theirs = otherInstallation.path() + "/" + scanner_;
  fs::copy_file("/bin/sleep", theirs);
  ASSERT_EQ(qevRunProgram({theirs, "60"}, 0), 1);
  ASSERT_TRUE(waitFor([&] { return qevGetProcessList(otherInstallation.path(), scanner_) == 1; }));
  // Rejected keeps this test from starting a scanner of its own after the dialog.
  dialogResult_ = QDialog::Rejected;

  window->dispatchCommand(command_id::kScan);

  EXPECT_EQ(dialogsShown_, 1);
  EXPECT_TRUE(prompter.shown().empty());
  EXPECT_EQ(qevGetProcessList(otherInstallation.path(), scanner_), 1) << "the other installation's scanner was ended";
  // The fixture's destructor ends only scanners in programDir, so this one is ended here.
  qevTerminateProcess(otherInstallation.path(), scanner_);
}

TEST_F(ScanCommandTest, CancelledDialogLeavesTheCleaningRequestAlone) {
  qevWriteSetting("CompactDatabase", "1");
  qevCleaningActive().set(1);
  dialogResult_ = QDialog::Rejected;
  window->dispatchCommand(command_id::kScan);
  EXPECT_EQ(dialogsShown_, 1);
  // A cancelled dialog must leave both the saved CompactDatabase request and the in-memory
  // cleaning flag at 1.
  EXPECT_EQ(qevReadSettingInt("CompactDatabase", 0), 1);
  EXPECT_EQ(qevCleaningActive().get(), 1);
  EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(ScanCommandTest, AcceptedDialogWithdrawsCleaningAndStartsOnlyAVerifiedScanner) {
  enum class Scanner { Missing, WrongCheckValue, Verified };
  struct Case {
    const char* name;
    Scanner scanner;
    std::string message;  // "" when it starts
  };
  const Case cases[] = {
      {"missing", Scanner::Missing, "文件扫描程序“" + scannerPath() + "”未找到，或无法访问，请重试！" + kServiceLine},
      {"wrong check value", Scanner::WrongCheckValue,
       "文件扫描程序“" + scanner_ + "”校验值错误，或无法访问，请重试！" + kServiceLine},
      {"verified", Scanner::Verified, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompter.clear();
    fs::remove(scannerPath());
    // Removing the record keeps a file left by an earlier case from passing the existence checks.
    fs::remove(programDir.path() + "started");
    if (c.scanner != Scanner::Missing) installRecordingScanner(c.scanner == Scanner::Verified);
    qevWriteSetting("CompactDatabase", "1");
    qevCleaningActive().set(1);

    window->dispatchCommand(command_id::kScan);

    // Defaulting to 1 makes a missing key fail the check; every case, including the refused ones,
    // must have withdrawn cleaning once the dialog was accepted.
    EXPECT_EQ(qevReadSettingInt("CompactDatabase", 1), 0);
    EXPECT_EQ(qevCleaningActive().get(), 0);
    if (c.message.empty()) {
      EXPECT_TRUE(prompter.shown().empty());
      // The scanner runs detached, so its record is waited for rather than read at once.
      EXPECT_TRUE(waitFor([this] { return fs::exists(programDir.path() + "started"); }));
      std::ifstream started(programDir.path() + "started");
      std::string arguments;
      std::getline(started, arguments);
      // The script echoes "$@", so the line holds exactly the arguments the scanner was started
      // with: the single argument "/FileScan".
      EXPECT_EQ(arguments, "/FileScan");
    } else {
      ASSERT_EQ(prompter.shown().size(), 1u);
      EXPECT_EQ(prompter.shown()[0].text, c.message);
      EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::Question);
      EXPECT_FALSE(fs::exists(programDir.path() + "started"));
    }
  }
}

}  // namespace
