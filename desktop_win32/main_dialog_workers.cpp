#include "desktop_win32/main_dialog_workers.h"

#include "common/messages/prompter.h"
#include "maintenance/cleaning/cleaning_state.h"
#include "maintenance/cleaning/cleaning_worker.h"
#include "maintenance/records/record_query.h"
#include "maintenance/scan/scan_watcher.h"

namespace {

// Progress goes to the window without waiting; messages wait for the operator's answer.
CleaningPassHooks windowHooks(CSorrelmedeDlg* window, const desktop::WorkerContext& context) {
  const desktop::WindowCalls calls = context.calls();
  CleaningPassHooks hooks;
  hooks.setProgressRange = [window, calls](int maximum) {
    calls.post([window, maximum] { window->setProgressRange(maximum); });
  };
  hooks.setProgressPosition = [window, calls](int position) {
    calls.post([window, position] { window->setProgressPosition(position); });
  };
  hooks.isActive = [&context] { return !context.stopRequested() && qevCleaningActive().get() == 1; };
  hooks.show = [window, calls](const std::string& text, MessageIcon icon) {
    calls.call([window, &text, icon] { window->prompter().inform(text, icon); });
  };
  hooks.reloadRecords = [] { qevReloadAllRecords(); };
  return hooks;
}

}  // namespace

CSorrelmedeDlg::Workers qevMainDialogWorkers() {
  return {[](CSorrelmedeDlg&, const desktop::WorkerContext& context) { qevRunScanWatcher(context); },
          [](CSorrelmedeDlg& window, const desktop::WorkerContext& context) {
            qevServeCleaningRequests(context, windowHooks(&window, context));
          }};
}
