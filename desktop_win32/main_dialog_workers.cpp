/*
 * Builds the main window's two workers: the scan watcher runs with its context only, while the
 * cleaning worker also gets the window.
 */
#include "desktop_win32/main_dialog_workers.h"

#include "desktop/cleaning_worker_hooks.h"
#include "maintenance/scan/scan_watcher.h"

CSorrelmedeDlg::Workers qevMainDialogWorkers() {
  return {[](CSorrelmedeDlg&, const desktop::WorkerContext& context) { qevRunScanWatcher(context); },
          [](CSorrelmedeDlg& window, const desktop::WorkerContext& context) {
            desktop::qevRunWindowCleaningWorker(window, context);
          }};
}
