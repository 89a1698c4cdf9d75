#include "scanner/console_output.h"

#include "common/platform/console.h"

void ConsoleOutput::print(std::string_view text) {
  if (stream_ == nullptr || text.empty()) return;
  sorrel::platform::writeText(stream_, text);
}

void ConsoleOutput::flush() {
  if (stream_ != nullptr) std::fflush(stream_);
}
