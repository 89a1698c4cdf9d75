#pragma once
#include <windows.h>

#include <functional>

#include "desktop_win32/dialog_template.h"

// A dialog of the program, made from its in-memory template. The operator's program runs it
// modally (run); tests create it hidden (createHidden), drive it by command id through
// SendMessage(WM_COMMAND) and read its controls back, then read how it ended. Either way the
// same handlers run: a subclass gives its template, fills its controls in onInit and answers
// its commands in onCommand, ending the dialog with end(code).
class ModalDialog {
 public:
  virtual ~ModalDialog();
  ModalDialog() = default;
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

  // Modal: answers the code given to end(), IDCANCEL when closed otherwise, -1 when the dialog
  // could not be made.
  int run(HWND owner);
  // Modeless and hidden, for tests: the window until end() or destruction.
  HWND createHidden(HWND owner);
  // Sends the command of a control, as a click on it would.
  void click(int id);

  HWND window() const { return window_; }
  HWND item(int id) const { return GetDlgItem(window_, id); }
  bool ended() const { return ended_; }
  int endCode() const { return endCode_; }

 protected:
  virtual DialogTemplate layout() const = 0;
  // Fills the controls; true lets the system give the focus to the first control that takes it
  // (an edit then has its text selected), false after setting the focus itself.
  virtual bool onInit() { return true; }
  // A command of the dialog (a button's id). IDCANCEL ends the dialog unless handled here.
  virtual bool onCommand(int id, int notification) = 0;
  // A notification of a control (a list's click). false: not handled.
  virtual bool onNotify(const NMHDR& /*header*/) { return false; }
  // The close box and WM_CLOSE: end(IDCANCEL) unless a dialog that stays (a status window)
  // hides instead.
  virtual void onClose() { end(IDCANCEL); }
  void end(int code);

 private:
  static INT_PTR CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  bool modal_ = false;
  bool ended_ = false;
  int endCode_ = IDCANCEL;
};

// How the main window runs its dialogs: modally for the operator; tests give a function that
// creates the dialog hidden, drives it and answers its end code.
using DialogRunner = std::function<int(ModalDialog& dialog, HWND owner)>;
int qevRunDialogModally(ModalDialog& dialog, HWND owner);
