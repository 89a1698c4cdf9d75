/*
 * Runs the toolkit-independent steps of the scan, compaction and restore commands. The window
 * supplies its dialogs, help pane and background wait as callbacks.
 */
#include "desktop/main_window_commands.h"

#include <vector>

#include "common/messages/prompter.h"
#include "maintenance/cleaning/compaction.h"
#include "maintenance/records/record_query.h"
#include "maintenance/restore/restore_command.h"

namespace desktop {

namespace {

// A message box has room for this many entries that stayed.
constexpr std::size_t kListedEntries = 20;

}  // namespace

void qevRunScanCommand(Prompter& prompter, const ScanListEditor& editScanList) {
  qevLaunchScan(prompter, RunningScannerPolicy::AskOperator, editScanList, qevStartInTerminal);
}

void qevRunCompactionCommand(Prompter& prompter, int recordRows,
                             const std::function<void(const std::string& helpUrl)>& showHelpPage,
                             const BackgroundWait& waitInBackground) {
  const CompactionStart start = qevBeginCompaction(prompter, recordRows, showHelpPage);
  // When the operator declines, nothing is waited for and no request is raised.
  if (!start.confirmed) return;
  Prompter* shownBy = &prompter;  // then runs on the window's thread, while the window lives
  waitInBackground(
      kWebServerStopWaitText,
      [start](const WorkerLoop& loop) { return qevStopWebServer(start, [&loop] { return loop.stopRequested(); }); },
      [shownBy] { qevRaiseCompactionRequest(*shownBy); });
}

void qevRestoreFromBackupDirectory(Prompter& prompter, const std::string& directory) {
  std::vector<RestoreItem> items;
  RestoreHooks hooks;
  hooks.onItem = [&items](const RestoreItem& item) { items.push_back(item); };
  RestoreResult result;
  // Only a result of 1 continues; any other value ends the command here with nothing further
  // shown.
  if (qevRunRestoreCommand(prompter, directory, false, hooks, result) != 1) return;
  // Reloaded before the summary appears, so the list already shows the restored entries.
  qevReloadAllRecords();
  std::string summary = qevRestoreSummaryText(result, false);
  const std::string left = qevRestoreLeftText(items, kListedEntries);
  // The entries that stayed follow a blank line, with kListedEntries as the limit; an empty text
  // adds nothing.
  if (!left.empty()) summary += "\r\n\r\n" + left;
  prompter.inform(summary, MessageIcon::Information);
}

}  // namespace desktop
