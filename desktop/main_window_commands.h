#pragma once
#include <functional>
#include <utility>
#include <string>

#include "common/threads/worker_loop.h"
#include "maintenance/scan/scan_launch.h"

class Prompter;

// The steps of the main window's commands that do not depend on the toolkit; the window gives
// what it shows (its dialogs, folder picker, panes and background wait).
namespace desktop {

// Command 1066: the operator edits the scan list in the scan dialog (editScanList), and the
// scanner starts in a terminal of its own; a scanner that already runs is the operator's to wait
// for or end.
void qevRunScanCommand(Prompter& prompter, const ScanListEditor& editScanList);

// Runs work on a thread of its own while the window waits (it shows text and refuses its
// commands), then then on the window's thread unless work answered false.
using BackgroundWait = std::function<void(const std::string& text, std::function<bool(const WorkerLoop&)> work,
                                          std::function<void()> then)>;

// Command 1050: the help page goes to the help pane (showHelpPage) before the question; the web
// server's stop tool is waited for in the background; then every row is marked and the cleaning
// request raised.
void qevRunCompactionCommand(Prompter& prompter, int recordRows,
                             const std::function<void(const std::string& helpUrl)>& showHelpPage,
                             const BackgroundWait& waitInBackground);
inline constexpr const char* kWebServerStopWaitText = "正在停止 IIS（qeviisreset /stop），请稍候……";

// Command 1050 in a main window of either form, which gives its prompter, its record list's rows,
// its help pane and its background wait.
template <typename Window>
void qevRunCompactionCommandIn(Window& window) {
  const auto showHelpPage = [&window](const std::string& helpUrl) {
    window.showHelpPane();
    window.helpPane().navigate(helpUrl);
  };
  qevRunCompactionCommand(window.prompter(), window.recordList().rows(), showHelpPage,
                          [&window](const std::string& text, auto work, auto then) {
                            window.waitInBackground(text, std::move(work), std::move(then));
                          });
}

// The restore command, once the operator picked a backup directory of a cleaning pass: asks,
// puts its entries back, reloads the record list and shows the summary with the entries that
// stayed in the backup tree.
void qevRestoreFromBackupDirectory(Prompter& prompter, const std::string& directory);

}  // namespace desktop
