#pragma once
#include <array>

#include "desktop/command_ids.h"

// The controls of the main window with their ids, labels, visibility and places in a client
// area of 1000 x 680 pixels, the same in both forms of the desktop program. Hidden controls
// belong to functions reached only by command id.
namespace desktop {

enum class ControlKind { Button, CheckBox, DropDown };

struct ControlDefinition {
  int id;
  ControlKind kind;
  const char* label;
  bool visible;
  int x, y, width, height;
};

inline constexpr int kInitialClientWidth = 1000;
inline constexpr int kInitialClientHeight = 680;

// Layout of the panes: left and top of the record list, the progress bar's top and height, and
// the rules of the resize: the list ends kListBottomMargin above the bottom, the panes start
// kPaneTopFromBottom above it and are kPaneHeight high.
inline constexpr int kPaneLeft = 12;
inline constexpr int kRecordListTop = 104;
inline constexpr int kProgressTop = 84;
inline constexpr int kProgressHeight = 14;
inline constexpr int kPaneHeight = 180;
inline constexpr int kPaneTopFromBottom = 190;
inline constexpr int kListBottomMargin = 195;
// The title text 1036 and the "更多功能" button between the last command and "官方网站".
inline constexpr const char* kTitleCaption = "Tavernel";
// The title's face and height in pixels; where the face is missing, a sans-serif one stands in.
inline constexpr const char* kTitleFontFace = "宋体";
inline constexpr int kTitleFontPixels = 22;
inline constexpr int kMoreCommandsLeft = 798;
inline constexpr int kMoreCommandsWidth = 92;
inline constexpr int kButtonRowTop = 46;
inline constexpr int kButtonHeight = 30;

namespace detail {
using namespace command_id;
inline constexpr ControlKind B = ControlKind::Button;
}  // namespace detail

// Buttons, check boxes and drop-down lists. The record list, the title text, the progress bar
// and the two panes are made by the window itself.
inline constexpr std::array kMainWindowControls = {
    // The operator's row of buttons.
    ControlDefinition{command_id::kScan, detail::B, "扫描特殊带点文件", true, 12, 46, 140, 30},
    ControlDefinition{command_id::kClean, detail::B, "清理选择文件", true, 160, 46, 110, 30},
    ControlDefinition{command_id::kStopCleaning, detail::B, "停止清理文件", true, 278, 46, 110, 30},
    ControlDefinition{command_id::kRefresh, detail::B, "刷新记录", true, 396, 46, 90, 30},
    ControlDefinition{command_id::kClearRecords, detail::B, "清空记录", true, 494, 46, 90, 30},
    ControlDefinition{command_id::kCheckAll, detail::B, "全选 √", true, 592, 46, 90, 30},
    ControlDefinition{command_id::kUncheckAll, detail::B, "清除已选 √", true, 690, 46, 100, 30},
    ControlDefinition{command_id::kVendorWebSite, detail::B, "官方网站", true, 898, 46, 90, 30},
    // Functions reached by id only: created hidden, most without a caption.
    ControlDefinition{command_id::kCompact, detail::B, "", false, 0, 0, 10, 10},
    ControlDefinition{command_id::kReportSuspicious, detail::B, "", false, 0, 0, 10, 10},
    ControlDefinition{command_id::kWhitelist, detail::B, "", false, 0, 0, 10, 10},
    ControlDefinition{command_id::kShowWhitelistFiles, ControlKind::CheckBox, "显示白名单文件", false, 0, 0, 120, 20},
    ControlDefinition{command_id::kShowSuspiciousFiles, ControlKind::CheckBox, "显示可疑文件", false, 0, 0, 120, 20},
    ControlDefinition{command_id::kShowTrojanFiles, ControlKind::CheckBox, "显示木马类文件", false, 0, 0, 120, 20},
    ControlDefinition{command_id::kMonitorRules, detail::B, "", false, 0, 0, 10, 10},
    ControlDefinition{command_id::kAlarmSettings, detail::B, "", false, 0, 0, 10, 10},
    ControlDefinition{command_id::kCheckFilesRequest, detail::B, "", false, 0, 0, 10, 10},
    ControlDefinition{command_id::kDeleteDuplicatesRequest, detail::B, "", false, 0, 0, 10, 10},
    ControlDefinition{command_id::kToday, detail::B, "今天", false, 0, 0, 60, 24},
    ControlDefinition{command_id::kYesterday, detail::B, "昨天", false, 0, 0, 60, 24},
    ControlDefinition{command_id::kLastThreeDays, detail::B, "最近三天", false, 0, 0, 80, 24},
    ControlDefinition{command_id::kLastWeek, detail::B, "最近一周", false, 0, 0, 80, 24},
    ControlDefinition{command_id::kAllTime, detail::B, "全部时间段", false, 0, 0, 90, 24},
    // The log query: the monitor-log view lays these out in its group "日志分析查询".
    ControlDefinition{command_id::kServerFilter, ControlKind::DropDown, "", false, 0, 0, 120, 24},
    ControlDefinition{command_id::kActionFilter, ControlKind::DropDown, "", false, 0, 0, 120, 24},
    ControlDefinition{command_id::kKindFilter, ControlKind::DropDown, "", false, 0, 0, 120, 24},
    ControlDefinition{command_id::kKeywordFilter, ControlKind::DropDown, "", false, 0, 0, 120, 24},
    ControlDefinition{command_id::kRefillFilters, detail::B, "← 刷新  ", false, 0, 0, 80, 24},
    ControlDefinition{command_id::kFilterDefaults, detail::B, "← 默认值", false, 0, 0, 80, 24},
    ControlDefinition{command_id::kServerManagement, detail::B, "", false, 0, 0, 10, 10},
    ControlDefinition{command_id::kDownloadLogs, detail::B, "", false, 0, 0, 10, 10},
    ControlDefinition{command_id::kDownloadAgain, detail::B, "", false, 0, 0, 10, 10},
    ControlDefinition{command_id::kStopDownload, detail::B, "", false, 0, 0, 10, 10},
    ControlDefinition{command_id::kDownloadStatus, detail::B, "", false, 0, 0, 10, 10},
    ControlDefinition{command_id::kNoAction, detail::B, "", false, 0, 0, 10, 10},
};

// Command ids with no control of their own (menu items and commands reached by id only).
inline constexpr std::array kCommandsWithoutControl = {command_id::kOpenContainingFolder, command_id::kRestoreBackup,
                                                       command_id::kShowLogRows, command_id::kReimportLogs};

// The five range buttons and the four filter lists of the log query.
inline constexpr std::array kRangeButtons = {command_id::kToday, command_id::kYesterday, command_id::kLastThreeDays,
                                             command_id::kLastWeek, command_id::kAllTime};
inline constexpr std::array kFilterLists = {command_id::kServerFilter, command_id::kActionFilter,
                                            command_id::kKindFilter, command_id::kKeywordFilter};

}  // namespace desktop
