#pragma once
#include <string>

// Which names a scan records, and why a recorded row was recorded. Shared by the scanner, which
// applies the rules and stores the reason, and by the front ends, which choose the rule set and
// show the reason.

// The rule sets, each a superset of the one before:
// - Standard: reserved device names, such a name followed by a dot and anything, and names that
//   end in a dot or a space (what the Windows shell cannot handle);
// - Windows: also every name some supported Windows version treats as a device (CONIN$,
//   CONOUT$, COM and LPT with a superscript digit, a device name followed by blanks before the
//   dot or by a colon);
// - Portable: also every name Windows cannot hold at all (forbidden characters, control
//   characters, more than 255 UTF-16 units, names that differ only in letter case in one
//   directory).
enum class NameRuleSet { Standard, Windows, Portable };

// Sorrelscan.ini, section Sorrelscan: the rule set of the next scans ("standard" when missing).
inline constexpr const char* kNameRulesKey = "NameRules";

// "standard", "windows", "portable".
const char* qevNameRuleSetName(NameRuleSet set);
// The set of a name as written in the settings or on a command line (blanks around it and ASCII
// letter case ignored). False for any other text.
bool qevParseNameRuleSet(const std::string& text, NameRuleSet& set);

// The rule that made a name special; None for a name no rule of the set matches.
enum class NameRule {
  None,
  Device,              // con, COM1
  DeviceExtension,     // con.txt, AUX.tar.gz
  TrailingDotOrSpace,  // "abc.", "abc "
  ConsoleDevice,       // CONIN$, conout$.txt
  SuperscriptPort,     // COM¹, lpt³.txt
  DeviceBlank,         // "con .txt"
  DeviceColon,         // "aux:", "com1:stream"
  ForbiddenCharacter,  // < > : " \ | ? *
  ControlCharacter,    // code units 1 to 31
  TooLong,             // more than 255 UTF-16 units
  CaseCollision,       // Readme beside README
};

// The short code stored with a recorded row ("device", "case-collision", ...); "" for None.
const char* qevNameRuleCode(NameRule rule);
// The operator's text for a stored code ("设备名", ...): "" for an empty code (a row recorded
// before reasons were stored), the code itself for one this version does not know.
std::string qevNameRuleReasonText(const std::string& code);
