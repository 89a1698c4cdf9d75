#pragma once
#include "console/sorrelmede_dlg.h"

// What other modules add to the main window: the bodies of the scan watcher and the cleaning
// worker, and the command table.
CSorrelmedeDlg::Workers qevMainWindowWorkers();

// The main window's command table, assembled once from the {id, handler} pairs of every part
// that owns commands (kDesktopCommands names the owner of each id): the window's own, scan and
// cleaning (1066, 1048, 1065, 1050), the settings (1053, 1081), the server list (1001), restore
// (32790), the log download (1016, 1002, 1015, 1035, 1017) and the monitor-log view, whose rule
// over the record list's commands is applied to the whole table.
WindowCommands qevMainWindowCommands(CSorrelmedeDlg& window);
// Installs that table.
void qevInstallModuleCommands(CSorrelmedeDlg& window);
