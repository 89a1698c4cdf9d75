/*
 * Trims white space from both ends of a text: a blank or any control character from TAB through
 * CR. The string overload copies the result of the view overload.
 */
#include "common/text/trim.h"

bool qevIsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string qevTrimWhiteSpace(const std::string& text) { return std::string(qevTrimWhiteSpace(std::string_view(text))); }

// Only the view's bounds move and no characters are copied, so an all-blank text ends as an empty
// view.
std::string_view qevTrimWhiteSpace(std::string_view text) {
  while (!text.empty() && qevIsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && qevIsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}
