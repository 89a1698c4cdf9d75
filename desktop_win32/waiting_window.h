#pragma once
#include <string>

#include "desktop_win32/modal_dialog.h"

// The notice that the main window waits for work running elsewhere (a companion program): a
// text and a moving bar over the window, which is disabled meanwhile. The operator cannot close
// it (Esc and the close box do nothing); the window destroys it when the wait ends.
class WaitingWindow : public ModalDialog {
 public:
  static constexpr int kText = 1102;
  static constexpr int kBusyBar = 1103;

  explicit WaitingWindow(std::string text) : text_(std::move(text)) {}
  ~WaitingWindow() override;
  // Made and shown modeless over the owner, which is disabled until the window goes; nullptr
  // when it could not be made.
  HWND show(HWND owner);

 protected:
  DialogTemplate layout() const override;
  bool onInit() override;
  bool onCommand(int id, int notification) override;
  void onClose() override {}

 private:
  std::string text_;
  HWND owner_ = nullptr;
};
