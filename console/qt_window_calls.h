#pragma once
#include <QObject>
#include <memory>

#include "desktop/window_calls.h"

// The calls queued onto a Qt window's thread: queued work runs there from a queued slot call on
// the window. The window owns one instance and closes it before it is destroyed; a wake that
// comes later (a worker that queued work just then) finds no window and does nothing.
class QtWindowCalls {
 public:
  explicit QtWindowCalls(QObject* window);
  ~QtWindowCalls();
  QtWindowCalls(const QtWindowCalls&) = delete;
  QtWindowCalls& operator=(const QtWindowCalls&) = delete;

  desktop::WindowCalls handle() const { return calls_->handle(); }
  // Refuses further calls, drops queued work, releases every worker waiting for one and forgets
  // the window. Idempotent.
  void close();

 private:
  struct Target;
  std::shared_ptr<Target> target_;
  std::unique_ptr<desktop::WindowThreadCalls> calls_;
};
