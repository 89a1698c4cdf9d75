/*
 * Applies the portable character and length rules to one name. It reads the UTF-16 form for the
 * verdict and the listed bytes for a quick first look.
 */
#include "scanner/portable_names.h"

namespace {

bool isForbidden(char16_t unit) {
  switch (unit) {
    case u'<': case u'>': case u':': case u'"': case u'\\': case u'|': case u'?': case u'*':
      return true;
    default:
      return false;
  }
}

}  // namespace

bool MayBreakPortableRules(std::string_view listedName) {
  if (listedName.size() > kMaxPortableNameUnits) return true;
  for (const char byte : listedName) {
    const auto unit = static_cast<unsigned char>(byte);
    // Every byte above '|' is skipped, and that covers every non-ASCII byte; '|' itself still
    // reaches the forbidden test.
    if (unit > '|') continue;
    if (unit <= 31 || isForbidden(unit)) return true;
  }
  return false;
}

NameRule PortableCharacterRule(const std::u16string& name) {
  bool control = false;
  for (const char16_t unit : name) {
    // Letters, digits and the usual punctuation of web file names come past both tests at once.
    if (unit > u'|') continue;
    if (isForbidden(unit)) return NameRule::ForbiddenCharacter;
    // Scanning goes on after a control unit, so a forbidden character anywhere in the name still
    // wins.
    if (unit >= 1 && unit <= 31) control = true;
  }
  if (control) return NameRule::ControlCharacter;
  return name.size() > kMaxPortableNameUnits ? NameRule::TooLong : NameRule::None;
}
