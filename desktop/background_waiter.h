#pragma once
#include <functional>

#include "common/threads/worker_loop.h"
#include "desktop/window_calls.h"
#include "desktop/worker_thread.h"

// The one background wait of a main window (a companion program that must end first), for any
// toolkit: work runs on a thread of its own; its end comes back to the window's thread, where the
// wait ends (ended: the window takes its notice down) and then runs unless work answered false.
// When the window closes first, work's loop asks it to stop and nothing comes back.
namespace desktop {

class BackgroundWaiter {
 public:
  bool waiting() const { return waiting_; }
  // Starts a wait; false, and nothing runs, while one is under way or the window is closing.
  bool start(std::function<bool(const WorkerLoop&)> work, std::function<void()> then, std::function<void()> ended,
             const WindowCalls& calls);
  // When the window closes, after its calls are refused: asks work to stop and joins its thread.
  void stopAndJoin() { thread_.stopAndJoin(); }

 private:
  WorkerThread thread_;
  bool waiting_ = false;
};

}  // namespace desktop
