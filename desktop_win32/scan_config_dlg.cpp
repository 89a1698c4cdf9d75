#include "desktop_win32/scan_config_dlg.h"

#include "common/messages/prompter.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/win32_text.h"
#include "maintenance/scan/name_rules_setting.h"
#include "maintenance/scan/scan_list.h"

namespace {

constexpr std::size_t kMaxPickedPathLength = 259;
constexpr const char* kStartQuestion = "确定开始扫描硬盘目录中的文件吗？";

struct RuleSetChoice {
  NameRuleSet set;
  const char* text;
};
constexpr RuleSetChoice kRuleSetChoices[] = {
    {NameRuleSet::Standard, "标准：设备名、设备名加扩展名、以点或空格结尾"},
    {NameRuleSet::Windows, "Windows：另加各版本 Windows 保留的设备名"},
    {NameRuleSet::Portable, "可移植：另加 Windows 无法存放的名称"},
};

}  // namespace

CScanConfigDlg::CScanConfigDlg(Prompter& prompter, FolderPicker pickFolder)
    : prompter_(prompter), pickFolder_(std::move(pickFolder)) {}

DialogTemplate CScanConfigDlg::layout() const {
  DialogTemplate dialog(qevToWindowText("文件扫描设置"), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                        520, 376);
  dialog.add({L"STATIC", qevToWindowText("需要扫描的目录（每行填写一个目录名）"), -1, WS_VISIBLE, 0, 12, 10, 496, 20});
  dialog.add({L"EDIT", L"", kDirectoryEdit,
              ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP |
                  WS_VISIBLE,
              WS_EX_CLIENTEDGE, 12, 34, 496, 250});
  dialog.add({L"STATIC", qevToWindowText("名称规则"), -1, WS_VISIBLE, 0, 12, 298, 70, 20});
  dialog.add({L"COMBOBOX", L"", kRuleSetList, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 86, 294,
              422, 160});
  dialog.add({L"BUTTON", qevToWindowText("选择目录"), kBrowseButton, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0,
              12, 332, 110, 30});
  dialog.add({L"BUTTON", qevToWindowText("开始扫描"), IDOK, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 282, 332,
              110, 30});
  dialog.add({L"BUTTON", qevToWindowText("取消"), IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 398, 332, 110,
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
  if (index < 0 || index >= static_cast<int>(std::size(kRuleSetChoices))) return NameRuleSet::Standard;
  return kRuleSetChoices[index].set;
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
  if (!prompter_.askYesNo(kStartQuestion)) return;
  end(IDOK);
}
