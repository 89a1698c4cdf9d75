#pragma once
#include <string>

// Operator texts are UTF-8 inside the program; Win32 controls take UTF-16 (wchar_t). Lossless
// both ways, like every other conversion of the program (a byte that is not UTF-8 survives).
std::wstring qevToWindowText(const std::string& text);
std::string qevFromWindowText(const std::wstring& text);
