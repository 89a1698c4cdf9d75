#pragma once

// Captions of buttons that several dialogs of both forms of the desktop program show.
namespace desktop {

inline constexpr const char* kOkCaption = "确定";
inline constexpr const char* kCancelCaption = "取消";
inline constexpr const char* kCloseCaption = "关闭";
// A button that appends a folder picked by the operator to a list of directories.
inline constexpr const char* kBrowseCaption = "选择目录";

}  // namespace desktop
