#pragma once
#include <functional>

#include "desktop/background_waiter.h"
#include "desktop/window_calls.h"
#include "desktop/worker_thread.h"

class Prompter;
class RecordListHost;

// The threads that live as long as a main window, for any toolkit: the scan watcher, the cleaning
// worker and the one background wait, started and joined in the same order by both forms.
namespace desktop {

class WindowThreads {
 public:
  // Once the window can take calls: operator messages go to its prompter, it becomes the record
  // list's host and loads every record, then the workers start (an empty body starts none).
  void start(RecordListHost& window, Prompter& prompter, const WindowCalls& calls, const WorkerBody& scanWatcher,
             const WorkerBody& cleaningWorker);
  // When the window closes, after its calls are refused: joins the wait and the workers, and the
  // window stops being the record list's host.
  void stopAndJoin(const RecordListHost& window);

  BackgroundWaiter& waiter() { return waiter_; }
  const BackgroundWaiter& waiter() const { return waiter_; }

 private:
  WorkerThread scanWatcher_;
  WorkerThread cleaningWorker_;
  BackgroundWaiter waiter_;
};

// A worker body for a window's own worker function (empty when there is none).
template <typename Window>
WorkerBody qevWindowWorkerBody(Window& window,
                               const std::function<void(Window& window, const WorkerContext& context)>& worker) {
  if (!worker) return {};
  return [&window, worker](const WorkerContext& context) { worker(window, context); };
}

}  // namespace desktop
