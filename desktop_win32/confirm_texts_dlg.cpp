/*
 * A modal dialog that joins the given texts into one read-only edit and needs two confirmations
 * before it ends with IDOK: the confirm button, then a yes/no question from the prompter. Any
 * other command, cancel included, is left to the base dialog because onCommand answers false for
 * it.
 */
#include "desktop_win32/confirm_texts_dlg.h"

#include "common/messages/prompter.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/win32_text.h"
#include "desktop/button_captions.h"

ConfirmTextsDlg::ConfirmTextsDlg(Prompter& prompter, const Look& look, const std::vector<std::string>& texts)
    : prompter_(prompter), look_(look) {
  // reservedBytes only sizes the buffer ahead; the text still grows past it when the lines are
  // longer.
  listedText_.reserve(look.reservedBytes);
  for (const std::string& text : texts) listedText_ += text + "\r\n";
}

DialogTemplate ConfirmTextsDlg::layout() const {
  // Sizes are pixels at 96 DPI, converted by DialogTemplate; the edit fills the top and both
  // buttons share one row below it.
  DialogTemplate dialog(qevToWindowText(look_.title), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                        620, 380);
  dialog.add({L"EDIT", L"", kTextsEdit,
              ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP |
                  WS_VISIBLE,
              WS_EX_CLIENTEDGE, 12, 12, 596, 310});
  dialog.add({L"BUTTON", qevToWindowText(look_.confirmCaption), look_.confirmId,
              BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 330, 334, 170, 30});
  dialog.add({L"BUTTON", qevToWindowText(desktop::kCancelCaption), IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 508, 334, 100,
              30});
  return dialog;
}

bool ConfirmTextsDlg::onInit() {
  qevSetItemText(window(), kTextsEdit, listedText_);
  // The list is read, not edited: the focus goes to the confirm button, the text stays unselected.
  SetFocus(item(look_.confirmId));
  return false;
}

bool ConfirmTextsDlg::onCommand(int id, int notification) {
  if (notification != BN_CLICKED || id != look_.confirmId) return false;
  // A No answer leaves the dialog open, and the click is still reported as handled.
  if (prompter_.askYesNo(look_.question)) end(IDOK);
  return true;
}
