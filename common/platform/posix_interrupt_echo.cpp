/*
 * Restores a terminal's saved mode when SIGINT or SIGTERM arrives, then lets the signal take its
 * default effect. The constructor saves the mode and installs the handler only for a terminal, and
 * the destructor puts the previous handlers back.
 */
#include "common/platform/interrupt_echo.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

namespace sorrel::platform {

namespace {

// Read by the signal handler: only plain data, set before the handlers are installed.
int savedStream = -1;
termios savedMode{};
struct sigaction previousInterrupt{};
struct sigaction previousTerminate{};

extern "C" void restoreModeAndEnd(int signalNumber) {
  // tcsetattr, sigaction and raise are async-signal-safe.
  tcsetattr(savedStream, TCSANOW, &savedMode);
  struct sigaction fallback{};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signalNumber, &fallback, nullptr);
  // The disposition is reset to the default before the raise. The signal stays blocked while the
  // handler runs, so the raised signal is delivered on return and ends the program as it would
  // have done without the handler.
  raise(signalNumber);
}

}  // namespace

TerminalModeOnInterrupt::TerminalModeOnInterrupt(int stream) {
  if (isatty(stream) != 1 || tcgetattr(stream, &savedMode) != 0) return;
  savedStream = stream;
  struct sigaction handler{};
  handler.sa_handler = restoreModeAndEnd;
  sigemptyset(&handler.sa_mask);
  sigaction(SIGINT, &handler, &previousInterrupt);
  sigaction(SIGTERM, &handler, &previousTerminate);
  armed_ = true;
}

TerminalModeOnInterrupt::~TerminalModeOnInterrupt() {
  if (!armed_) return;
  sigaction(SIGINT, &previousInterrupt, nullptr);
  sigaction(SIGTERM, &previousTerminate, nullptr);
  savedStream = -1;
}

}  // namespace sorrel::platform
