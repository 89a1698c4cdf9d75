// The three rule sets over tables of names: each row gives the rule each set answers, and where
// the case comes from. Sources: the Windows documentation ("Naming Files, Paths, and
// Namespaces", which lists the reserved device names, the superscript ports since 2023 and the
// forbidden characters), Windows' own device check (RtlIsDosDeviceName_U as Windows 10 and 11
// apply it), CPython's ntpath.isreserved (3.13), and the device lists of PowerShell and
// gitoxide (CONIN$, CONOUT$); "edge" marks a case of our own at the border of a rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/names/name_rules.h"
#include "common/text/text_codec.h"
#include "scanner/case_collisions.h"
#include "scanner/name_classifier.h"
#include "support/files.h"

namespace {

using R = NameRule;

struct RuleCase {
  std::u16string name;
  NameRule standard;
  NameRule windows;
  NameRule portable;
  const char* source;
};

const std::u16string kLongName(256, u'a');

const RuleCase kRuleCases[] = {
    // The classic rules answer the same in every set.
    {u"CON", R::Device, R::Device, R::Device, "documentation: reserved names"},
    {u"Com1", R::Device, R::Device, R::Device, "documentation"},
    {u"NUL.txt", R::DeviceExtension, R::DeviceExtension, R::DeviceExtension, "documentation: NUL.txt"},
    {u"NUL.tar.gz", R::DeviceExtension, R::DeviceExtension, R::DeviceExtension, "documentation"},
    {u"nul..", R::DeviceExtension, R::DeviceExtension, R::DeviceExtension, "Windows 11 still reserves it"},
    {u"aux.c", R::DeviceExtension, R::DeviceExtension, R::DeviceExtension,
     "reserved up to Windows 10, no longer on 11: some supported version reserves it"},
    {u"abc.", R::TrailingDotOrSpace, R::TrailingDotOrSpace, R::TrailingDotOrSpace, "documentation"},
    {u"abc ", R::TrailingDotOrSpace, R::TrailingDotOrSpace, R::TrailingDotOrSpace, "documentation"},
    {u"a.b", R::None, R::None, R::None, "CPython"},
    {u"conx.txt", R::None, R::None, R::None, "CPython"},
    {u"lpt", R::None, R::None, R::None, "CPython"},
    // COM0 and LPT0 stand in the documentation's list, but no Windows version opens them as
    // devices (the device check takes 1 to 9 and the superscripts); CPython leaves them out.
    {u"COM0", R::None, R::None, R::None, "RtlIsDosDeviceName_U, CPython"},
    {u"LPT0.txt", R::None, R::None, R::None, "RtlIsDosDeviceName_U, CPython"},
    {u"COM10", R::None, R::None, R::None, "CPython's rule"},
    // Console devices.
    {u"CONIN$", R::None, R::ConsoleDevice, R::ConsoleDevice, "CPython, PowerShell, gitoxide"},
    {u"conin$", R::None, R::ConsoleDevice, R::ConsoleDevice, "CPython"},
    {u"CONIN$.txt", R::None, R::ConsoleDevice, R::ConsoleDevice, "CPython"},
    {u"CONOUT$", R::None, R::ConsoleDevice, R::ConsoleDevice, "CPython, PowerShell"},
    {u"conout$.log", R::None, R::ConsoleDevice, R::ConsoleDevice, "CPython"},
    {u"CONIN", R::None, R::None, R::None, "CPython"},
    {u"coni", R::None, R::None, R::None, "CPython"},
    {u"CONIN$x", R::None, R::None, R::None, "edge: more after the device name"},
    // CLOCK$ was a device of DOS only; no supported Windows version reserves it.
    {u"CLOCK$", R::None, R::None, R::None, "RtlIsDosDeviceName_U"},
    // Superscript digits: ¹ ² ³ only, the ones Latin-1 has.
    {u"COM\u00B9", R::None, R::SuperscriptPort, R::SuperscriptPort, "documentation since 2023, CPython"},
    {u"com\u00B2.txt", R::None, R::SuperscriptPort, R::SuperscriptPort, "CPython"},
    {u"LPT\u00B3.txt", R::None, R::SuperscriptPort, R::SuperscriptPort, "documentation"},
    {u"lpt\u00B9", R::None, R::SuperscriptPort, R::SuperscriptPort, "documentation"},
    {u"COM\u2070", R::None, R::None, R::None, "superscript zero is no port"},
    {u"COM\u2074", R::None, R::None, R::None, "superscript four is no port"},
    {u"COM\u00B9\u00B2", R::None, R::None, R::None, "edge: two superscripts"},
    // Blanks between a device name and its dot.
    {u"con .txt", R::None, R::DeviceBlank, R::DeviceBlank, "CPython"},
    {u"con  .txt", R::None, R::DeviceBlank, R::DeviceBlank, "CPython"},
    {u"nul .tar.gz", R::None, R::DeviceBlank, R::DeviceBlank, "RtlIsDosDeviceName_U"},
    {u"conout$ .txt", R::None, R::DeviceBlank, R::DeviceBlank, "CPython"},
    {u"COM\u00B9 .txt", R::None, R::DeviceBlank, R::DeviceBlank, "CPython"},
    {u" con.txt", R::None, R::None, R::None, "leading blanks stay part of the name"},
    {u"con x.txt", R::None, R::None, R::None, "CPython"},
    // A colon after a device name: the device, with a stream name or none.
    {u"aux:", R::None, R::DeviceColon, R::DeviceColon, "RtlIsDosDeviceName_U, CPython"},
    {u"com1:", R::None, R::DeviceColon, R::DeviceColon, "RtlIsDosDeviceName_U"},
    {u"aux:stream", R::None, R::DeviceColon, R::DeviceColon, "CPython's rule: a stream of the device"},
    {u"CONIN$:", R::None, R::DeviceColon, R::DeviceColon, "edge: a console device and a colon"},
    {u"con :x", R::None, R::DeviceColon, R::DeviceColon, "RtlIsDosDeviceName_U"},
    {u"conx:", R::None, R::None, R::ForbiddenCharacter, "not a device, but a colon"},
    // Characters Windows forbids in a name; "/" cannot occur in a listed name.
    {u"what?.html", R::None, R::None, R::ForbiddenCharacter, "documentation"},
    {u"a:b.log", R::None, R::None, R::ForbiddenCharacter, "documentation, CPython"},
    {u"a<b", R::None, R::None, R::ForbiddenCharacter, "documentation"},
    {u"a>b", R::None, R::None, R::ForbiddenCharacter, "documentation"},
    {u"say\"hi\"", R::None, R::None, R::ForbiddenCharacter, "documentation"},
    {u"back\\slash", R::None, R::None, R::ForbiddenCharacter, "documentation"},
    {u"a|b", R::None, R::None, R::ForbiddenCharacter, "documentation"},
    {u"*.bak", R::None, R::None, R::ForbiddenCharacter, "documentation"},
    {u"tab\tname", R::None, R::None, R::ControlCharacter, "documentation: 1 to 31"},
    {u"\x01", R::None, R::None, R::ControlCharacter, "documentation"},
    {u"unit\x1F", R::None, R::None, R::ControlCharacter, "documentation"},
    {u"\x1F?", R::None, R::None, R::ForbiddenCharacter, "a forbidden character wins"},
    {u"del\x7F", R::None, R::None, R::None, "127 is allowed"},
    {u"a~b{}[]!#$%&'()+,;=@^`", R::None, R::None, R::None, "allowed punctuation"},
    {u"中文.html", R::None, R::None, R::None, "any other character is allowed"},
    {u"con.x?", R::DeviceExtension, R::DeviceExtension, R::DeviceExtension, "the classic rule comes first"},
    // Length in UTF-16 units.
    {std::u16string(255, u'a'), R::None, R::None, R::None, "documentation: 255 characters"},
    {kLongName, R::None, R::None, R::TooLong, "documentation"},
    {std::u16string(128, u'\xD801') + std::u16string(128, u'\xDC00'), R::None, R::None, R::TooLong,
     "a character beyond the BMP counts twice"},
};

const char* setName(int set) { return qevNameRuleSetName(static_cast<NameRuleSet>(set)); }

std::string printable(const std::u16string& name) {
  std::string text;
  qevWideToAnsi(name, text);
  return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

TEST(NameRuleSets, EveryCaseAnswersItsRuleUnderEachSet) {
  NameClassifier sets[3];
  for (int set = 0; set < 3; ++set) sets[set].build(static_cast<NameRuleSet>(set));
  for (const RuleCase& c : kRuleCases) {
    const NameRule expected[3] = {c.standard, c.windows, c.portable};
    for (int set = 0; set < 3; ++set) {
      EXPECT_EQ(qevNameRuleCode(sets[set].ruleOf(c.name)), std::string(qevNameRuleCode(expected[set])))
          << setName(set) << " \"" << printable(c.name) << "\" (" << c.source << ")";
    }
  }
}

// The walk converts and checks a name only when the cheap first look at its bytes lets it pass:
// that look must let every special name pass, and it is worth having only if ordinary names stop.
TEST(NameRuleSets, TheFirstLookAtTheBytesPassesEverySpecialNameAndStopsOrdinaryOnes) {
  NameClassifier sets[3];
  for (int set = 0; set < 3; ++set) sets[set].build(static_cast<NameRuleSet>(set));
  for (const RuleCase& c : kRuleCases) {
    std::string bytes;
    // A name the listing cannot give (a lone high surrogate) has no bytes to look at.
    if (qevWideToAnsi(c.name, bytes) != 1) continue;
    for (int set = 0; set < 3; ++set) {
      if (sets[set].ruleOf(c.name) == R::None) continue;
      EXPECT_TRUE(sets[set].mayBeSpecial(bytes)) << setName(set) << " \"" << printable(c.name) << "\"";
    }
  }
  const std::u16string kOrdinary[] = {u"index.html", u"page12.html", u"中文.html", u"a.b", u" con.txt",
                                      u"Zcon", u"\xDCFF.txt", std::u16string(255, u'a')};
  for (const std::u16string& name : kOrdinary) {
    std::string bytes;
    ASSERT_EQ(qevWideToAnsi(name, bytes), 1);
    for (int set = 0; set < 3; ++set) {
      EXPECT_EQ(sets[set].ruleOf(name), R::None) << setName(set) << " " << printable(name);
      EXPECT_FALSE(sets[set].mayBeSpecial(bytes)) << setName(set) << " " << printable(name);
    }
  }
  EXPECT_FALSE(sets[0].mayBeSpecial(""));
}

TEST(NameRuleSets, TheStandardSetDecidesExactlyAsTheReservedNameTables) {
  NameClassifier standard;
  standard.build();
  for (const RuleCase& c : kRuleCases) {
    EXPECT_EQ(standard.ruleOf(c.name) != R::None, standard.reserved().isSpecial(c.name)) << printable(c.name);
  }
  EXPECT_FALSE(standard.checksCaseCollisions());
}

TEST(NameRuleSets, NamesCodesAndReasonsRoundTrip) {
  for (const char* text : {"standard", " Windows ", "PORTABLE"}) {
    NameRuleSet set = NameRuleSet::Standard;
    EXPECT_TRUE(qevParseNameRuleSet(text, set)) << text;
  }
  NameRuleSet set = NameRuleSet::Windows;
  EXPECT_FALSE(qevParseNameRuleSet("", set));
  EXPECT_FALSE(qevParseNameRuleSet("portables", set));
  EXPECT_EQ(set, NameRuleSet::Windows) << "a refused text leaves the set alone";

  EXPECT_EQ(qevNameRuleReasonText("device"), "设备名");
  EXPECT_EQ(qevNameRuleReasonText("device-extension"), "设备名加扩展名");
  EXPECT_EQ(qevNameRuleReasonText("dot-space"), "以点或空格结尾");
  EXPECT_EQ(qevNameRuleReasonText(""), "") << "rows of older scans have no reason";
  EXPECT_EQ(qevNameRuleReasonText("from-a-newer-version"), "from-a-newer-version");
  // Every rule has a code of its own and a text of its own.
  std::vector<std::string> codes, reasons;
  for (int rule = static_cast<int>(R::Device); rule <= static_cast<int>(R::CaseCollision); ++rule) {
    const std::string code = qevNameRuleCode(static_cast<NameRule>(rule));
    EXPECT_FALSE(code.empty()) << rule;
    codes.push_back(code);
    reasons.push_back(qevNameRuleReasonText(code));
    EXPECT_NE(reasons.back(), code) << code;
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    for (std::size_t j = i + 1; j < codes.size(); ++j) {
      EXPECT_NE(codes[i], codes[j]);
      EXPECT_NE(reasons[i], reasons[j]);
    }
  }
}

struct CollisionCase {
  std::vector<std::u16string> names;
  std::vector<std::size_t> members;
  const char* why;
};

// Windows upper-cases each UTF-16 unit on its own with simple mappings (NTFS's upcase table),
// as Nextcloud's "Windows compatible filenames" and Samba's case-insensitive shares compare.
const CollisionCase kCollisionCases[] = {
    {{u"Readme", u"README", u"index.html"}, {0, 1}, "ASCII letters"},
    {{u"a", u"b", u"A", u"B", u"c"}, {0, 1, 2, 3}, "two groups, every member"},
    {{u"x", u"X", u"x "}, {0, 1}, "a blank makes another name"},
    {{u"caf\u00E9", u"CAF\u00C9"}, {0, 1}, "Latin-1 letters"},
    {{u"\u03C3", u"\u03C2", u"\u03A3"}, {0, 1, 2}, "both small sigmas upper-case to one"},
    {{u"stra\u00DFe", u"STRASSE"}, {}, "no simple mapping turns one unit into two"},
    {{u"\u212A", u"k"}, {}, "the Kelvin sign is upper case already; k upper-cases to K"},
    {{u"\U00010428", u"\U00010400"}, {}, "units of a surrogate pair are not mapped"},
    {{u"only"}, {}, "one name"},
    {{u"\u4E2D\u6587", u"\u4E2D\u6587"}, {0, 1}, "equal names outside ASCII (as two listings never give)"},
    {{u"caf\u00E9", u"CAFE"}, {}, "an accent makes another name"},
    {{}, {}, "no names"},
};

TEST(CaseCollisions, EveryMemberOfEveryGroupAndNothingElse) {
  for (const CollisionCase& c : kCollisionCases) {
    // The walk hands over the listed bytes.
    std::vector<std::string> bytes(c.names.size());
    for (std::size_t i = 0; i < c.names.size(); ++i) ASSERT_EQ(qevWideToAnsi(c.names[i], bytes[i]), 1);
    const std::vector<std::string_view> names(bytes.begin(), bytes.end());
    EXPECT_EQ(CaseCollisionMembers(names), c.members) << c.why;
  }
}

TEST(CaseCollisions, ManyNamesWithoutCollisionAndOneGroupAmongThem) {
  std::vector<std::string> bytes;
  for (int i = 0; i < 5000; ++i) bytes.push_back("page" + std::to_string(i) + ".html");
  bytes.push_back("PAGE17.HTML");
  bytes.push_back("Page17.Html");
  bytes.push_back("\xE4\xB8\xADpage17.html");  // 中 in front: another name
  const std::vector<std::string_view> names(bytes.begin(), bytes.end());
  EXPECT_EQ(CaseCollisionMembers(names), (std::vector<std::size_t>{17, 5000, 5001}));
}

}  // namespace
