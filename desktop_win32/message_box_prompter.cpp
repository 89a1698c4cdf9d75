/*
 * Shows prompts as Win32 message boxes owned by the current owner window, and keeps at most one
 * modeless notice. prompt turns the text and fixed caption into window text, maps the icon and
 * buttons to a style, and maps the returned button back to an answer. notice drops any open notice
 * first and falls back to a modal information prompt when the new notice's window cannot be shown.
 */
#include "desktop_win32/message_box_prompter.h"

#include "desktop_win32/notice_window.h"
#include "desktop_win32/win32_text.h"

// Icon bits and button bits are ORed together; an icon value outside the four cases adds no icon
// bits.
UINT qevMessageBoxStyle(MessageIcon icon, PromptButtons buttons) {
  UINT style = 0;
  switch (icon) {
    case MessageIcon::Question: style = MB_ICONQUESTION; break;
    case MessageIcon::Information: style = MB_ICONINFORMATION; break;
    case MessageIcon::Warning: style = MB_ICONEXCLAMATION; break;
    case MessageIcon::Stop: style = MB_ICONHAND; break;
  }
  switch (buttons) {
    case PromptButtons::Ok: style |= MB_OK; break;
    case PromptButtons::YesNo: style |= MB_YESNO; break;
    case PromptButtons::OkCancel: style |= MB_OKCANCEL; break;
  }
  return style;
}

// Any other return, such as IDCANCEL or 0 when MessageBoxExW fails, becomes Cancel.
PromptAnswer qevMessageBoxAnswer(int button) {
  switch (button) {
    case IDYES: return PromptAnswer::Yes;
    case IDNO: return PromptAnswer::No;
    case IDOK: return PromptAnswer::Ok;
    default: return PromptAnswer::Cancel;
  }
}

PromptAnswer MessageBoxPrompter::prompt(const std::string& text, MessageIcon icon, PromptButtons buttons) {
  const std::wstring body = qevToWindowText(text);
  const std::wstring caption = qevToWindowText(kMessageBoxCaption);
  const int button =
      MessageBoxExW(owner_, body.c_str(), caption.c_str(), qevMessageBoxStyle(icon, buttons), kChineseLanguageId);
  return qevMessageBoxAnswer(button);
}

MessageBoxPrompter::MessageBoxPrompter(HWND owner) : owner_(owner) {}

MessageBoxPrompter::~MessageBoxPrompter() = default;

void MessageBoxPrompter::notice(const std::string& text) {
  closeNotice();
  notice_ = std::make_unique<NoticeWindow>(text);
  // A notice that could not be made is told modally instead, as where nothing can stay open.
  if (notice_->show(owner_) == nullptr) {
    notice_.reset();
    inform(text, MessageIcon::Information);
  }
}

void MessageBoxPrompter::closeNotice() { notice_.reset(); }

HWND MessageBoxPrompter::openNotice() const { return notice_ ? notice_->window() : nullptr; }
