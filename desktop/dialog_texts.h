#pragma once
#include <array>

#include "common/names/name_rules.h"
#include "maintenance/cleaning/clean_request.h"

// Texts of the windows and dialogs that both forms of the desktop program show.
namespace desktop {

// The main window's refusal of a command while it waits for an earlier one.
inline constexpr const char* kWaitingRefusal = "正在等待上一个操作完成，请稍候再试！";

// The scan list dialog.
inline constexpr const char* kScanDialogTitle = "文件扫描设置";
inline constexpr const char* kScanDirectoriesLabel = "需要扫描的目录（每行填写一个目录名）";
inline constexpr const char* kNameRulesLabel = "名称规则";
inline constexpr const char* kBrowseCaption = "选择目录";
inline constexpr const char* kStartScanCaption = "开始扫描";
inline constexpr const char* kCancelCaption = "取消";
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

// The cleaning confirmation.
inline constexpr const char* kCleaningConfirmationTitle = "目录文件清理确认";
inline constexpr const char* kCleaningConfirmCaption = "确定清理已选目录文件";
inline constexpr const char* kCleaningConfirmQuestion = kCleanQuestion;  // the pass's own question

}  // namespace desktop
