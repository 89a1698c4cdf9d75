#pragma once
#include <functional>
#include <stop_token>
#include <thread>

#include "common/threads/worker_loop.h"
#include "desktop/window_calls.h"

// A thread of the main window that lives until the window closes, for any toolkit.
namespace desktop {

// What a worker gets: its loop, which stops when the window closes, and the window, reached only
// through calls queued onto its thread.
class WorkerContext : public WorkerLoop {
 public:
  WorkerContext(WindowCalls calls, std::stop_token stop) : WorkerLoop(std::move(stop)), calls_(std::move(calls)) {}
  const WindowCalls& calls() const { return calls_; }

 private:
  WindowCalls calls_;
};

using WorkerBody = std::function<void(const WorkerContext&)>;

// start() hands the thread its parameter block and returns only once the thread has copied it and
// signalled the start event; stopAndJoin() asks the body to end (its sleeps wake) and waits.
class WorkerThread {
 public:
  WorkerThread() = default;
  ~WorkerThread() { stopAndJoin(); }
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  void start(const WorkerBody& body, const WindowCalls& calls);
  void stopAndJoin();
  bool running() const { return thread_.joinable(); }

 private:
  std::jthread thread_;
};

}  // namespace desktop
