#pragma once
#include <array>

#include "desktop/command_ids.h"

// The "更多功能" menu of the main window: every command without a visible control, under a
// Chinese caption, run through the window's dispatch by id. A feature that brings such a command
// adds one row. An entry shows disabled while its command has no handler; the entry of a hidden
// check box shows and sets that box's state before its command runs.
namespace desktop {

struct MoreCommand {
  const char* caption;  // nullptr: a separator
  int id;
};

inline constexpr const char* kMoreCommandsCaption = "更多功能";
inline constexpr MoreCommand kMoreCommandsSeparator{nullptr, 0};

inline constexpr std::array kMoreCommands = {
    MoreCommand{"压缩数据库文件", command_id::kCompact},
    MoreCommand{"从备份目录恢复文件", command_id::kRestoreBackup},
    MoreCommand{"文件监控规则设置", command_id::kMonitorRules},
    MoreCommand{"监控报警设置", command_id::kAlarmSettings},
    kMoreCommandsSeparator,
    MoreCommand{"加入白名单", command_id::kWhitelist},
    MoreCommand{"上报可疑文件", command_id::kReportSuspicious},
    MoreCommand{"显示白名单文件", command_id::kShowWhitelistFiles},
    MoreCommand{"显示可疑文件", command_id::kShowSuspiciousFiles},
    MoreCommand{"显示木马类文件", command_id::kShowTrojanFiles},
    kMoreCommandsSeparator,
    MoreCommand{"显示今天的记录", command_id::kToday},
    MoreCommand{"显示昨天的记录", command_id::kYesterday},
    MoreCommand{"显示最近三天的记录", command_id::kLastThreeDays},
    MoreCommand{"显示最近一周的记录", command_id::kLastWeek},
    MoreCommand{"显示全部时间段的记录", command_id::kAllTime},
    kMoreCommandsSeparator,
    MoreCommand{"检查记录的文件是否存在", command_id::kCheckFilesRequest},
    MoreCommand{"删除重复记录", command_id::kDeleteDuplicatesRequest},
    kMoreCommandsSeparator,
    MoreCommand{"服务器管理", command_id::kServerManagement},
    MoreCommand{"下载日志", command_id::kDownloadLogs},
    MoreCommand{"清空并重新下载日志", command_id::kDownloadAgain},
    MoreCommand{"停止下载", command_id::kStopDownload},
    MoreCommand{"下载状态", command_id::kDownloadStatus},
    MoreCommand{"重新导入日志", command_id::kReimportLogs},
    MoreCommand{"查看监控日志记录", command_id::kShowLogRows},
};

}  // namespace desktop
