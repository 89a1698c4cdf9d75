#include "scanner/console_output.h"

#include "common/platform/console.h"

ConsoleOutput::ConsoleOutput(std::FILE* stream) : stream_(stream) {
  if (stream_ == nullptr) return;
  buffer_.reserve(kBufferBytes);
  writer_ = std::thread([this] { writeEveryMaxDelay(); });
}

ConsoleOutput::~ConsoleOutput() {
  if (writer_.joinable()) {
    {
      std::lock_guard guard(bufferLock_);
      stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
  }
  flush();
}

void ConsoleOutput::print(std::initializer_list<std::string_view> pieces) {
  if (stream_ == nullptr) return;
  bool full = false;
  {
    std::lock_guard guard(bufferLock_);
    for (const std::string_view piece : pieces) buffer_.append(piece);
    full = buffer_.size() >= kBufferBytes;
  }
  // A terminal that takes no more holds up the walk only once the buffer is full.
  if (full) flush();
}

void ConsoleOutput::flush() {
  if (stream_ == nullptr) return;
  std::lock_guard writing(writeLock_);
  {
    std::lock_guard guard(bufferLock_);
    outgoing_.swap(buffer_);
  }
  // On Windows the system console takes the text as UTF-16, whatever its code page.
  if (!outgoing_.empty()) sorrel::platform::writeText(stream_, outgoing_);
  outgoing_.clear();
  std::fflush(stream_);
}

void ConsoleOutput::writeEveryMaxDelay() {
  std::unique_lock guard(bufferLock_);
  while (!stopping_) {
    wake_.wait_for(guard, kMaxDelay, [this] { return stopping_; });
    if (stopping_ || buffer_.empty()) continue;
    guard.unlock();
    flush();
    guard.lock();
  }
}
