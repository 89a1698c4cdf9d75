/*
 * Forwards the compaction command to the desktop layer's handler for the same window.
 */
#include "console/compaction_command.h"

#include "console/help_pane.h"
#include "console/record_list_model.h"
#include "console/sorrelmede_dlg.h"
#include "desktop/main_window_commands.h"

void qevRunCompactionCommand(CSorrelmedeDlg& window) { desktop::qevRunCompactionCommandIn(window); }
