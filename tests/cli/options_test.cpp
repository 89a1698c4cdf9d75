// GNU-style option parsing of sorrel's subcommands.
#include "cli/options.h"

#include <gtest/gtest.h>

namespace {

// Each entry gives a long name, a short letter (0 for none) and whether the option takes a value.
const std::vector<OptionDefinition> kOptions = {
    {"json", 0, false}, {"yes", 'y', false}, {"all", 'a', false}, {"remark", 'r', true}};

TEST(Options, ParsesOptionsAndOperandsInAnyOrder) {
  struct Case {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> given;
    std::vector<std::string> operands;
  };
  // Options and operands may interleave, and short options may be clustered. A value may be
  // attached or come from the next argument, even one starting with "--". A lone "-" is an
  // operand, "--" ends options, and a repeated option keeps its last value.
  const Case cases[] = {
      {{}, {}, {}},
      {{"1", "--yes", "2"}, {{"yes", ""}}, {"1", "2"}},
      {{"-ya", "3"}, {{"yes", ""}, {"all", ""}}, {"3"}},
      {{"--remark=a b", "x"}, {{"remark", "a b"}}, {"x"}},
      {{"--remark", "--yes"}, {{"remark", "--yes"}}, {}},
      {{"-rtext", "-y"}, {{"remark", "text"}, {"yes", ""}}, {}},
      {{"-yr", "text"}, {{"yes", ""}, {"remark", "text"}}, {}},
      {{"--", "--yes", "-a"}, {}, {"--yes", "-a"}},
      {{"-", "--json"}, {{"json", ""}}, {"-"}},
      {{"--remark="}, {{"remark", ""}}, {}},
      {{"--remark=", "x"}, {{"remark", ""}}, {"x"}},
      {{"-r", "a", "--remark", "b"}, {{"remark", "b"}}, {}},
      // Names with brackets and commas are paths like any other, never lists.
      {{"[a,b]", "--remark=[c,d]"}, {{"remark", "[c,d]"}}, {"[a,b]"}},
      {{"--remark", "x", "--", "[e]", "--"}, {{"remark", "x"}}, {"[e]", "--"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.arguments));
    ParsedOptions parsed;
    std::string error;
    ASSERT_TRUE(qevParseOptions(kOptions, test.arguments, parsed, error)) << error;
    EXPECT_EQ(parsed.given, test.given);
    EXPECT_EQ(parsed.operands, test.operands);
  }
}

TEST(Options, RefusesWhatTheOptionsDoNotAllowWithOneLineWhy) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // Long names must match in full, so "--ye" is not taken for --yes. In a cluster, the first
  // unknown letter is reported.
  const Case cases[] = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"--ye"}, "unrecognized option '--ye'"},
      {{"-x"}, "invalid option -- 'x'"},
      {{"-yx"}, "invalid option -- 'x'"},
      {{"-j"}, "invalid option -- 'j'"},  // --json has no short form
      {{"--json=1"}, "option '--json' takes no value"},
      {{"--remark"}, "option '--remark' requires a value"},
      {{"-r"}, "option requires a value -- 'r'"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.arguments));
    ParsedOptions parsed;
    std::string error;
    // Each refusal yields exactly one message, in the GNU wording listed.
    EXPECT_FALSE(qevParseOptions(kOptions, test.arguments, parsed, error));
    EXPECT_EQ(error, test.error);
  }
}

}  // namespace
