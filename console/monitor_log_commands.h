#pragma once
#include <functional>

#include "console/window_commands.h"

class CSorrelmedeDlg;
class ConfirmTextsDlg;

// The monitor-log view's commands (the view is made on the first call):
// - 1003 brings the view into the record list's place (or reloads it when it is there);
// - the log query (1045, 1033, the drop-down lists) and the display filters 1075, 1076, 1072,
//   the whitelist 1061 and the report 1087 bring the view into place first and work on it.
WindowCommands qevMonitorLogCommands(CSorrelmedeDlg& window);

// The view's rule over an assembled command table (qevApplyMonitorLogRule): the record list's
// own commands bring the record list back first; check all and uncheck all work on the list in
// place.
WindowCommands qevKeepMonitorLogPlace(CSorrelmedeDlg& window, WindowCommands commands);

// The window's own commands and the view's, under the view's rule (tests of the view alone).
void qevInstallMonitorLogCommands(CSorrelmedeDlg& window);

// Tests answer the confirmation dialogs (CUserExFileDlg, CReportFileDlg) instead of exec();
// the runner answers QDialog::Accepted or Rejected. Empty: exec().
using ConfirmDialogRunner = std::function<int(ConfirmTextsDlg& dialog)>;
void qevSetConfirmDialogRunnerForTesting(ConfirmDialogRunner runner);

class MonitorLogView;
// The window's monitor-log view (nullptr before the commands are installed).
MonitorLogView* qevMonitorLogView(CSorrelmedeDlg& window);
