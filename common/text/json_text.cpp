#include "common/text/json_text.h"

#include <cstdio>

#include "common/text/base64.h"
#include "common/text/utf8.h"

namespace {

std::string hexEscape(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "\\u%04x", value);
  return text;
}

void skipBlanks(const std::string& text, std::size_t& at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
}

void appendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A JSON string at text[at] (the opening quote), decoded; at ends after the closing quote.
bool parseString(const std::string& text, std::size_t& at, std::string& value) {
  value.clear();
  if (at >= text.size() || text[at] != '"') return false;
  for (++at; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      ++at;
      return true;
    }
    if (c != '\\') {
      value += c;
      continue;
    }
    if (++at >= text.size()) return false;
    switch (text[at]) {
      case '"': value += '"'; break;
      case '\\': value += '\\'; break;
      case '/': value += '/'; break;
      case 'b': value += '\b'; break;
      case 'f': value += '\f'; break;
      case 'n': value += '\n'; break;
      case 'r': value += '\r'; break;
      case 't': value += '\t'; break;
      case 'u': {
        if (at + 4 >= text.size()) return false;
        unsigned code = 0;
        for (int i = 1; i <= 4; ++i) {
          const char h = text[at + i];
          const int digit = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
          if (digit < 0) return false;
          code = code * 16 + static_cast<unsigned>(digit);
        }
        at += 4;
        // A byte that was not UTF-8 comes back as that byte.
        if (code >= 0xDC80 && code <= 0xDCFF) {
          value += static_cast<char>(code - 0xDC00);
        } else {
          appendUtf8(code, value);
        }
        break;
      }
      default: return false;
    }
  }
  return false;
}

}  // namespace

bool qevParseFlatJsonObject(const std::string& text, std::map<std::string, std::string>& members) {
  members.clear();
  std::size_t at = 0;
  skipBlanks(text, at);
  if (at >= text.size() || text[at++] != '{') return false;
  skipBlanks(text, at);
  if (at < text.size() && text[at] == '}') return true;
  while (at < text.size()) {
    std::string key;
    std::string value;
    skipBlanks(text, at);
    if (!parseString(text, at, key)) return false;
    skipBlanks(text, at);
    if (at >= text.size() || text[at++] != ':') return false;
    skipBlanks(text, at);
    if (at < text.size() && text[at] == '"') {
      if (!parseString(text, at, value)) return false;
    } else {
      const std::size_t end = text.find_first_of(",}", at);
      if (end == std::string::npos) return false;
      value = text.substr(at, end - at);
      while (!value.empty() && value.back() == ' ') value.pop_back();
      at = end;
    }
    members[key] = value;
    skipBlanks(text, at);
    if (at >= text.size()) return false;
    if (text[at] == '}') return true;
    if (text[at++] != ',') return false;
  }
  return false;
}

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
  std::string base64(4 * ((text.size() + 2) / 3) + 1, '\0');
  const std::size_t written = qevBase64Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size(), base64.data());
  base64.resize(written - 1);
  return qevJsonString(base64);
}

std::string qevJsonObject(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string json = "{";
  for (const auto& [key, value] : members) {
    if (json.size() > 1) json += ", ";
    json += qevJsonString(key) + ": " + value;
  }
  return json + "}";
}

std::string qevJsonArray(const std::vector<std::string>& elements) {
  std::string json = "[";
  for (std::size_t i = 0; i < elements.size(); ++i) json += (i == 0 ? "\n  " : ",\n  ") + elements[i];
  return json + (elements.empty() ? "]" : "\n]");
}
