#pragma once
#include <cstddef>

#include "maintenance/cleaning/clean_request.h"

// The confirmations that list paths, one per line, before the cleaning, the whitelist and the
// report commands: how each looks in both forms of the desktop program.
namespace desktop {

struct TextsConfirmationLook {
  const char* title;
  int confirmId;
  const char* confirmCaption;
  const char* question;  // asked by the confirm button; Yes closes with OK
  std::size_t reservedBytes;
};
// The cleaning asks the pass's own question.
inline constexpr TextsConfirmationLook kCleaningConfirmationLook{"目录文件清理确认", 1, "确定清理已选目录文件",
                                                                 kCleanQuestion, 102400};
inline constexpr TextsConfirmationLook kWhitelistConfirmationLook{
    "白名单文件", 1077, "加入白名单", "确定对选择的文件进行批量加入白名单吗？", 1024000};
inline constexpr TextsConfirmationLook kReportConfirmationLook{
    "上报文件确认", 1, "确定上报可疑文件", "确定上报选择的可疑文件吗？", 102400};

}  // namespace desktop
