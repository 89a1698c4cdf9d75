/*
 * Rewrites a leading "select top N" into a trailing "limit N" and returns any other statement
 * unchanged. For example, "SELECT TOP 5 a FROM t;" becomes "SELECT a FROM t limit 5", with the
 * closing ";" dropped.
 */
#include "common/store/access_dialect.h"

#include "common/text/ascii_case.h"
#include "common/text/trim.h"

namespace {

std::size_t skipBlanks(const std::string& text, std::size_t at) {
  while (at < text.size() && qevIsWhiteSpace(text[at])) ++at;
  return at;
}

// Matches a keyword (without regard to case) at `at` that is followed by a blank.
bool keywordAt(const std::string& text, std::size_t at, const char* keyword) {
  std::size_t i = 0;
  for (; keyword[i] != '\0'; ++i) {
    if (at + i >= text.size()) return false;
    if (qevLowerAscii(text[at + i]) != keyword[i]) return false;
  }
  return at + i < text.size() && qevIsWhiteSpace(text[at + i]);
}

}  // namespace

std::string qevTranslateAccessDialect(const std::string& statement) {
  const std::size_t select = skipBlanks(statement, 0);
  if (!keywordAt(statement, select, "select")) return statement;
  const std::size_t top = skipBlanks(statement, select + 6);
  if (!keywordAt(statement, top, "top")) return statement;
  const std::size_t countStart = skipBlanks(statement, top + 3);
  std::size_t countEnd = countStart;
  while (countEnd < statement.size() && std::isdigit(static_cast<unsigned char>(statement[countEnd]))) {
    ++countEnd;
  }
  // The count must be one or more digits followed by a blank; "top 5)" or a count that ends the
  // text leaves the statement as it is.
  if (countEnd == countStart || countEnd >= statement.size() || !qevIsWhiteSpace(statement[countEnd])) {
    return statement;
  }
  // The limit goes after the last clause, before any closing ";" and blanks.
  std::size_t bodyEnd = statement.size();
  while (bodyEnd > countEnd && (qevIsWhiteSpace(statement[bodyEnd - 1]) || statement[bodyEnd - 1] == ';')) {
    --bodyEnd;
  }
  const std::size_t bodyStart = skipBlanks(statement, countEnd);
  return statement.substr(0, top) + statement.substr(bodyStart, bodyEnd - bodyStart) + " limit " +
         statement.substr(countStart, countEnd - countStart);
}
