#pragma once

// Texts of the monitor rules dialog (command 1053) in both forms of the desktop program.
namespace desktop {

inline constexpr const char* kMonitorRulesTitle = "主动防御文件监控规则设置";
inline constexpr const char* kMonitorDirectoriesLabel = "需要监控的目录（每行填写一个目录名）";
inline constexpr const char* kMonitorScriptsLabel = "需要监控的脚本类型，例如， .ASP / .PHP / .ASPX / .ASHX ...";
inline constexpr const char* kMonitorScriptsNote = "说明：只需填写网站程序脚本的类型，图片、样式表等静态文件无需填写。";
inline constexpr const char* kMonitorWhitelistLabel =
    "文件目录白名单，这里的白名单目录文件不会进行改名拦截处理（支持 * 通配符）";
inline constexpr const char* kMonitorStartCaption = "启动主动防御";

}  // namespace desktop
