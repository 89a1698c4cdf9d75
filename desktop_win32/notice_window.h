#pragma once
#include <string>

#include "desktop_win32/modal_dialog.h"

// A notice that work has begun elsewhere (a cleaning pass): the text beside the information icon
// and an OK button, in a window that does not block its owner. OK, Esc and the close box destroy
// it; so does the prompter when the work's own message takes its place.
class NoticeWindow : public ModalDialog {
 public:
  static constexpr int kIcon = 1100;
  static constexpr int kText = 1101;

  explicit NoticeWindow(std::string text) : text_(std::move(text)) {}
  // Made and shown modeless over the owner; nullptr when it could not be made.
  HWND show(HWND owner);

 protected:
  DialogTemplate layout() const override;
  bool onInit() override;
  bool onCommand(int id, int notification) override;

 private:
  std::string text_;
};
