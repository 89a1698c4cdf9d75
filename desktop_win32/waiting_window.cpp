#include "desktop_win32/waiting_window.h"

#include <commctrl.h>

#include "desktop/main_window_texts.h"
#include "desktop_win32/win32_text.h"

WaitingWindow::~WaitingWindow() {
  // The owner is enabled before this window goes, so the focus returns to it.
  if (owner_ != nullptr && IsWindow(owner_)) EnableWindow(owner_, TRUE);
}

HWND WaitingWindow::show(HWND owner) {
  HWND window = createHidden(owner);
  if (window == nullptr) return nullptr;
  owner_ = owner;
  if (owner_ != nullptr) EnableWindow(owner_, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

DialogTemplate WaitingWindow::layout() const {
  // A caption without a close box: the wait ends by itself.
  DialogTemplate dialog(qevToWindowText(desktop::kWaitingTitle), WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER,
                        400, 110);
  dialog.add({L"STATIC", qevToWindowText(text_), kText, SS_LEFT | SS_NOPREFIX | WS_VISIBLE, 0, 12, 12, 376, 44});
  dialog.add({PROGRESS_CLASSW, L"", kBusyBar, PBS_MARQUEE | WS_VISIBLE, 0, 12, 66, 376, 18});
  return dialog;
}

bool WaitingWindow::onInit() {
  SendDlgItemMessageW(window(), kBusyBar, PBM_SETMARQUEE, TRUE, 30);  // no known end: a moving bar
  return true;
}

bool WaitingWindow::onCommand(int id, int /*notification*/) { return id == IDOK || id == IDCANCEL; }
