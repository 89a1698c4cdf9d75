#pragma once
#include <string>
#include <vector>

#include "desktop/texts_confirmation_looks.h"
#include "desktop_win32/modal_dialog.h"

class Prompter;

// A confirmation that lists texts, one per line, in the read-only edit 1046, with a confirm
// button that asks once more (Yes ends the dialog with IDOK) and a cancel button (2).
class ConfirmTextsDlg : public ModalDialog {
 public:
  using Look = desktop::TextsConfirmationLook;
  static constexpr int kTextsEdit = 1046;

  ConfirmTextsDlg(Prompter& prompter, const Look& look, const std::vector<std::string>& texts);
  // Every text followed by "\r\n", as edit 1046 shows it.
  const std::string& listedText() const { return listedText_; }

 protected:
  DialogTemplate layout() const override;
  bool onInit() override;
  bool onCommand(int id, int notification) override;

 private:
  Prompter& prompter_;
  Look look_;
  std::string listedText_;
};
