#pragma once
#include <functional>
#include <string>
#include <vector>

class Prompter;

// Lets the operator edit and save the scan list; true when the scan is to start.
using ScanListEditor = std::function<bool()>;

// Runs the scanner's command line; false when it could not be started. The desktop program
// starts it in a terminal without waiting (qevStartInTerminal), sorrel runs it and collects its
// output until it ends.
using ScannerRunner = std::function<bool(const std::vector<std::string>& commandLine)>;

// What the scan command does when a scanner of this program directory runs already.
enum class RunningScannerPolicy {
  AskOperator,   // the operator chooses between waiting for it (Yes) and ending it (No)
  LeaveRunning,  // nobody can be asked: the running scan is kept and nothing is started
};

enum class ScanLaunchOutcome {
  Ran,                 // the runner started the scanner
  ScannerLeftRunning,  // a scanner ran and was left running; nothing was started
  ScannerEnded,        // a scanner ran and was ended; nothing was started
  NotStarted,          // the operator was told why, or declined in the scan list editor
};

// The scan command: checks that no scanner runs (settling one that does by the policy), lets
// the operator edit the scan list, withdraws any cleaning request, verifies the scanner's check
// value and runs "Sorrelscan /FileScan" through runScanner.
ScanLaunchOutcome qevLaunchScan(Prompter& prompter, RunningScannerPolicy runningScanner,
                                const ScanListEditor& editScanList, const ScannerRunner& runScanner);

// The desktop program's runner: the scanner in a terminal of its own, not waited for.
bool qevStartInTerminal(const std::vector<std::string>& commandLine);

// "启动文件扫描程序“<command line>”失败，请重试！..." for a scanner that could not be started.
std::string qevScannerStartFailedMessage(const std::string& commandLine);

// The scanner's program name ("Sorrelscan"). Tests that run stand-in scanners give them a name
// of their own, so that ending "every scanner" never reaches another test's processes.
std::string qevScannerName();
void qevSetScannerNameForTesting(const std::string& name);
