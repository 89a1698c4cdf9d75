/*
 * Moves closures from worker threads onto the window thread through one shared Core. post appends
 * work and wakes. call appends a wrapper and blocks until the wrapper has finished, or until
 * closing releases it before the work started. runQueued drains the queue on the window thread.
 * close sets closing, drops queued work and wakes waiters. The mutex guards the queue, the closing
 * flag and each PendingCall's flags. wake is called with no lock held.
 */
#include "desktop/window_calls.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace desktop {

struct WindowCalls::Core {
  std::thread::id thread;
  std::function<bool()> wake;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> queue;
  bool closing = false;
};

namespace {

// The state of one waited-for call, shared by the worker and the queued work.
struct PendingCall {
  // started lets closing release a waiter only while its work has not begun. abandoned makes a
  // wrapper still in the queue skip work whose caller has stopped waiting.
  bool started = false;
  bool finished = false;
  bool abandoned = false;
};

}  // namespace

bool WindowCalls::closing() const {
  // A default-made handle has no Core and counts as closing.
  if (!core_) return true;
  std::lock_guard lock(core_->mutex);
  return core_->closing;
}

bool WindowCalls::onWindowThread() const { return core_ && std::this_thread::get_id() == core_->thread; }

bool WindowCalls::post(std::function<void()> work) const {
  if (!core_ || !work) return false;
  {
    std::lock_guard lock(core_->mutex);
    if (core_->closing) return false;
    core_->queue.push_back(std::move(work));
  }
  return core_->wake();
}

bool WindowCalls::call(const std::function<void()>& work) const {
  if (!core_ || !work) return false;
  if (onWindowThread()) {
    if (closing()) return false;
    work();
    return true;
  }
  auto pending = std::make_shared<PendingCall>();
  // The wrapper captures its own shares of the Core and the PendingCall, so both outlive this
  // frame if the wrapper runs after call returned.
  std::shared_ptr<Core> core = core_;
  {
    std::lock_guard lock(core->mutex);
    if (core->closing) return false;
    // work is only run while the caller still waits for it, so references it holds stay valid.
    core->queue.push_back([core, pending, &work] {
      {
        std::lock_guard inner(core->mutex);
        if (pending->abandoned || core->closing) return;
        pending->started = true;
      }
      work();
      std::lock_guard inner(core->mutex);
      pending->finished = true;
      core->changed.notify_all();
    });
  }
  if (!core->wake()) {
    std::lock_guard lock(core->mutex);
    // wake failed but the wrapper stays queued. abandoned makes it return without touching work,
    // which refers into this returned frame.
    pending->abandoned = true;
    return false;
  }
  std::unique_lock lock(core->mutex);
  // Once the work has started, close cannot release this wait; only the wrapper's finished flag
  // ends it.
  core->changed.wait(lock, [&] { return pending->finished || (core->closing && !pending->started); });
  if (!pending->finished) pending->abandoned = true;
  return pending->finished;
}

WindowThreadCalls::WindowThreadCalls(std::function<bool()> wake) : core_(std::make_shared<WindowCalls::Core>()) {
  core_->thread = std::this_thread::get_id();
  core_->wake = std::move(wake);
}

WindowThreadCalls::~WindowThreadCalls() { close(); }

void WindowThreadCalls::runQueued() {
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard lock(core_->mutex);
      if (core_->closing || core_->queue.empty()) return;
      work = std::move(core_->queue.front());
      core_->queue.pop_front();
    }
    work();  // may open a modal box whose loop runs further queued work: each item runs once
  }
}

void WindowThreadCalls::close() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(core_->mutex);
    core_->closing = true;
    dropped.swap(core_->queue);
    core_->changed.notify_all();
  }
}

}  // namespace desktop
