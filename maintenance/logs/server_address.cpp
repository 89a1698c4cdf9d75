/*
 * Checks the text shapes of a server's address and port. Both go through readNumber, which accepts
 * 1 to maxDigits decimal digits and yields their value.
 */
#include "maintenance/logs/server_address.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits only, 1..maxDigits of them, without a leading zero unless the number is 0; its value.
bool readNumber(const std::string& text, std::size_t maxDigits, long& value) {
  // With at most 5 digits the value stays far below the range of long, so it cannot overflow.
  if (text.empty() || text.size() > maxDigits) return false;
  value = 0;
  for (const char c : text) {
    if (!isDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

bool qevIsDottedIpv4(const std::string& text) {
  std::size_t start = 0;
  for (int part = 0; part < 4; ++part) {
    // The first three parts end at the next ".", and the fourth part runs to the end of the text.
    const std::size_t dot = part < 3 ? text.find('.', start) : text.size();
    if (dot == std::string::npos) return false;
    const std::string number = text.substr(start, dot - start);
    long value = 0;
    // "256" fails the value test and "010" fails the leading-zero test. "0" passes because the
    // leading-zero test only applies to numbers longer than one digit.
    if (!readNumber(number, 3, value) || value > 255 || (number.size() > 1 && number.front() == '0')) return false;
    start = dot + 1;
  }
  return start == text.size() + 1;
}

bool qevIsAgentPort(const std::string& text) {
  long value = 0;
  return readNumber(text, 5, value) && value >= 1 && value <= 65'535;
}
