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

constexpr std::array<CommandModule, 6> kModules = {
    qevRecordListCommands,
    qevScanAndCleaningCommands,
    qevSettingsCommands,
    qevServerCommands,
    qevLogDownloadCommands,
    qevMonitorLogCommands,
};

}  // namespace

std::span<const CommandModule> qevMainDialogModules() { return kModules; }
