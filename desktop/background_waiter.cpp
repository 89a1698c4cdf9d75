/*
 * Starts the single background wait on its own worker thread and posts its end back to the
 * window's thread.
 */
#include "desktop/background_waiter.h"

namespace desktop {

bool BackgroundWaiter::start(std::function<bool(const WorkerLoop&)> work, std::function<void()> then,
                             std::function<void()> ended, const WindowCalls& calls) {
  if (waiting_ || calls.closing()) return false;
  waiting_ = true;
  thread_.start(
      [this, work = std::move(work), then = std::move(then), ended = std::move(ended)](const WorkerContext& context) {
        const bool goOn = work(context);
        // Posted rather than called, so waiting_, ended and then change only on the window's
        // thread.
        context.calls().post([this, goOn, then, ended] {
          thread_.stopAndJoin();  // its work is done: the thread is only returning
          waiting_ = false;
          // ended runs before then, so the notice is already down when the follow-up acts.
          if (ended) ended();
          if (goOn && then) then();
        });
      },
      calls);
  return true;
}

}  // namespace desktop
