/*
 * Builds cleaning-pass hooks that route a worker's progress and messages to the main window's
 * thread, then serves cleaning requests with those hooks.
 */
#include "desktop/cleaning_worker_hooks.h"

#include "common/messages/prompter.h"
#include "maintenance/cleaning/cleaning_state.h"
#include "maintenance/cleaning/cleaning_worker.h"
#include "maintenance/records/record_query.h"

namespace desktop {

CleaningPassHooks qevWindowCleaningHooks(const WorkerContext& context, const CleaningWindow& window) {
  const WindowCalls calls = context.calls();
  CleaningPassHooks hooks;
  hooks.setProgressRange = [window, calls](int maximum) {
    // post does not wait, so window and maximum are captured by value.
    calls.post([window, maximum] { window.setProgressRange(maximum); });
  };
  hooks.setProgressPosition = [window, calls](int position) {
    calls.post([window, position] { window.setProgressPosition(position); });
  };
  // context is captured by reference, so these hooks must not outlive it. The pass stops once a
  // stop is requested or the cleaning-active flag is not 1.
  hooks.isActive = [&context] { return !context.stopRequested() && qevCleaningActive().get() == 1; };
  hooks.show = [window, calls](const std::string& text, MessageIcon icon) {
    // call waits for the window's thread, which is what lets window and text be captured by
    // reference.
    calls.call([&window, &text, icon] {
      Prompter& prompter = window.prompter();
      // The notice that the pass began is closed first, so the message takes its place.
      prompter.closeNotice();
      prompter.inform(text, icon);
    });
  };
  hooks.reloadRecords = [] { qevReloadAllRecords(); };
  return hooks;
}

void qevServeWindowCleaningRequests(const WorkerContext& context, const CleaningWindow& window) {
  qevServeCleaningRequests(context, qevWindowCleaningHooks(context, window));
}

}  // namespace desktop
