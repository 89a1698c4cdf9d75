#include "console/qt_window_calls.h"

#include <QMetaObject>
#include <mutex>

// What a wake reaches: the window and its calls, both forgotten on close. The lock keeps a
// wake from another thread off a window that is being closed.
struct QtWindowCalls::Target {
  std::mutex mutex;
  QObject* window = nullptr;
  desktop::WindowThreadCalls* calls = nullptr;
};

QtWindowCalls::QtWindowCalls(QObject* window) : target_(std::make_shared<Target>()) {
  std::shared_ptr<Target> target = target_;
  calls_ = std::make_unique<desktop::WindowThreadCalls>([target] {
    std::lock_guard lock(target->mutex);
    if (target->window == nullptr) return false;
    return QMetaObject::invokeMethod(
        target->window,
        [target] {
          desktop::WindowThreadCalls* calls = nullptr;
          {
            std::lock_guard inner(target->mutex);
            calls = target->calls;
          }
          // On the window's thread, where close() runs too: calls stays valid while it runs.
          if (calls != nullptr) calls->runQueued();
        },
        Qt::QueuedConnection);
  });
  std::lock_guard lock(target_->mutex);
  target_->window = window;
  target_->calls = calls_.get();
}

QtWindowCalls::~QtWindowCalls() { close(); }

void QtWindowCalls::close() {
  calls_->close();
  std::lock_guard lock(target_->mutex);
  target_->window = nullptr;
  target_->calls = nullptr;
}
