#pragma once
#include <string>

#include "common/names/name_rules.h"

// The rule set of the next scans, kept in Sorrelscan.ini (NameRules) beside the scan list, where
// the scanner reads it at the start of every run.

// The saved set; the standard set when none is saved or the saved text names no set.
NameRuleSet qevLoadNameRuleSet();
// 1 saved, 0 the settings file could not be written.
int qevSaveNameRuleSet(NameRuleSet set);

// Shown when the set could not be saved: "保存名称规则失败，..." with the settings file.
std::string qevNameRulesNotSavedMessage();
