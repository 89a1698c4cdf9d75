/*
 * Shows a modeless information notice made of the program's message-box caption, the object's
 * text, an information icon and one OK button. A click on IDOK or an IDCANCEL command ends it with
 * that id.
 */
#include "desktop_win32/notice_window.h"

#include "desktop_win32/message_box_prompter.h"
#include "desktop_win32/win32_text.h"
#include "desktop/button_captions.h"

HWND NoticeWindow::show(HWND owner) {
  // Created hidden and then shown, so unlike run the call returns at once, and the window lives
  // until end or destruction.
  HWND window = createHidden(owner);
  if (window != nullptr) ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

DialogTemplate NoticeWindow::layout() const {
  DialogTemplate dialog(qevToWindowText(kMessageBoxCaption),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 460, 180);
  dialog.add({L"STATIC", L"", kIcon, SS_ICON | WS_VISIBLE, 0, 20, 20, 32, 32});
  dialog.add({L"STATIC", qevToWindowText(text_), kText, SS_LEFT | SS_NOPREFIX | WS_VISIBLE, 0, 68, 20, 372, 100});
  dialog.add({L"BUTTON", qevToWindowText(desktop::kOkCaption), IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 350, 136, 90, 30});
  return dialog;
}

bool NoticeWindow::onInit() {
  HICON information = LoadIconW(nullptr, IDI_INFORMATION);
  // Puts the system's information icon into the SS_ICON static.
  SendDlgItemMessageW(window(), kIcon, STM_SETICON, reinterpret_cast<WPARAM>(information), 0);
  return true;
}

bool NoticeWindow::onCommand(int id, int notification) {
  // Only IDOK and IDCANCEL clicks end the notice; any other command is left unhandled.
  if (notification != BN_CLICKED || (id != IDOK && id != IDCANCEL)) return false;
  end(id);
  return true;
}
