#pragma once
#include <functional>
#include <string>

#include "common/names/name_rules.h"
#include "desktop/scan_list_steps.h"
#include "desktop_win32/modal_dialog.h"

class Prompter;

// The scan list dialog: edits the website directories to scan (edit 1046, one per line) and the
// name rules of the scan (drop-down 1090), checks them and saves them: the list to
// config/ScanDir.txt, the rules to Sorrelscan.ini. Button 1080 "选择目录" appends a folder from
// the picker; button 1 "开始扫描" saves and asks; Yes ends the dialog with IDOK.
class CScanConfigDlg : public ModalDialog {
 public:
  using FolderPicker = std::function<int(HWND owner, std::string& path)>;
  CScanConfigDlg(Prompter& prompter, FolderPicker pickFolder);

  static constexpr int kDirectoryEdit = 1046;
  static constexpr int kBrowseButton = 1080;
  static constexpr int kRuleSetList = 1090;

  // The text kept by the dialog ("\r\n" line ends).
  const std::string& directoryText() const { return steps_.storedText(); }
  NameRuleSet chosenRuleSet() const;

 protected:
  DialogTemplate layout() const override;
  bool onInit() override;
  bool onCommand(int id, int notification) override;

 private:
  void onBrowse();
  void onStartScan();
  void showStoredText();

  desktop::ScanListSteps steps_;
  FolderPicker pickFolder_;
};
