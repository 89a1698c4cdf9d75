/*
 * Decodes one UTF-8 sequence at a given offset and returns its length, or 0 for any malformed
 * bytes. The validator walks the text sequence by sequence and fails at the first 0.
 */
#include "common/text/utf8.h"

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t qevDecodeUtf8(std::string_view text, std::size_t at, char32_t& codePoint) {
  if (at >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  // The high bits of the lead byte give the length, and its low bits start the code point. For
  // example, 0xE4 gives length 3 and a starting value of 4.
  if ((lead & 0xE0) == 0xC0) { length = 2; codePoint = lead & 0x1F; minimum = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { length = 3; codePoint = lead & 0x0F; minimum = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { length = 4; codePoint = lead & 0x07; minimum = 0x10000; }
  else return 0;
  // A sequence cut off at the end of the text is rejected before any of its bytes are read.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (!isContinuation(next)) return 0;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // The minimum rejects overlong forms. For example, C0 80 decodes to 0, which is below 0x80.
  if (codePoint < minimum || codePoint > 0x10FFFF) return 0;
  // UTF-16 surrogate values are not valid code points on their own.
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
  return length;
}

bool qevIsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t codePoint = 0;
    const std::size_t length = qevDecodeUtf8(text, at, codePoint);
    if (length == 0) return false;
    at += length;
  }
  return true;
}
