#pragma once
#include <windows.h>

#include "common/messages/prompter.h"

// The Prompter of the Win32 window: MessageBoxExW with the Simplified Chinese language id, so the
// buttons read 是(Y)/否(N) and 确定/取消 whatever the system's language.
class MessageBoxPrompter : public Prompter {
 public:
  explicit MessageBoxPrompter(HWND owner) : owner_(owner) {}
  void setOwner(HWND owner) { owner_ = owner; }
  PromptAnswer prompt(const std::string& text, MessageIcon icon, PromptButtons buttons) override;

 private:
  HWND owner_;
};

inline constexpr const char* kMessageBoxCaption = "Sorrelmede";
inline constexpr WORD kChineseLanguageId = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

// The MessageBoxExW style of an icon and a set of buttons; the answer of the button it returned.
UINT qevMessageBoxStyle(MessageIcon icon, PromptButtons buttons);
PromptAnswer qevMessageBoxAnswer(int button);
