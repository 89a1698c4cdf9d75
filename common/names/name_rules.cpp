/*
 * Maps name rules and rule sets to fixed text through two constant tables scanned in order: each
 * rule has a short code and a reason text, each set a lowercase name. Set names are parsed after
 * trimming, without regard to case. Lookups of unknown values fall back to a fixed answer instead
 * of failing; only set parsing reports failure.
 */
#include "common/names/name_rules.h"

#include <array>

#include "common/text/ascii_case.h"
#include "common/text/trim.h"

namespace {

struct RuleTexts {
  NameRule rule;
  const char* code;
  const char* reason;
};

constexpr std::array<RuleTexts, 11> kRuleTexts{{
    {NameRule::Device, "device", "设备名"},
    {NameRule::DeviceExtension, "device-extension", "设备名加扩展名"},
    {NameRule::TrailingDotOrSpace, "dot-space", "以点或空格结尾"},
    {NameRule::ConsoleDevice, "console-device", "控制台设备名"},
    {NameRule::SuperscriptPort, "superscript-port", "带上标数字的端口名"},
    {NameRule::DeviceBlank, "device-blank", "设备名后有空格"},
    {NameRule::DeviceColon, "device-colon", "设备名后有冒号"},
    {NameRule::ForbiddenCharacter, "forbidden-character", "含 Windows 禁用的字符"},
    {NameRule::ControlCharacter, "control-character", "含控制字符"},
    {NameRule::TooLong, "too-long", "名称超过 255 个字符"},
    {NameRule::CaseCollision, "case-collision", "与同目录的名称仅大小写不同"},
}};

constexpr std::array<std::pair<NameRuleSet, const char*>, 3> kSetNames{{
    {NameRuleSet::Standard, "standard"},
    {NameRuleSet::Windows, "windows"},
    {NameRuleSet::Portable, "portable"},
}};

}  // namespace

const char* qevNameRuleSetName(NameRuleSet set) {
  for (const auto& [each, name] : kSetNames) {
    if (each == set) return name;
  }
  // An unlisted value answers "standard", the same name as NameRuleSet::Standard.
  return "standard";
}

bool qevParseNameRuleSet(const std::string& text, NameRuleSet& set) {
  const std::string trimmed = qevTrimWhiteSpace(text);
  for (const auto& [each, name] : kSetNames) {
    if (qevEqualsIgnoringAsciiCase(trimmed, name)) {
      set = each;
      return true;
    }
  }
  return false;
}

const char* qevNameRuleCode(NameRule rule) {
  for (const RuleTexts& texts : kRuleTexts) {
    if (texts.rule == rule) return texts.code;
  }
  // An unlisted rule gives "", which qevNameRuleReasonText maps back to "".
  return "";
}

std::string qevNameRuleReasonText(const std::string& code) {
  if (code.empty()) return "";
  for (const RuleTexts& texts : kRuleTexts) {
    if (code == texts.code) return texts.reason;
  }
  // An unknown code is returned as it is, so the caller always has some text to show.
  return code;
}
