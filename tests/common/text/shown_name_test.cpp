/*
 * Table test for qevShownName, where each case pairs a raw name with the exact text it must
 * display. Ordinary names, including non-ASCII UTF-8, inner blanks and the empty name, come back
 * unchanged. Names with control or C1 characters, invalid UTF-8, a trailing blank or a trailing
 * dot are wrapped in single quotes, and unprintable bytes appear as $'...' escapes spliced between
 * the quoted runs.
 */
#include "common/text/shown_name.h"

#include <gtest/gtest.h>

namespace {

// Quoted forms as ls --quoting-style=shell-escape shows them, and those ls leaves bare that are
// quoted here as well (a trailing dot).
TEST(ShownName, OddNamesAreQuotedAsTheShellReadsThemBackAndOrdinaryOnesStayBare) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  // An apostrophe alone switches to double quotes. When it appears next to an escape, the text
  // stays in single quotes and the apostrophe is written as '\''.
  const Case cases[] = {
      {"plain ASCII", "index.html", "index.html"},
      {"a path with Chinese", "/srv/网站/文件.txt", "/srv/网站/文件.txt"},
      {"a blank inside", "/srv/my site/a", "/srv/my site/a"},
      {"empty", "", ""},
      {"a line break", "a\nb", "'a'$'\\n''b'"},
      {"a forged row", "evil\n   2  文件   0 B  未处理  con.", "'evil'$'\\n''   2  文件   0 B  未处理  con.'"},
      {"a byte that is not UTF-8", "con.\xff", "'con.'$'\\377'"},
      {"a trailing blank", "x.asp ", "'x.asp '"},
      {"a trailing dot", "/srv/www/con.", "'/srv/www/con.'"},
      {"an apostrophe alone", "it's", "\"it's\""},
      {"an apostrophe with a line break", "it's\n", "'it'\\''s'$'\\n'"},
      {"a double quote", "a\"b", "'a\"b'"},
      {"a backslash", "a\\b", "'a\\b'"},
      {"a C1 character", "\xc2\x85z", "$'\\302\\205''z'"},
      {"an escape sequence", "a\x1b[2Jb", "'a'$'\\033''[2Jb'"},
      {"control characters together", "\t\r", "$'\\t\\r'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qevShownName(c.text), c.shown);
  }
}

}  // namespace
