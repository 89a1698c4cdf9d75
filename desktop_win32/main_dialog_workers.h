#pragma once
#include "desktop_win32/main_dialog.h"

// The two workers of the main window: the scan watcher and the cleaning worker, whose pass
// reaches the window (progress, messages, reloads) only through calls posted to it.
CSorrelmedeDlg::Workers qevMainDialogWorkers();
