#pragma once
#include <functional>
#include <string>

#include "common/names/name_rules.h"

class Prompter;

namespace desktop {

// The steps of the scan list dialog, for any toolkit. The dialog keeps the list as text with
// "\r\n" line ends (storedText) and shows it in its edit 1046; the toolkit reads its controls,
// shows the text and ends the dialog.
class ScanListSteps {
 public:
  explicit ScanListSteps(Prompter& prompter) : prompter_(prompter) {}

  // The list as saved (config/ScanDir.txt), when the dialog opens.
  void loadSavedList();
  const std::string& storedText() const { return text_; }

  // Button 1080 "选择目录", once the folder picker answered picked (1: a folder was chosen): the
  // folder and a line end are appended to the stored text, not to the edit, so typing since the
  // last save is replaced, as the list was meant. False when nothing was appended (nothing
  // chosen, or a path longer than 259 bytes).
  bool appendPickedFolder(int picked, const std::string& folder);

  enum class Start {
    NotStarted,   // not saved (the operator was told why), or the operator said No
    ListRefused,  // the operator was told what is wrong with the list: the edit takes the focus
    Confirmed,    // saved, and the operator said Yes: the dialog ends with OK
  };
  // Button 1 "开始扫描": the edit's text becomes the stored text and is checked and saved; the
  // saved (normalised) list becomes the stored text and showStoredText shows it; the rule set is
  // saved; then the operator is asked whether to start.
  Start start(const std::string& editText, NameRuleSet rules, const std::function<void()>& showStoredText);

 private:
  Prompter& prompter_;
  std::string text_;
};

}  // namespace desktop
