#include "common/text/text_codec.h"

#include "common/text/utf8.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // lone surrogate U+DC00 + byte for a non-UTF-8 byte

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

int qevWideToAnsi(const std::u16string& wide, std::string& ansi) {
  ansi.clear();
  if (wide.empty() || wide.size() > kMaxConvertUnits) return 2;
  ansi.reserve(wide.size() * 3);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char16_t unit = wide[i];
    if (isHighSurrogate(unit) && i + 1 < wide.size() && isLowSurrogate(wide[i + 1])) {
      const char32_t codePoint = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      appendUtf8(ansi, codePoint);
      ++i;
    } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
      ansi += static_cast<char>(unit - kEscapeBase);  // an escaped non-UTF-8 byte
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      ansi.clear();  // a lone surrogate that stands for no byte has no ANSI form
      return 0;
    } else {
      appendUtf8(ansi, unit);
    }
  }
  return 1;
}

int qevAnsiToWide(const std::string& ansi, std::u16string& wide) {
  wide.clear();
  if (ansi.empty() || ansi.size() > kMaxConvertUnits) return 2;
  wide.reserve(ansi.size());
  for (std::size_t at = 0; at < ansi.size();) {
    char32_t codePoint = 0;
    const std::size_t length = qevDecodeUtf8(ansi, at, codePoint);
    if (length == 0) {
      wide += static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(ansi[at]));
      ++at;
      continue;
    }
    if (codePoint >= 0x10000) {
      codePoint -= 0x10000;
      wide += static_cast<char16_t>(0xD800 + (codePoint >> 10));
      wide += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    } else {
      wide += static_cast<char16_t>(codePoint);
    }
    at += length;
  }
  if (wide.size() > kMaxConvertUnits) {
    wide.clear();
    return 0;
  }
  return 1;
}

std::string qevUtf16LeBytes(const std::u16string& wide) {
  std::string bytes;
  bytes.reserve(wide.size() * 2);
  for (const char16_t unit : wide) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::u16string qevFromUtf16LeBytes(const unsigned char* bytes, std::size_t count) {
  std::u16string wide;
  wide.reserve(count / 2);
  for (std::size_t i = 0; i + 1 < count; i += 2) {
    wide += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
  }
  return wide;
}
