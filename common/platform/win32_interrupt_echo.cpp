#include "common/platform/interrupt_echo.h"

#include <windows.h>

namespace sorrel::platform {

namespace {

// Read by the control handler, which runs on a thread of its own.
HANDLE savedConsole = INVALID_HANDLE_VALUE;
DWORD savedMode = 0;

BOOL WINAPI restoreModeOnControl(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    SetConsoleMode(savedConsole, savedMode);
  }
  return FALSE;  // the default handling then ends the process, as without this handler
}

HANDLE consoleOf(int stream) {
  const DWORD which = stream == 0 ? STD_INPUT_HANDLE : stream == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
  return GetStdHandle(which);
}

}  // namespace

TerminalModeOnInterrupt::TerminalModeOnInterrupt(int stream) {
  const HANDLE console = consoleOf(stream);
  DWORD mode = 0;
  if (console == INVALID_HANDLE_VALUE || console == nullptr || !GetConsoleMode(console, &mode)) return;
  savedConsole = console;
  savedMode = mode;
  armed_ = SetConsoleCtrlHandler(restoreModeOnControl, TRUE) != 0;
}

TerminalModeOnInterrupt::~TerminalModeOnInterrupt() {
  if (!armed_) return;
  SetConsoleCtrlHandler(restoreModeOnControl, FALSE);
  savedConsole = INVALID_HANDLE_VALUE;
}

}  // namespace sorrel::platform
