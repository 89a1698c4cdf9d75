#pragma once
#include <functional>
#include <memory>
#include <thread>

// Calls queued onto the window's thread from worker threads, for any toolkit: the toolkit gives
// a wake function that makes its window thread call runQueued() soon (a posted message, a
// queued slot). The window owns one WindowThreadCalls; the workers hold a WindowCalls handle
// (cheap to copy) and never touch a control themselves. Once the window closes, every call is
// refused and a worker waiting for one is released, so the window can join its workers without
// a deadlock.
namespace desktop {

class WindowCalls {
 public:
  WindowCalls() = default;

  // Queues work onto the window's thread and returns at once; false when the window is closing.
  bool post(std::function<void()> work) const;
  // Queues work and waits until the window's thread has run it (runs it at once when called on
  // that thread); false when the window closed before the work could start.
  bool call(const std::function<void()>& work) const;
  bool closing() const;
  bool onWindowThread() const;

 private:
  friend class WindowThreadCalls;
  struct Core;
  explicit WindowCalls(std::shared_ptr<Core> core) : core_(std::move(core)) {}
  std::shared_ptr<Core> core_;
};

class WindowThreadCalls {
 public:
  // Made on the window's thread. wake is called (from any thread, with no lock held) after work
  // was queued; false from it means the window cannot be woken (it is gone).
  explicit WindowThreadCalls(std::function<bool()> wake);
  ~WindowThreadCalls();
  WindowThreadCalls(const WindowThreadCalls&) = delete;
  WindowThreadCalls& operator=(const WindowThreadCalls&) = delete;

  WindowCalls handle() const { return WindowCalls(core_); }
  // Runs the work queued so far, in order; on the window's thread only.
  void runQueued();
  // Refuses further calls, drops queued work and releases every worker waiting for one.
  // Idempotent.
  void close();

 private:
  std::shared_ptr<WindowCalls::Core> core_;
};

}  // namespace desktop
