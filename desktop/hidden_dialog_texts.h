#pragma once
#include <array>
#include <cstddef>

#include "desktop/record_columns.h"

// Texts of the dialogs of the hidden commands that both forms of the desktop program show: the
// monitor rules and alarm settings, the server list, the download status window and the
// confirmations of the whitelist and report commands. The monitor-log view's texts are in
// monitor_log_columns.h.
namespace desktop {

inline constexpr const char* kCloseCaption = "关闭";

// The monitor rules dialog (command 1053).
inline constexpr const char* kMonitorRulesTitle = "主动防御文件监控规则设置";
inline constexpr const char* kMonitorDirectoriesLabel = "需要监控的目录（每行填写一个目录名）";
inline constexpr const char* kMonitorScriptsLabel = "需要监控的脚本类型，例如， .ASP / .PHP / .ASPX / .ASHX ...";
inline constexpr const char* kMonitorScriptsNote = "说明：只需填写网站程序脚本的类型，图片、样式表等静态文件无需填写。";
inline constexpr const char* kMonitorWhitelistLabel =
    "文件目录白名单，这里的白名单目录文件不会进行改名拦截处理（支持 * 通配符）";
inline constexpr const char* kMonitorBrowseCaption = "选择目录";
inline constexpr const char* kMonitorStartCaption = "启动主动防御";
inline constexpr const char* kMonitorCancelCaption = "取消";

// The alarm settings dialog (command 1081).
inline constexpr const char* kAlarmSettingsTitle = "监控报警设置";
inline constexpr const char* kAlarmUrlsLabel = "文件监控报警网址（如果有多个，每行填写一个）";
inline constexpr const char* kAlarmIntervalLabel = "报警时间设置";
inline constexpr const char* kAlarmIntervalNote = "分钟，填写数字，默认 10 分钟，填写范围 10 - 1800 分钟";
inline constexpr const char* kAlarmExplanation =
    "说明：主控网站是您自行建立的 WEB 网站，安装我们提供的 ASP 程序后，被监控服务器上的文件发生变化时，"
    "会把报警信息提交到上面填写的主控网站报警网址，您可以在主控网站上查看全部服务器的报警记录。";
inline constexpr const char* kAlarmDownloadPageCaption = "进入主控下载网页";
inline constexpr const char* kAlarmSaveCaption = "测试设置";
inline constexpr const char* kAlarmOnCaption = "开启监控";
inline constexpr const char* kAlarmOffCaption = "停止监控";

// The server list (command 1001). The password is never shown in it.
inline constexpr const char* kServerListTitle = "服务器管理";
inline constexpr std::array kServerListColumns = {RecordColumn{"序号", 40, false}, RecordColumn{"IP", 100, false},
                                                  RecordColumn{"端口", 80, false}, RecordColumn{"用户名", 100, false},
                                                  RecordColumn{"备注", 300, false}};
inline constexpr const char* kServerIpLabel = "服务器IP地址";
inline constexpr const char* kServerPortLabel = "端口";
inline constexpr const char* kServerUserLabel = "用户名";
inline constexpr const char* kServerPasswordLabel = "密码";
inline constexpr const char* kServerRepeatedPasswordLabel = "重复密码";
inline constexpr const char* kServerRemarkLabel = "备注";
inline constexpr const char* kServerHint = "　　同一个服务器，如果有多个IP地址，只填写其中一个可用的公网IP地址即可。";
inline constexpr const char* kServerAddCaption = "增加";
inline constexpr const char* kServerDeleteCaption = "删除";
inline constexpr const char* kServerReloadCaption = "刷新服务器";
inline constexpr const char* kServerDeleteAllCaption = "删除全部IP地址";
inline constexpr const char* kServerModifyCaption = "修改";

// The download status window (command 1035).
inline constexpr const char* kDownloadStatusTitle = "日志文件下载状态";
inline constexpr std::array kDownloadStatusColumns = {
    RecordColumn{"序号", 40, false},    RecordColumn{"服务器IP", 100, false}, RecordColumn{"文件名", 200, false},
    RecordColumn{"大小", 80, true},     RecordColumn{"下载状态", 80, false},  RecordColumn{"导入数据库", 118, false}};
inline constexpr const char* kDownloadStatusReloadCaption = "刷新";
// Command 1035 when the window could not be made.
inline constexpr const char* kDownloadStatusFailed = "下载对话框建立失败！";

// The confirmations that list paths, one per line, before the whitelist and report commands.
struct TextsConfirmationLook {
  const char* title;
  int confirmId;
  const char* confirmCaption;
  const char* question;
  std::size_t reservedBytes;
};
inline constexpr TextsConfirmationLook kWhitelistConfirmationLook{
    "白名单文件", 1077, "加入白名单", "确定对选择的文件进行批量加入白名单吗？", 1024000};
inline constexpr TextsConfirmationLook kReportConfirmationLook{
    "上报文件确认", 1, "确定上报可疑文件", "确定上报选择的可疑文件吗？", 102400};

}  // namespace desktop
