/*
 * Builds JSON text by hand. qevJsonString quotes and escapes text, qevJsonBytesUnlessUtf8 gives
 * Base64 for text that is not UTF-8, and qevJsonObject and qevJsonArray join values that are
 * already encoded.
 */
#include "cli/json_text.h"

#include <cstdio>

#include "common/text/base64.h"
#include "common/text/utf8.h"

namespace {

std::string hexEscape(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "\\u%04x", value);
  return text;
}

}  // namespace

std::string qevJsonString(const std::string& text) {
  std::string json = "\"";
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char byte = bytes[at];
    if (byte >= 0x80) {
      char32_t code = 0;
      const std::size_t length = qevDecodeUtf8(text, at, code);
      if (length == 0) {
        json += hexEscape(0xDC00 + byte);
        ++at;
      } else {
        json.append(text, at, length);
        at += length;
      }
      continue;
    }
    switch (byte) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\n': json += "\\n"; break;
      case '\r': json += "\\r"; break;
      case '\t': json += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          json += hexEscape(byte);
        } else {
          json += static_cast<char>(byte);
        }
    }
    ++at;
  }
  return json + "\"";
}

std::string qevJsonBytesUnlessUtf8(const std::string& text) {
  if (qevIsUtf8(text)) return "null";
  // Base64 needs 4 characters per started group of 3 bytes, so 5 bytes need 8. The extra byte
  // leaves room for the terminator that the resize drops.
  std::string base64(4 * ((text.size() + 2) / 3) + 1, '\0');
  const std::size_t written = qevBase64Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size(), base64.data());
  base64.resize(written - 1);
  return qevJsonString(base64);
}

std::string qevJsonObject(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string json = "{";
  for (const auto& [key, value] : members) {
    if (json.size() > 1) json += ", ";
    // The value is inserted raw, so callers must pass text that is already JSON, such as a
    // qevJsonString result, "null" or a number.
    json += qevJsonString(key) + ": " + value;
  }
  return json + "}";
}

std::string qevJsonArray(const std::vector<std::string>& elements) {
  std::string json = "[";
  // Each element goes on its own line indented by two spaces; an empty list gives "[]".
  for (std::size_t i = 0; i < elements.size(); ++i) json += (i == 0 ? "\n  " : ",\n  ") + elements[i];
  return json + (elements.empty() ? "]" : "\n]");
}
