#include "desktop_win32/scan_config_dlg.h"

#include "common/messages/prompter.h"
#include "desktop/dialog_texts.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/win32_text.h"
#include "maintenance/scan/name_rules_setting.h"
#include "maintenance/scan/scan_list.h"

using namespace desktop;

namespace {
constexpr std::size_t kMaxPickedPathLength = 259;
}  // namespace

CScanConfigDlg::CScanConfigDlg(Prompter& prompter, FolderPicker pickFolder)
    : prompter_(prompter), pickFolder_(std::move(pickFolder)) {}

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
  int selected = 0;
  const NameRuleSet saved = qevLoadNameRuleSet();
  for (const RuleSetChoice& choice : kRuleSetChoices) {
    if (choice.set == saved) selected = static_cast<int>(choices.size());
    choices.emplace_back(choice.text);
  }
  qevFillDropDown(item(kRuleSetList), choices);
  qevSelectDropDown(item(kRuleSetList), selected);
  directoryText_ = qevLoadScanList();
  showStoredText();
  return true;
}

NameRuleSet CScanConfigDlg::chosenRuleSet() const {
  const int index = qevDropDownSelection(item(kRuleSetList));
  if (index < 0 || index >= static_cast<int>(kRuleSetChoices.size())) return NameRuleSet::Standard;
  return kRuleSetChoices[static_cast<std::size_t>(index)].set;
}

bool CScanConfigDlg::onCommand(int id, int notification) {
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

void CScanConfigDlg::showStoredText() { qevSetItemText(window(), kDirectoryEdit, directoryText_); }

void CScanConfigDlg::onBrowse() {
  std::string folder;
  if (!pickFolder_ || pickFolder_(window(), folder) != 1 || folder.empty() || folder.size() > kMaxPickedPathLength) {
    return;
  }
  // The stored text, not the edit: typing since the last save is replaced, as the list was meant.
  directoryText_ += folder + "\r\n";
  showStoredText();
}

void CScanConfigDlg::onStartScan() {
  directoryText_ = qevItemText(window(), kDirectoryEdit);
  std::string saved;
  const ScanListSave outcome = qevSaveScanList(prompter_, directoryText_, saved);
  if (outcome == ScanListSave::ListRefused) SetFocus(item(kDirectoryEdit));
  if (outcome != ScanListSave::Saved) return;
  directoryText_ = saved;
  showStoredText();
  if (qevSaveNameRuleSet(chosenRuleSet()) != 1) {
    prompter_.inform(qevNameRulesNotSavedMessage(), MessageIcon::Question);
    return;
  }
  if (!prompter_.askYesNo(kStartScanQuestion)) return;
  end(IDOK);
}
