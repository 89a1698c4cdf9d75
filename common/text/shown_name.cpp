#include "common/text/shown_name.h"

#include "common/text/utf8.h"

namespace {

// Length of the printable character at text[at], or 0 for a control character or a byte that
// is not valid UTF-8.
std::size_t printableAt(const std::string& text, std::size_t at) {
  char32_t code = 0;
  const std::size_t length = qevDecodeUtf8(text, at, code);
  if (length == 0 || code < 0x20 || (code >= 0x7F && code <= 0x9F)) return 0;
  return length;
}

bool needsQuoting(const std::string& text) {
  if (text.empty()) return false;
  const char last = text.back();
  if (last == ' ' || last == '.') return true;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = printableAt(text, at);
    if (length == 0) return true;
    const char c = text[at];
    if (c == '\'' || c == '"' || c == '\\') return true;
    at += length;
  }
  return false;
}

// Quoted in double quotes: every character printable and none that double quotes treat
// specially. Used for names whose only odd character is an apostrophe.
bool fitsDoubleQuotes(const std::string& text) {
  if (text.find('\'') == std::string::npos) return false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = printableAt(text, at);
    if (length == 0) return false;
    const char c = text[at];
    if (c == '"' || c == '$' || c == '`' || c == '\\' || c == '!') return false;
    at += length;
  }
  return true;
}

std::string escapedByte(unsigned char byte) {
  switch (byte) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: break;
  }
  const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                        static_cast<char>('0' + (byte & 7)), 0};
  return octal;
}

}  // namespace

std::string qevShownName(const std::string& text) {
  if (!needsQuoting(text)) return text;
  if (fitsDoubleQuotes(text)) return "\"" + text + "\"";
  enum class Segment { None, Quoted, Escaped };
  Segment open = Segment::None;
  std::string shown;
  const auto enter = [&](Segment segment) {
    if (open == segment) return;
    if (open != Segment::None) shown += '\'';
    shown += segment == Segment::Escaped ? "$'" : "'";
    open = segment;
  };
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = printableAt(text, at);
    if (length == 0) {
      // A control character is one byte; a byte that is not UTF-8 is shown alone too, and so is
      // each byte of a C1 character.
      char32_t code = 0;
      length = qevDecodeUtf8(text, at, code);
      if (length == 0) length = 1;
      enter(Segment::Escaped);
      for (std::size_t i = 0; i < length; ++i) shown += escapedByte(static_cast<unsigned char>(text[at + i]));
    } else if (text[at] == '\'') {
      if (open != Segment::None) shown += '\'';
      open = Segment::None;
      shown += "\\'";
    } else {
      enter(Segment::Quoted);
      shown.append(text, at, length);
    }
    at += length;
  }
  if (open != Segment::None) shown += '\'';
  return shown;
}
