/*
 * Asks for a folder and passes it to the restore step only when the picker returns 1.
 */
#include "console/restore_backup_command.h"

#include "console/folder_picker.h"
#include "console/sorrelmede_dlg.h"
#include "desktop/main_window_commands.h"

void qevRunRestoreBackupCommand(CSorrelmedeDlg& window) {
  std::string directory;
  if (qevBrowseFolder(&window, directory) != 1) return;
  desktop::qevRestoreFromBackupDirectory(window.prompter(), directory);
}
