/*
 * Runs the scan list dialog. desktop::ScanListSteps holds the directory text and does the loading,
 * appending and checking, while the dialog only moves text between that object and its controls.
 * onInit fills the rule-set drop-down from kRuleSetChoices, selects the saved set, and loads and
 * shows the saved list. Browse asks the picker for a folder; Start hands the edit's text and the
 * chosen rule set to steps_.start and acts on the outcome.
 */
#include "desktop_win32/scan_config_dlg.h"

#include "common/messages/prompter.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/win32_text.h"
#include "maintenance/scan/name_rules_setting.h"
#include "desktop/button_captions.h"
#include "desktop/scan_dialog_texts.h"

using namespace desktop;

CScanConfigDlg::CScanConfigDlg(Prompter& prompter, FolderPicker pickFolder)
    : steps_(prompter), pickFolder_(std::move(pickFolder)) {}

DialogTemplate CScanConfigDlg::layout() const {
  DialogTemplate dialog(qevToWindowText(kScanDialogTitle), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                        520, 376);
  dialog.add({L"STATIC", qevToWindowText(kScanDirectoriesLabel), -1, WS_VISIBLE, 0, 12, 10, 496, 20});
  dialog.add({L"EDIT", L"", kDirectoryEdit,
              ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP |
                  WS_VISIBLE,
              WS_EX_CLIENTEDGE, 12, 34, 496, 250});
  dialog.add({L"STATIC", qevToWindowText(kNameRulesLabel), -1, WS_VISIBLE, 0, 12, 298, 70, 20});
  dialog.add({L"COMBOBOX", L"", kRuleSetList, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 86, 294,
              422, 160});
  dialog.add({L"BUTTON", qevToWindowText(kBrowseCaption), kBrowseButton, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0,
              12, 332, 110, 30});
  dialog.add({L"BUTTON", qevToWindowText(kStartScanCaption), IDOK, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 282, 332,
              110, 30});
  dialog.add({L"BUTTON", qevToWindowText(kCancelCaption), IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 398, 332, 110,
              30});
  return dialog;
}

bool CScanConfigDlg::onInit() {
  std::vector<std::string> choices;
  // Index 0 stays selected when the saved set matches no choice.
  int selected = 0;
  const NameRuleSet saved = qevLoadNameRuleSet();
  for (const RuleSetChoice& choice : kRuleSetChoices) {
    // The index is taken before the push, so the saved set equal to the third choice selects 2; if
    // several choices match, the last one wins.
    if (choice.set == saved) selected = static_cast<int>(choices.size());
    choices.emplace_back(choice.text);
  }
  qevFillDropDown(item(kRuleSetList), choices);
  qevSelectDropDown(item(kRuleSetList), selected);
  steps_.loadSavedList();
  showStoredText();
  return true;
}

NameRuleSet CScanConfigDlg::chosenRuleSet() const {
  const int index = qevDropDownSelection(item(kRuleSetList));
  // No selection (-1), or an index past the choices, falls back to Standard.
  if (index < 0 || index >= static_cast<int>(kRuleSetChoices.size())) return NameRuleSet::Standard;
  return kRuleSetChoices[static_cast<std::size_t>(index)].set;
}

bool CScanConfigDlg::onCommand(int id, int notification) {
  // Only clicks on Browse and Start are handled here; any other click, including Cancel, returns
  // false.
  if (notification != BN_CLICKED) return false;
  if (id == kBrowseButton) {
    onBrowse();
    return true;
  }
  if (id == IDOK) {
    onStartScan();
    return true;
  }
  return false;
}

void CScanConfigDlg::showStoredText() { qevSetItemText(window(), kDirectoryEdit, steps_.storedText()); }

void CScanConfigDlg::onBrowse() {
  if (!pickFolder_) return;
  std::string folder;
  // Both the picker's result and the folder go to steps_, which decides whether to append; the
  // edit is refreshed only when it does.
  const int picked = pickFolder_(window(), folder);
  if (steps_.appendPickedFolder(picked, folder)) showStoredText();
}

void CScanConfigDlg::onStartScan() {
  const ScanListSteps::Start outcome =
      steps_.start(qevItemText(window(), kDirectoryEdit), chosenRuleSet(), [this] { showStoredText(); });
  // A refused list puts the focus on the edit, and only Confirmed ends the dialog; every other
  // outcome leaves it open.
  if (outcome == ScanListSteps::Start::ListRefused) SetFocus(item(kDirectoryEdit));
  if (outcome == ScanListSteps::Start::Confirmed) end(IDOK);
}
