#pragma once
#include <array>

#include "desktop/record_columns.h"

// Texts of the server list (command 1001) in both forms of the desktop program. The password
// is never shown in it.
namespace desktop {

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
inline constexpr const char* kServerModifyCaption = "修改";  // shown nowhere: hidden and disabled

}  // namespace desktop
