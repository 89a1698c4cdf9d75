/*
 * Classifies one name under the chosen rule set by trying the rule groups in a fixed order: the
 * standard reserved names, then the Windows device checks, then the portable rules. The search
 * stops at the group that belongs to the set.
 */
#include "scanner/name_classifier.h"

#include "scanner/portable_names.h"
#include "scanner/windows_device_names.h"

void NameClassifier::build(NameRuleSet set) {
  set_ = set;
  reserved_.build();
}

bool NameClassifier::mayBeSpecial(std::string_view listedName) const {
  if (reserved_.mayBeSpecial(listedName)) return true;
  if (set_ == NameRuleSet::Standard) return false;
  if (MayBeWindowsDevice(listedName)) return true;
  if (set_ == NameRuleSet::Windows) return false;
  return MayBreakPortableRules(listedName);
}

NameRule NameClassifier::ruleOf(const std::u16string& name) const {
  const NameRule standard = reserved_.standardRule(name);
  // A standard match wins under every set. Under Standard a None ends the search, so the wider
  // groups are never consulted.
  if (standard != NameRule::None || set_ == NameRuleSet::Standard) return standard;
  const NameRule device = WindowsDeviceRule(name);
  if (device != NameRule::None || set_ == NameRuleSet::Windows) return device;
  return PortableCharacterRule(name);
}
