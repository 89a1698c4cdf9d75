// The modules of the main window: each gives its {id, handler} pairs; a new module adds its
// function here. The two workers that live as long as the window are named here as well.
#include <array>

#include "desktop_win32/command_table.h"
#include "desktop_win32/log_download_commands.h"
#include "desktop_win32/monitor_log_commands.h"
#include "desktop_win32/record_list_commands.h"
#include "desktop_win32/scan_clean_commands.h"
#include "desktop_win32/server_commands.h"
#include "desktop_win32/settings_commands.h"

namespace {

constexpr std::array kModules = {
    CommandModule{CommandOwner::MainWindow, qevRecordListCommands},
    CommandModule{CommandOwner::ScanAndCleaning, qevScanAndCleaningCommands},
    CommandModule{CommandOwner::Settings, qevSettingsCommands},
    CommandModule{CommandOwner::ServerList, qevServerCommands},
    CommandModule{CommandOwner::RestoreBackup, qevRestoreBackupCommands},
    CommandModule{CommandOwner::LogDownload, qevLogDownloadCommands},
    CommandModule{CommandOwner::MonitorLog, qevMonitorLogCommands},
};

}  // namespace

std::span<const CommandModule> qevMainDialogModules() { return kModules; }
