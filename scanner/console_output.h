#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

// The scanner's console: texts are written as they are (each carries its own "\r\n"). They are
// gathered in a buffer that a writer thread sends out every kMaxDelay, and that goes out at once
// when it is full and on flush(), so a slow terminal never holds up the walk with a write per
// line, and the operator still sees the progress as it happens.
class ConsoleOutput {
 public:
  static constexpr std::size_t kBufferBytes = 64 * 1024;
  static constexpr std::chrono::milliseconds kMaxDelay{100};

  explicit ConsoleOutput(std::FILE* stream);
  // Writes out what is left.
  ~ConsoleOutput();
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

  void print(std::string_view text) { print({text}); }
  // The pieces of one text, written one after the other.
  void print(std::initializer_list<std::string_view> pieces);
  // Writes out everything printed so far.
  void flush();

 private:
  void writeEveryMaxDelay();

  std::FILE* stream_;
  // Guards buffer_ and stopping_; held only to append or to take the buffer, never while writing.
  std::mutex bufferLock_;
  std::string buffer_;
  bool stopping_ = false;
  std::condition_variable wake_;
  // Keeps the texts of two writes from interleaving.
  std::mutex writeLock_;
  std::string outgoing_;
  std::thread writer_;
};
