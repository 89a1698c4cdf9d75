/*
 * Runs the clean and stop-cleaning commands of the main window. The rows checked in the record
 * list become path and record-id pairs for the cleaning request. A replaceable runner lets tests
 * answer the rename confirmation dialog without exec().
 */
#include "console/clean_commands.h"

#include <string>
#include <vector>

#include "console/record_list_model.h"
#include "console/rename_file_dlg.h"
#include "console/sorrelmede_dlg.h"
#include "maintenance/cleaning/clean_request.h"

namespace {

RenameDialogRunner& dialogRunner() {
  // Empty by default, so the dialog's own exec() runs.
  static RenameDialogRunner runner;
  return runner;
}

std::vector<CheckedEntry> checkedEntries(const RecordListModel& list) {
  std::vector<CheckedEntry> entries;
  for (int row = 0; row < list.rows(); ++row) {
    if (!list.isChecked(row)) continue;
    // Only checked rows are collected, each as its path text and its record-id text.
    entries.push_back({list.text(row, desktop::kPathColumn), list.text(row, desktop::kRecordIdColumn)});
  }
  return entries;
}

}  // namespace

void qevSetRenameDialogRunnerForTesting(RenameDialogRunner runner) { dialogRunner() = std::move(runner); }

void qevRunCleanCommand(CSorrelmedeDlg& window) {
  const auto confirm = [&window](const std::vector<std::string>& paths) {
    CReNameFileDlg dialog(window.prompter(), paths, &window);
    // The request proceeds only when the dialog closes as Accepted.
    const int result = dialogRunner() ? dialogRunner()(dialog) : dialog.exec();
    return result == QDialog::Accepted;
  };
  qevRequestCleaning(window.prompter(), window.recordList().rows(), checkedEntries(window.recordList()), confirm);
}

void qevRunStopCleaningCommand(CSorrelmedeDlg& window) { qevStopCleaning(window.prompter()); }
