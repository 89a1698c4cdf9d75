/*
 * Registers the server management command, which runs a new CSetServerIP modally over the main
 * window and ignores how it ended.
 */
#include "desktop_win32/server_commands.h"

#include "desktop/command_ids.h"
#include "desktop_win32/main_dialog.h"
#include "desktop_win32/set_server_ip.h"

std::vector<CommandPair> qevServerCommands() {
  return {{command_id::kServerManagement, [](CSorrelmedeDlg& window) {
             CSetServerIP dialog(window.prompter());
             window.desktop().runDialog(dialog, window.window());
           }}};
}
