/*
 * Handlers for scanning, cleaning, stopping a clean, compaction and restoring a backup, each
 * reached through the main dialog. Scan and clean pass the shared desktop logic a callback; the
 * callback runs a modal dialog over the main window and returns whether that dialog ended with
 * IDOK. Cleaning works on the rows whose box is checked, taking each row's stored path and record
 * id.
 */
#include "desktop_win32/scan_clean_commands.h"

#include <vector>

#include "common/messages/prompter.h"
#include "desktop/command_ids.h"
#include "desktop/main_window_commands.h"
#include "desktop/record_columns.h"
#include "desktop/shown_path.h"
#include "desktop_win32/confirm_texts_dlg.h"
#include "desktop_win32/main_dialog.h"
#include "desktop_win32/scan_config_dlg.h"
#include "maintenance/cleaning/clean_request.h"

using namespace command_id;

namespace {

void scan(CSorrelmedeDlg& window) {
  // Each call builds a new CScanConfigDlg and returns true only for IDOK.
  const auto editScanList = [&window] {
    CScanConfigDlg dialog(window.prompter(), window.desktop().pickFolder);
    return window.desktop().runDialog(dialog, window.window()) == IDOK;
  };
  desktop::qevRunScanCommand(window.prompter(), editScanList);
}

// Uses storedText, so the paths and ids are the loader's texts, not the quoted forms the list
// shows.
std::vector<CheckedEntry> checkedEntries(const RecordListView& list) {
  std::vector<CheckedEntry> entries;
  for (int row = 0; row < list.rows(); ++row) {
    if (list.isChecked(row)) {
      entries.push_back({list.storedText(row, desktop::kPathColumn), list.storedText(row, desktop::kRecordIdColumn)});
    }
  }
  return entries;
}

void clean(CSorrelmedeDlg& window) {
  const auto confirm = [&window](const std::vector<std::string>& paths) {
    std::vector<std::string> shown;
    // The confirmation shows paths through qevShownPath, while the entries handed to cleaning keep
    // the unquoted stored paths.
    for (const std::string& path : paths) shown.push_back(desktop::qevShownPath(path));
    ConfirmTextsDlg dialog(window.prompter(), desktop::kCleaningConfirmationLook, shown);
    return window.desktop().runDialog(dialog, window.window()) == IDOK;
  };
  // The total row count is passed along with the checked entries.
  qevRequestCleaning(window.prompter(), window.recordList().rows(), checkedEntries(window.recordList()), confirm);
}

void compact(CSorrelmedeDlg& window) { desktop::qevRunCompactionCommandIn(window); }

void restoreBackup(CSorrelmedeDlg& window) {
  std::string directory;
  // A missing picker, or any result other than 1, ends the command without a message.
  if (!window.desktop().pickFolder || window.desktop().pickFolder(window.window(), directory) != 1) return;
  desktop::qevRestoreFromBackupDirectory(window.prompter(), directory);
}

}  // namespace

std::vector<CommandPair> qevScanAndCleaningCommands() {
  return {
      {kScan, scan},
      {kClean, clean},
      {kStopCleaning, [](CSorrelmedeDlg& window) { qevStopCleaning(window.prompter()); }},
      {kCompact, compact},
  };
}

std::vector<CommandPair> qevRestoreBackupCommands() { return {{kRestoreBackup, restoreBackup}}; }
