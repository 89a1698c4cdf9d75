#pragma once

// Texts of the main window itself that both forms of the desktop program show.
namespace desktop {

// The refusal of a command while the window waits for an earlier one.
inline constexpr const char* kWaitingRefusal = "正在等待上一个操作完成，请稍候再试！";
// The title of the notice shown while the window waits for a companion program.
inline constexpr const char* kWaitingTitle = "请稍候";

}  // namespace desktop
