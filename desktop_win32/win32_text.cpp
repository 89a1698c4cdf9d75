/*
 * Converts between the program's narrow operator text and the wide text of Win32 controls through
 * the codec's UTF-16 routines.
 */
#include "desktop_win32/win32_text.h"

#include "common/text/text_codec.h"

std::wstring qevToWindowText(const std::string& text) {
  std::u16string wide;
  qevAnsiToWide(text, wide);
  return std::wstring(wide.begin(), wide.end());
}

std::string qevFromWindowText(const std::wstring& text) {
  std::string ansi;
  qevWideToAnsi(std::u16string(text.begin(), text.end()), ansi);
  return ansi;
}
