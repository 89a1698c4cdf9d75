#pragma once
#include <array>

#include "common/names/name_rules.h"

// Texts of the scan list dialog (the directories to scan and the name rules) in both forms of
// the desktop program.
namespace desktop {

inline constexpr const char* kScanDialogTitle = "文件扫描设置";
inline constexpr const char* kScanDirectoriesLabel = "需要扫描的目录（每行填写一个目录名）";
inline constexpr const char* kNameRulesLabel = "名称规则";
inline constexpr const char* kStartScanCaption = "开始扫描";
inline constexpr const char* kStartScanQuestion = "确定开始扫描硬盘目录中的文件吗？";

struct RuleSetChoice {
  NameRuleSet set;
  const char* text;
};
inline constexpr std::array kRuleSetChoices = {
    RuleSetChoice{NameRuleSet::Standard, "标准：设备名、设备名加扩展名、以点或空格结尾"},
    RuleSetChoice{NameRuleSet::Windows, "Windows：另加各版本 Windows 保留的设备名"},
    RuleSetChoice{NameRuleSet::Portable, "可移植：另加 Windows 无法存放的名称"},
};

}  // namespace desktop
