/*
 * Loads and saves the scan name rule set as a setting, falling back to the standard set, and
 * builds the message shown when saving fails.
 */
#include "maintenance/scan/name_rules_setting.h"

#include "common/files/settings.h"

NameRuleSet qevLoadNameRuleSet() {
  NameRuleSet set = NameRuleSet::Standard;
  if (!qevParseNameRuleSet(qevReadSetting(kNameRulesKey), set)) return NameRuleSet::Standard;
  return set;
}

int qevSaveNameRuleSet(NameRuleSet set) {
  return qevWriteSetting(kNameRulesKey, qevNameRuleSetName(set)) == 1 ? 1 : 0;
}

std::string qevNameRulesNotSavedMessage() {
  return "保存名称规则失败，设置文件“" + qevSettingsPath() + "”无法写入，请重试！";
}
