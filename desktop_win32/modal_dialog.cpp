/*
 * Runs a dialog whose template is built in memory from layout(), either modally through run or
 * modelessly through createHidden. One static procedure stores the object pointer in DWLP_USER at
 * WM_INITDIALOG and routes commands, notifications and close requests to the object's handlers.
 * window_ holds the live handle. end finishes either mode, with EndDialog when modal or
 * DestroyWindow when modeless, and records ended_ and endCode_.
 */
#include "desktop_win32/modal_dialog.h"

// Only a modeless dialog that is still open is destroyed here; run clears a modal dialog's handle
// when it returns.
ModalDialog::~ModalDialog() {
  if (!modal_ && window_ != nullptr) DestroyWindow(window_);
}

int ModalDialog::run(HWND owner) {
  const std::vector<DWORD> data = layout().build();
  modal_ = true;
  ended_ = false;
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                                 reinterpret_cast<LPCDLGTEMPLATEW>(data.data()), owner, procedure,
                                                 reinterpret_cast<LPARAM>(this));
  // The modal dialog is gone once DialogBoxIndirectParamW returns; its result is the EndDialog
  // code, or -1 when the dialog could not be made.
  window_ = nullptr;
  return static_cast<int>(result);
}

HWND ModalDialog::createHidden(HWND owner) {
  const std::vector<DWORD> data = layout().build();
  modal_ = false;
  ended_ = false;
  CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(data.data()), owner,
                             procedure, reinterpret_cast<LPARAM>(this));
  // window_ was set by WM_INITDIALOG during the create call.
  return window_;
}

void ModalDialog::click(int id) {
  if (window_ != nullptr) SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item(id)));
}

void ModalDialog::end(int code) {
  ended_ = true;
  endCode_ = code;
  if (window_ == nullptr) return;
  if (modal_) {
    EndDialog(window_, code);
  } else {
    // The handle is cleared before DestroyWindow, so handlers running during destruction see no
    // live window.
    HWND window = window_;
    window_ = nullptr;
    DestroyWindow(window);
  }
}

INT_PTR CALLBACK ModalDialog::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<ModalDialog*>(lParam);
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    dialog->window_ = window;
    return dialog->onInit() ? TRUE : FALSE;
  }
  auto* dialog = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(window, DWLP_USER));
  if (dialog == nullptr) return FALSE;
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    // An unhandled IDCANCEL, such as from Esc, ends the dialog with IDCANCEL; every WM_COMMAND is
    // reported as handled.
    if (!dialog->onCommand(id, HIWORD(wParam)) && id == IDCANCEL) dialog->end(IDCANCEL);
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    if (!dialog->onNotify(*reinterpret_cast<const NMHDR*>(lParam))) return FALSE;
    // A handled notification answers 0 through DWLP_MSGRESULT.
    SetWindowLongPtrW(window, DWLP_MSGRESULT, 0);
    return TRUE;
  }
  if (message == WM_CLOSE) {
    dialog->onClose();
    return TRUE;
  }
  // Destroyed with its owner: the handle must not be destroyed again later.
  if (message == WM_NCDESTROY) dialog->window_ = nullptr;
  return FALSE;
}

int qevRunDialogModally(ModalDialog& dialog, HWND owner) { return dialog.run(owner); }
