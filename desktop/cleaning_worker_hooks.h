#pragma once
#include <functional>

#include "desktop/worker_thread.h"
#include "maintenance/cleaning/cleaning_pass.h"

class Prompter;

// The cleaning worker of the main window, for any toolkit.
namespace desktop {

// What a cleaning pass shows in the window; each is called on the window's thread only.
struct CleaningWindow {
  std::function<void(int maximum)> setProgressRange;
  std::function<void(int position)> setProgressPosition;
  std::function<Prompter&()> prompter;
};

// The hooks of the worker's passes: progress goes to the window without waiting; a message of a
// pass (its summary above all) waits for the operator's answer and takes the place of the notice
// that the pass began; the record list reloads through its host. A pass ends before its next
// entry once the window closes or the cleaning-active flag drops.
CleaningPassHooks qevWindowCleaningHooks(const WorkerContext& context, const CleaningWindow& window);

// Serves cleaning requests with those hooks until the window closes.
void qevServeWindowCleaningRequests(const WorkerContext& context, const CleaningWindow& window);

// The same for a window that gives setProgressRange(int), setProgressPosition(int) and
// prompter(); the window outlives the worker.
template <typename Window>
void qevRunWindowCleaningWorker(Window& window, const WorkerContext& context) {
  qevServeWindowCleaningRequests(context, {[&window](int maximum) { window.setProgressRange(maximum); },
                                           [&window](int position) { window.setProgressPosition(position); },
                                           [&window]() -> Prompter& { return window.prompter(); }});
}

}  // namespace desktop
