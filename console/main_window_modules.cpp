/*
 * Gathers the main window's workers and the commands of every module, each module tagged with its
 * owner. The commands are merged and then installed in the window, replacing its previous table.
 */
#include "console/main_window_modules.h"

#include "console/clean_commands.h"
#include "console/help_pane.h"
#include "console/log_download_commands.h"
#include "console/monitor_log_commands.h"
#include "console/restore_backup_command.h"
#include "console/scan_command.h"
#include "console/server_command.h"
#include "console/record_list_model.h"
#include "console/settings_commands.h"
#include "console/sorrelmede_dlg.h"
#include "console/window_workers.h"
#include "desktop/command_ids.h"
#include "desktop/main_window_commands.h"
#include "maintenance/scan/scan_watcher.h"

// The scan watcher needs only the worker context. The cleaning worker receives the window as well.
CSorrelmedeDlg::Workers qevMainWindowWorkers() {
  return {[](CSorrelmedeDlg&, const desktop::WorkerContext& context) { qevRunScanWatcher(context); },
          qevRunCleaningWorker};
}

WindowCommands qevMainWindowCommands(CSorrelmedeDlg& window) {
  using namespace command_id;
  // The list holds the window's own commands first, then each module's commands under its owner.
  const std::vector<ModuleCommands> modules = {
      {CommandOwner::MainWindow, window.ownCommands()},
      {CommandOwner::ScanAndCleaning,
       {{kScan, [&window] { qevRunScanCommand(window); }},
        {kClean, [&window] { qevRunCleanCommand(window); }},
        {kStopCleaning, [&window] { qevRunStopCleaningCommand(window); }},
        {kCompact, [&window] { desktop::qevRunCompactionCommandIn(window); }}}},
      {CommandOwner::Settings,
       {{kMonitorRules, [&window] { qevRunMonitorRulesCommand(window); }},
        {kAlarmSettings, [&window] { qevRunAlarmSettingsCommand(window); }}}},
      {CommandOwner::ServerList, {{kServerManagement, [&window] { qevRunServerManagementCommand(window); }}}},
      {CommandOwner::RestoreBackup, {{kRestoreBackup, [&window] { qevRunRestoreBackupCommand(window); }}}},
      {CommandOwner::LogDownload, qevLogDownloadCommands(window)},
      {CommandOwner::MonitorLog, qevMonitorLogCommands(window)},
  };
  // The merged list passes through qevKeepMonitorLogPlace before it is returned.
  return qevKeepMonitorLogPlace(window, qevAssembleWindowCommands(modules));
}

// Installing replaces the window's whole handler table.
void qevInstallModuleCommands(CSorrelmedeDlg& window) { window.installCommands(qevMainWindowCommands(window)); }
