#pragma once
#include <functional>
#include <string>

#include "desktop_win32/modal_dialog.h"
#include "maintenance/settings/monitor_rules.h"

class Prompter;

// The file-monitor rules dialog (command 1053): the monitored directories (edit 1046), script
// extensions (edit 1054) and the whitelist (edit 1055). Button 1069 "选择目录" appends a folder
// from the picker; button 1045 "启动主动防御" (the default) checks, saves and asks, Yes ends the
// dialog with IDOK; button 1 "取消" ends it with IDCANCEL.
class CModifyConfigDlg : public ModalDialog {
 public:
  using FolderPicker = std::function<int(HWND owner, std::string& path)>;
  CModifyConfigDlg(Prompter& prompter, FolderPicker pickFolder);

  static constexpr int kDirectoriesEdit = 1046;
  static constexpr int kScriptsEdit = 1054;
  static constexpr int kWhitelistEdit = 1055;
  static constexpr int kBrowseButton = 1069;
  static constexpr int kStartButton = 1045;
  static constexpr int kCancelButton = 1;

  // The texts kept by the dialog ("\r\n" line ends).
  const MonitorRules& rules() const { return rules_; }

 protected:
  DialogTemplate layout() const override;
  bool onInit() override;
  bool onCommand(int id, int notification) override;

 private:
  void onBrowse();
  void onStart();
  void showRules();

  Prompter& prompter_;
  FolderPicker pickFolder_;
  MonitorRules rules_;
};
