#pragma once
#include <array>

#include "desktop/command_ids.h"
#include "desktop/record_columns.h"
#include "maintenance/logs/monitor_log_row.h"

// Texts of the monitor-log view: its columns (number with the check box, server ip, time, action, path,
// category, note, size and the row's key, practically invisible), the labels of the log query's
// lists, and what a list offers for "any value".
namespace desktop {

inline constexpr std::array<RecordColumn, monitor_log_column::kCount> kMonitorLogColumns = {{
    {"序号", 60, false},
    {"服务器IP", 110, false},
    {"时间", 140, false},
    {"动作", 70, false},
    {"文件路径", 360, false},
    {"文件类别", 170, false},
    {"说明", 160, false},
    {"文件大小", 80, true},
    {"id", 1, false},
}};

inline constexpr const char* kMonitorLogQueryCaption = "日志分析查询";
inline constexpr const char* kAnyChoiceText = "（全部）";

struct ChoiceList {
  int id;
  const char* label;
};
inline constexpr std::array kMonitorLogChoiceLists = {
    ChoiceList{command_id::kServerFilter, "服务器IP"}, ChoiceList{command_id::kActionFilter, "动作"},
    ChoiceList{command_id::kKindFilter, "文件类别"}, ChoiceList{command_id::kKeywordFilter, "记录关键字"}};

// Captions of the hidden commands the query offers as buttons.
inline constexpr const char* kWhitelistCaption = "加入白名单";
inline constexpr const char* kReportCaption = "上报可疑文件";
// The query's button that gives the record list's refresh (1047), which brings the list back.
inline constexpr const char* kBackToRecordsCaption = "返回记录列表";

}  // namespace desktop
