#pragma once
#include <cstddef>
#include <string_view>

// Length of the valid UTF-8 sequence at text[at] and its code point, or 0 when the bytes there
// are not valid UTF-8 (a stray continuation byte, a cut sequence, overlong forms, encoded
// surrogates and values past U+10FFFF). The one decoder of the programs.
std::size_t qevDecodeUtf8(std::string_view text, std::size_t at, char32_t& codePoint);

// True when every byte of text belongs to a valid UTF-8 sequence.
bool qevIsUtf8(std::string_view text);
