#pragma once
#include <functional>
#include <string>

#include "desktop_win32/modal_dialog.h"
#include "maintenance/settings/alarm_settings.h"

class Prompter;

// The alarm settings dialog (command 1081): the alarm addresses (edit 1046) and interval (edit
// 1083), the vendor's download page (1062), save (1084), alarm on (1086) and off (1073), close
// (1, IDOK). The edits and the three setting buttons are created disabled and nothing enables
// them: the dialog shows the settings, opens the download page and closes.
class CReportStatusConfigDlg : public ModalDialog {
 public:
  // openAddress opens an address in the desktop's browser (may be empty).
  CReportStatusConfigDlg(Prompter& prompter, std::function<bool(const std::string&)> openAddress);

  static constexpr int kUrlEdit = 1046;
  static constexpr int kIntervalEdit = 1083;
  static constexpr int kDownloadButton = 1062;
  static constexpr int kSaveButton = 1084;
  static constexpr int kAlarmOnButton = 1086;
  static constexpr int kAlarmOffButton = 1073;
  static constexpr int kCloseButton = IDOK;

  const AlarmSettings& settings() const { return settings_; }

 protected:
  DialogTemplate layout() const override;
  bool onInit() override;
  bool onCommand(int id, int notification) override;

 private:
  void onDownloadPage();
  void onSave();
  void showSettings();

  Prompter& prompter_;
  std::function<bool(const std::string&)> openAddress_;
  AlarmSettings settings_;
};
