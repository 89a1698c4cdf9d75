#pragma once
#include <windows.h>

#include <memory>

#include "common/messages/prompter.h"

class NoticeWindow;

// The Prompter of the Win32 window: MessageBoxExW with the Simplified Chinese language id, so the
// buttons read 是(Y)/否(N) and 确定/取消 whatever the system's language. A notice is a window
// of its own that does not block the owner and closes on closeNotice() or the next notice.
class MessageBoxPrompter : public Prompter {
 public:
  explicit MessageBoxPrompter(HWND owner);
  ~MessageBoxPrompter() override;
  void setOwner(HWND owner) { owner_ = owner; }
  PromptAnswer prompt(const std::string& text, MessageIcon icon, PromptButtons buttons) override;
  void notice(const std::string& text) override;
  void closeNotice() override;
  // The notice's window shown now, nullptr when none.
  HWND openNotice() const;

 private:
  HWND owner_;
  std::unique_ptr<NoticeWindow> notice_;
};

inline constexpr const char* kMessageBoxCaption = "Sorrelmede";
inline constexpr WORD kChineseLanguageId = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

// The MessageBoxExW style of an icon and a set of buttons; the answer of the button it returned.
UINT qevMessageBoxStyle(MessageIcon icon, PromptButtons buttons);
PromptAnswer qevMessageBoxAnswer(int button);
