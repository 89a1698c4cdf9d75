#include "desktop_win32/scan_clean_commands.h"

#include <vector>

#include "common/messages/prompter.h"
#include "desktop/command_ids.h"
#include "desktop/record_columns.h"
#include "desktop/shown_path.h"
#include "desktop_win32/confirm_texts_dlg.h"
#include "desktop_win32/main_dialog.h"
#include "desktop_win32/scan_config_dlg.h"
#include "maintenance/cleaning/clean_request.h"
#include "maintenance/cleaning/compaction.h"
#include "maintenance/records/record_query.h"
#include "maintenance/restore/restore_command.h"
#include "maintenance/scan/scan_launch.h"

using namespace command_id;

namespace {

// A message box has room for this many entries that stayed.
constexpr std::size_t kListedEntries = 20;

void scan(CSorrelmedeDlg& window) {
  const auto editScanList = [&window] {
    CScanConfigDlg dialog(window.prompter(), window.desktop().pickFolder);
    return window.desktop().runDialog(dialog, window.window()) == IDOK;
  };
  qevLaunchScan(window.prompter(), editScanList);
}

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
    for (const std::string& path : paths) shown.push_back(desktop::qevShownPath(path));
    ConfirmTextsDlg dialog(window.prompter(), kCleaningConfirmation, shown);
    return window.desktop().runDialog(dialog, window.window()) == IDOK;
  };
  qevRequestCleaning(window.prompter(), window.recordList().rows(), checkedEntries(window.recordList()), confirm);
}

void compact(CSorrelmedeDlg& window) {
  const auto showHelpPage = [&window](const std::string& helpUrl) {
    window.showHelpPane();
    window.helpPane().navigate(helpUrl);
  };
  const CompactionStart start = qevBeginCompaction(window.prompter(), window.recordList().rows(), showHelpPage);
  if (!start.confirmed) return;
  CSorrelmedeDlg* target = &window;
  window.waitInBackground(
      [start](const WorkerLoop& loop) { return qevStopWebServer(start, [&loop] { return loop.stopRequested(); }); },
      [target] { qevRaiseCompactionRequest(target->prompter()); });
}

void restoreBackup(CSorrelmedeDlg& window) {
  std::string directory;
  if (!window.desktop().pickFolder || window.desktop().pickFolder(window.window(), directory) != 1) return;
  std::vector<RestoreItem> items;
  RestoreHooks hooks;
  hooks.onItem = [&items](const RestoreItem& item) { items.push_back(item); };
  RestoreResult result;
  if (qevRunRestoreCommand(window.prompter(), directory, false, hooks, result) != 1) return;
  qevReloadAllRecords();
  std::string summary = qevRestoreSummaryText(result, false);
  const std::string left = qevRestoreLeftText(items, kListedEntries);
  if (!left.empty()) summary += "\r\n\r\n" + left;
  window.prompter().inform(summary, MessageIcon::Information);
}

}  // namespace

std::vector<CommandPair> qevScanAndCleaningCommands() {
  return {
      {kScan, scan},
      {kClean, clean},
      {kStopCleaning, [](CSorrelmedeDlg& window) { qevStopCleaning(window.prompter()); }},
      {kCompact, compact},
      {kRestoreBackup, restoreBackup},
  };
}
