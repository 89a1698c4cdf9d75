#pragma once
#include "desktop/worker_thread.h"

class CSorrelmedeDlg;

// The cleaning worker of the main window: serves cleaning requests with hooks that drive the
// window's progress bar, show messages on the window's thread and reload its record list.
void qevRunCleaningWorker(CSorrelmedeDlg& window, const desktop::WorkerContext& context);
