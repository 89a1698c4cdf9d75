#pragma once
#include <array>

#include "desktop/record_columns.h"

// Texts of the log download status window (command 1035) in both forms of the desktop program.
namespace desktop {

inline constexpr const char* kDownloadStatusTitle = "日志文件下载状态";
inline constexpr std::array kDownloadStatusColumns = {
    RecordColumn{"序号", 40, false},    RecordColumn{"服务器IP", 100, false}, RecordColumn{"文件名", 200, false},
    RecordColumn{"大小", 80, true},     RecordColumn{"下载状态", 80, false},  RecordColumn{"导入数据库", 118, false}};
inline constexpr const char* kDownloadStatusReloadCaption = "刷新";
// Command 1035 when the window could not be made.
inline constexpr const char* kDownloadStatusFailed = "下载对话框建立失败！";

}  // namespace desktop
