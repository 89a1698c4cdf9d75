/*
 * Runs the shared cleaning worker, with this main window supplying progress and prompts.
 */
#include "console/window_workers.h"

#include "console/sorrelmede_dlg.h"
#include "desktop/cleaning_worker_hooks.h"

void qevRunCleaningWorker(CSorrelmedeDlg& window, const desktop::WorkerContext& context) {
  desktop::qevRunWindowCleaningWorker(window, context);
}
