#include "common/platform/console.h"

#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <mutex>

#include "common/platform/win32_paths.h"

namespace sorrel::platform {

namespace {

HANDLE standardHandle(int stream) {
  switch (stream) {
    case 0: return GetStdHandle(STD_INPUT_HANDLE);
    case 1: return GetStdHandle(STD_OUTPUT_HANDLE);
    case 2: return GetStdHandle(STD_ERROR_HANDLE);
    default: return INVALID_HANDLE_VALUE;
  }
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

void waitForOneKey() {
  if (isConsole(standardHandle(0))) {
    _getwch();  // one key, no echo
    return;
  }
  // Not a console: one byte, the end of input or an error ends the wait.
  char byte = 0;
  DWORD got = 0;
  ReadFile(standardHandle(0), &byte, 1, &got, nullptr);
}

bool isTerminal(int stream) { return isConsole(standardHandle(stream)); }

int terminalColumns(int stream) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(standardHandle(stream), &info)) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

bool setTerminalEcho(int stream, bool echo) {
  const HANDLE handle = standardHandle(stream);
  DWORD mode = 0;
  if (!isConsole(handle) || !GetConsoleMode(handle, &mode)) return false;
  mode = echo ? (mode | ENABLE_ECHO_INPUT) : (mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
  return SetConsoleMode(handle, mode) != 0;
}

bool writeText(std::FILE* stream, std::string_view text) {
  const int number = stream == stdout ? 1 : stream == stderr ? 2 : -1;
  const HANDLE console = number > 0 ? standardHandle(number) : INVALID_HANDLE_VALUE;
  if (!isConsole(console)) {
    // The bytes as they are: a stream in text mode would turn every "\n" into "\r\n", and the
    // "\r\n" of the console texts into "\r\r\n".
    static std::once_flag binary[3];
    if (number > 0) {
      std::call_once(binary[number], [stream] {
        std::fflush(stream);
        _setmode(_fileno(stream), _O_BINARY);
      });
    }
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  }
  std::fflush(stream);
  std::wstring wide = win32::widen(text);
  if (wide.empty() && !text.empty()) return false;
  // The console moves to the start of the next line on "\n"; "\r\n" in the text is kept as it is.
  const wchar_t* at = wide.data();
  std::size_t left = wide.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD piece = static_cast<DWORD>(left < 8192 ? left : 8192);
    if (!WriteConsoleW(console, at, piece, &written, nullptr) || written == 0) return false;
    at += written;
    left -= written;
  }
  return true;
}

std::uint32_t tickCountMilliseconds() { return GetTickCount(); }

}  // namespace sorrel::platform
