/*
 * Supplies the settings entries of the command table: the monitor rules command and the alarm
 * settings command each build their dialog and run it modally over the main window.
 */
#include "desktop_win32/settings_commands.h"

#include "desktop/command_ids.h"
#include "desktop_win32/main_dialog.h"
#include "desktop_win32/modify_config_dlg.h"
#include "desktop_win32/report_status_config_dlg.h"

std::vector<CommandPair> qevSettingsCommands() {
  return {
      {command_id::kMonitorRules,
       [](CSorrelmedeDlg& window) {
         // The desktop's folder picker goes to the dialog, and the dialog's result is not looked
         // at.
         CModifyConfigDlg dialog(window.prompter(), window.desktop().pickFolder);
         window.desktop().runDialog(dialog, window.window());
       }},
      {command_id::kAlarmSettings,
       [](CSorrelmedeDlg& window) {
         // The desktop's address opener goes to this dialog in the same way.
         CReportStatusConfigDlg dialog(window.prompter(), window.desktop().openAddress);
         window.desktop().runDialog(dialog, window.window());
       }},
  };
}
