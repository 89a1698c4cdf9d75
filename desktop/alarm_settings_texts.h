#pragma once

// Texts of the alarm settings dialog (command 1081) in both forms of the desktop program.
namespace desktop {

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

}  // namespace desktop
