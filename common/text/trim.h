#pragma once
#include <string>
#include <string_view>

// The white space trimmed from operator fields, protocol lines and settings lines: blank, TAB,
// CR, LF, vertical tab and form feed (what isspace answers in the C locale, whatever the locale).
inline constexpr const char* kWhiteSpace = " \t\r\n\v\f";

bool qevIsWhiteSpace(char c);

// The text without white space at either end ("" when it holds nothing else).
std::string qevTrimWhiteSpace(const std::string& text);
std::string_view qevTrimWhiteSpace(std::string_view text);
