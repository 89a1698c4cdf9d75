/*
 * Runs the desktop scan command with a callback that shows the scan list dialog and reports
 * whether it closed with OK. A runner installed for testing takes the place of exec().
 */
#include "console/scan_command.h"

#include "console/scan_config_dlg.h"
#include "console/sorrelmede_dlg.h"
#include "desktop/main_window_commands.h"

namespace {

// Function-local static: it starts empty, and while empty the dialog runs through exec().
ScanDialogRunner& dialogRunner() {
  static ScanDialogRunner runner;
  return runner;
}

}  // namespace

void qevSetScanDialogRunnerForTesting(ScanDialogRunner runner) { dialogRunner() = std::move(runner); }

void qevRunScanCommand(CSorrelmedeDlg& window) {
  const auto editScanList = [&window] {
    CScanConfigDlg dialog(window.prompter(), &window);
    // The dialog is built anew on each call, and only QDialog::Accepted counts as true.
    const int result = dialogRunner() ? dialogRunner()(dialog) : dialog.exec();
    return result == QDialog::Accepted;
  };
  desktop::qevRunScanCommand(window.prompter(), editScanList);
}
