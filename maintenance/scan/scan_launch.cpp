/*
 * Carries out the scan command in a fixed order: find the program directory, settle any scanner
 * already running there, let the operator edit the scan list, withdraw the cleaning request, then
 * verify and start the scanner. Each step that fails tells the operator through the prompter and
 * ends the launch as NotStarted. A scanner found running ends the launch without another being
 * started. The scanner name can be replaced for tests through a function-local static, which
 * qevScannerName reads on every call.
 */
#include "maintenance/scan/scan_launch.h"

#include "common/files/exe_dir.h"
#include "common/files/paths.h"
#include "common/files/settings.h"
#include "common/messages/operator_message.h"
#include "common/messages/prompter.h"
#include "common/process/companion_check.h"
#include "common/process/process.h"
#include "maintenance/cleaning/cleaning_state.h"

namespace {

constexpr const char* kServiceLine =
    "\r\n\r\n\r\n如果多次尝试后，仍然无法启动，请联系我们的客服人员，我们将热诚为您服务。";
constexpr const char* kScanRunningQuestion =
    "当前正在扫描网站目录里的文件\r\n\r\n\r\n点“是”，继续等待扫描完成\r\n\r\n点“否”，立刻结束扫描并返回";

// A function-local static exists before its first use; an empty name means the real executable
// name is used.
std::string& scannerNameOverride() {
  static std::string name;
  return name;
}

// None when no scanner of this program directory runs (another installation's scanner is not
// ours to wait for or end); a process list that cannot be read is reported (NotStarted).
enum class RunningScanner { None, LeftRunning, Ended, Unknown };

RunningScanner settleRunningScanner(Prompter& prompter, const std::string& programDir, RunningScannerPolicy policy) {
  const std::string name = qevScannerName();
  // Answer 2 means none runs and 1 means one runs; any other answer is treated as a process list
  // that could not be read.
  switch (qevGetProcessList(programDir, name)) {
    case 2:
      return RunningScanner::None;
    case 1:
      // Under LeaveRunning the operator is never asked; otherwise Yes keeps the scanner and No
      // falls through to ending it.
      if (policy == RunningScannerPolicy::LeaveRunning || prompter.askYesNo(kScanRunningQuestion)) {
        return RunningScanner::LeftRunning;
      }
      qevTerminateProcess(programDir, name);
      return RunningScanner::Ended;
    default:
      prompter.inform("判断文件扫描程序“" + name + "”是否启动失败，请重试！" + kServiceLine, MessageIcon::Question);
      return RunningScanner::Unknown;
  }
}

// Writes CompactDatabase = "0" and clears the cleaning-active flag: a pass in this process
// stops before its next entry.
void withdrawCleaningRequest() {
  qevWriteSetting(kCleaningRequestKey, "0");
  qevCleaningActive().set(0);
}

// The scanner's full path, once it exists and its check value matches config/Sorrelscan.in;
// "" after telling the operator why not.
std::string verifiedScannerPath(Prompter& prompter, const std::string& programDir) {
  const std::string name = qevScannerName();
  const CompanionCheck scanner = qevCheckCompanion(programDir, name);
  switch (scanner.state) {
    case CompanionState::Missing:
      prompter.inform("文件扫描程序“" + scanner.path + "”未找到，或无法访问，请重试！" + kServiceLine,
                      MessageIcon::Question);
      return {};
    case CompanionState::CheckValueWrong:
      prompter.inform("文件扫描程序“" + name + "”校验值错误，或无法访问，请重试！" + kServiceLine, MessageIcon::Question);
      return {};
    case CompanionState::Verified:
      break;
  }
  return scanner.path;
}

bool runVerifiedScanner(Prompter& prompter, const std::string& programDir, const ScannerRunner& runScanner) {
  const std::string scanner = verifiedScannerPath(prompter, programDir);
  if (scanner.empty()) return false;
  // The runner gets the verified full path and the command as separate items; the failure message
  // joins them with a space.
  if (!runScanner({scanner, "/FileScan"})) {
    prompter.inform(qevScannerStartFailedMessage(scanner + " /FileScan"), MessageIcon::Question);
    return false;
  }
  return true;
}

}  // namespace

std::string qevScannerStartFailedMessage(const std::string& commandLine) {
  return "启动文件扫描程序“" + commandLine + "”失败，请重试！" + kServiceLine;
}

std::string qevScannerName() {
  // Without an override the name comes from qevExecutableFileName on every call.
  return scannerNameOverride().empty() ? qevExecutableFileName(kScannerExeName) : scannerNameOverride();
}

void qevSetScannerNameForTesting(const std::string& name) { scannerNameOverride() = name; }

bool qevStartInTerminal(const std::vector<std::string>& commandLine) {
  // Any nonzero answer of qevRunProgramInTerminal counts as started.
  return qevRunProgramInTerminal(commandLine) != 0;
}

ScanLaunchOutcome qevLaunchScan(Prompter& prompter, RunningScannerPolicy runningScanner,
                                const ScanListEditor& editScanList, const ScannerRunner& runScanner) {
  std::string programDir;
  // Without the program directory neither a running scanner nor the scanner file can be found, so
  // nothing further is tried.
  if (qevGetExeDir(programDir) != 1) {
    prompter.inform(kExeDirFailedMessage, MessageIcon::Question);
    return ScanLaunchOutcome::NotStarted;
  }
  switch (settleRunningScanner(prompter, programDir, runningScanner)) {
    case RunningScanner::None:
      break;
    case RunningScanner::LeftRunning:
      return ScanLaunchOutcome::ScannerLeftRunning;
    case RunningScanner::Ended:
      return ScanLaunchOutcome::ScannerEnded;
    case RunningScanner::Unknown:
      return ScanLaunchOutcome::NotStarted;
  }
  // A declined or failed edit stops here, before the cleaning request is touched.
  if (!editScanList()) return ScanLaunchOutcome::NotStarted;
  // The request is withdrawn even when the scanner later fails its check or cannot be started.
  withdrawCleaningRequest();
  return runVerifiedScanner(prompter, programDir, runScanner) ? ScanLaunchOutcome::Ran : ScanLaunchOutcome::NotStarted;
}
