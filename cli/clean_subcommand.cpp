/*
 * Checks the operands, loads the record list, picks rows (every row no pass has handled, or the
 * rows named by id or path), asks for confirmation and marks them, then runs one cleaning pass in
 * this process. The pass reports to the terminal through the hooks from terminalHooks. The exit
 * status comes from the pass result: it is a failure when the pass stopped early, when rows were
 * left behind in the store, or when fewer entries moved than were chosen.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "cli/record_state.h"
#include "common/text/shown_name.h"
#include "cli/subcommand_table.h"
#include "cli/terminal.h"
#include "cli/terminal_prompter.h"
#include "common/files/paths.h"
#include "common/store/datastore.h"
#include "common/store/store_error_text.h"
#include "maintenance/cleaning/clean_request.h"
#include "maintenance/cleaning/cleaning_pass.h"
#include "maintenance/records/record_query.h"

namespace {

constexpr const char* kStoreFailedMessage = kStoreErrorText;

// A record id as the scanner gives them (fid in sorrel list): digits and "_" only, at least one
// "_", so a list number is never taken for one.
bool isRecordIdShape(const std::string& text) {
  // For example, "12_3" passes, while "12" (a list number), "" and "1a_2" fail; ids longer than 64
  // characters are refused as well.
  return !text.empty() && text.size() <= 64 && text.find_first_not_of("0123456789_") == std::string::npos &&
         text.find('_') != std::string::npos;
}

// Rows chosen by record id or by path, in list order. False after a failure line for the first
// one that names no recorded entry, or an entry that is in the backup tree already.
bool pickNamed(const ParsedOptions& options, const std::vector<RecordRow>& rows, Terminal& terminal,
               std::vector<CheckedEntry>& picked) {
  const bool byPath = options.has("path");
  // Keeping the keys in a set collapses repeated operands, so a row named twice is picked once.
  std::set<std::string> wanted;
  for (const std::string& operand : options.operands) {
    std::string key = operand;
    // Relative paths are made absolute here so that they can match the stored row.path.
    if (byPath && !qevAbsolutePath(operand, key)) {
      terminal.fail("the current directory cannot be read; give the paths as absolute paths");
      return false;
    }
    const auto named = [&](const RecordRow& row) { return (byPath ? row.path : row.recordId) == key; };
    const auto found = std::find_if(rows.begin(), rows.end(), named);
    if (found == rows.end()) {
      terminal.fail(byPath ? "no recorded entry at " + qevShownName(key) + " (see sorrel list)"
                           : "no recorded entry with record id " + key +
                                 " (an id from before the last scan names nothing now; see sorrel list)");
      return false;
    }
    // A row already moved by an earlier pass is refused outright instead of being marked again.
    if (qevRecordStateCode(*found) == "moved") {
      terminal.fail(qevShownName(found->path) + " is in the backup tree already (see sorrel backups, sorrel restore)");
      return false;
    }
    wanted.insert(key);
  }
  // The rows are walked a second time so that the picked entries follow list order rather than
  // operand order; every row whose key is wanted gets added.
  for (const RecordRow& row : rows) {
    if (wanted.count(byPath ? row.path : row.recordId) != 0) picked.push_back({row.path, row.recordId});
  }
  return true;
}

std::string notCleanedReasonText(NotCleanedReason reason) {
  switch (reason) {
    case NotCleanedReason::UnreadableRecord: return "its recorded path cannot be decoded";
    case NotCleanedReason::NoVolume: return "no volume holds it, or it is a volume root";
    case NotCleanedReason::NoBackupDirectory: return "the backup directory of its volume could not be prepared";
    case NotCleanedReason::PathTooLong: return "its path is too long";
    case NotCleanedReason::Gone: return "nothing is at its path any more";
    case NotCleanedReason::NotLookedAt: return "it cannot be looked at, or is neither a file nor a directory";
    case NotCleanedReason::InBackupTree: return "it lies in the backup tree itself";
    case NotCleanedReason::DirectoryNotOpened:
      return "its directory cannot be opened (a link on its way, no access, a disk error)";
    case NotCleanedReason::OtherVolume: return "a mount point on its way puts it on another volume";
    case NotCleanedReason::MountBelow: return "a mount point lies at or below it";
    case NotCleanedReason::TargetExists: return "its place in the backup directory is taken";
    case NotCleanedReason::MoveFailed: return "the disk refused the move into the backup tree";
    case NotCleanedReason::MovedAlong: return "moved by this pass already, itself or with a directory above it";
  }
  // This is reached only for a value that matches no enumerator.
  return "";
}

CleaningPassHooks terminalHooks(Terminal& terminal, TerminalPrompter& prompter) {
  // The total is shared through a pointer, so the value that setProgressRange stores is the one
  // setProgressPosition reads, and the copies held by the lambdas outlive this call. terminal and
  // prompter are captured by reference, so both must outlive the pass.
  auto total = std::make_shared<int>(0);
  CleaningPassHooks hooks;
  hooks.setProgressRange = [total](int maximum) { *total = maximum; };
  hooks.setProgressPosition = [&terminal, total](int position) {
    terminal.progress("正在清理 " + std::to_string(position) + "/" + std::to_string(*total));
  };
  hooks.isActive = [] { return true; };
  hooks.show = [&prompter](const std::string& text, MessageIcon icon) { prompter.inform(text, icon); };
  hooks.reloadRecords = [] {};
  hooks.onNotCleaned = [&terminal](const NotCleanedEntry& entry) {
    // An entry carried into the backup tree inside a directory that was moved gets its own label,
    // because it did reach the backup tree.
    const bool along = entry.reason == NotCleanedReason::MovedAlong;
    terminal.print((along ? "Moved along: " : "Not moved: ") + qevShownName(entry.path) + " (" + notCleanedReasonText(entry.reason) +
                   ")");
  };
  return hooks;
}

int runClean(const ParsedOptions& options, Terminal& terminal) {
  const bool all = options.has("all");
  const bool byPath = options.has("path");
  // --all rules out both --path and operands; each run selects in exactly one way.
  if (all && (byPath || !options.operands.empty())) {
    return qevUsageError(terminal, "give --all, --path PATH... or RECORD_IDs, not more than one");
  }
  if (!all && options.operands.empty()) {
    return qevUsageError(terminal, byPath ? "missing PATH" : "missing RECORD_ID (or --all, or --path PATH...)");
  }
  for (const std::string& operand : options.operands) {
    // Only record ids have their shape checked; path operands are checked against the rows later,
    // in pickNamed.
    if (!byPath && !isRecordIdShape(operand)) {
      return qevUsageError(terminal, "'" + operand + "' is not a record id (the fid column of sorrel list)");
    }
  }
  std::vector<RecordRow> rows;
  if (qevLoadRecordList(rows) != 1) return terminal.failOnce(kStoreFailedMessage);
  std::vector<CheckedEntry> picked;
  if (all) {
    // Rows a pass handled keep their record of what became of the entry.
    for (const RecordRow& row : rows) {
      // Rows that a pass has handled keep showing what became of the entry, so --all leaves them
      // out.
      if (!qevRecordWasCleaned(row)) picked.push_back({row.path, row.recordId});
    }
    if (picked.empty()) {
      terminal.print(rows.empty() ? "Nothing to clean: no entry is recorded (sorrel scan records them)."
                                  : "Nothing to clean: every recorded entry was handled by a cleaning pass.");
      return kExitSuccess;
    }
  } else if (!pickNamed(options, rows, terminal, picked)) {
    return kExitFailure;
  }

  TerminalPrompter prompter(terminal, options.has("yes"));
  // The paths are listed only when a real question will follow; with --yes, or without a terminal,
  // the list is not shown.
  const auto confirm = [&](const std::vector<std::string>& paths) {
    // The operator sees what the desktop program's confirmation dialog lists.
    if (!options.has("yes") && terminal.canAsk()) {
      for (const std::string& path : paths) terminal.print(qevShownName(path));
    }
    return prompter.askYesNo(kCleanQuestion);
  };
  // A false result means the marking was not confirmed, and no row has been marked at that point.
  if (!qevMarkForCleaning(prompter, static_cast<int>(rows.size()), picked, confirm)) {
    return terminal.failOnce("not confirmed; nothing was changed");
  }
  // The date and time name the <date>/<time> level of the backup tree that the help text
  // describes.
  const CleaningPassTime when = qevCleaningPassTimeNow();
  const CleaningPassResult result = qevRunCleaningPass(terminalHooks(terminal, prompter), when.date, when.time);
  for (const std::string& directory : result.backupDirectories) terminal.print("Backup directory: " + qevShownName(directory));
  if (!result.summarized) return terminal.failOnce("the cleaning pass did not run to its end");
  // An entry carried into the backup tree by its moved directory counts as moved here.
  const unsigned chosen = std::max(result.marked, result.taken);
  const unsigned moved = result.moved + result.movedAlong;
  if (result.marked > result.taken) {
    terminal.print("Not moved: " + std::to_string(result.marked - result.taken) +
                   " marked entries beyond the rows one pass takes (run sorrel clean again)");
  }
  // This is checked before the moved count so that a store that lags behind is reported even when
  // every entry moved.
  if (result.rowsNotUpdated > 0) {
    // The entries moved as the lines above say; only their rows are behind.
    return terminal.failOnce(std::to_string(result.rowsNotUpdated) +
                             " entries were handled, but the data store did not take their outcome: their rows still "
                             "say marked (see sorrel list)");
  }
  if (moved < chosen) {
    return terminal.failOnce(std::to_string(chosen - moved) + " of the entries were not moved (listed above)");
  }
  return kExitSuccess;
}

}  // namespace

const Subcommand& qevCleanSubcommand() {
  // The command is a function-local static, built once on first use and shared by reference with
  // the subcommand table.
  static const Subcommand command{
      "clean",
      "clean [--yes] (--all | --path PATH... | RECORD_ID...)",
      "move recorded entries into the backup tree",
      "Marks the entries with the given record ids (the fid column of sorrel list, which the next\n"
      "scan does not reuse: an id from before it is refused), or at the given paths, or every entry\n"
      "that no cleaning pass has handled yet, and moves\n"
      "them in this process, as the desktop program's cleaning does, into\n"
      "<volume root>/qev_dot_file_backup/<date>/<time>/<path below the volume root>. Nothing is\n"
      "deleted. Prints the summary, the backup directories and a line with the reason for every\n"
      "entry that was not moved (\"Not moved: PATH (reason)\"; an entry inside a directory that\n"
      "the same pass moved is \"Moved along: PATH\"). Exit status 1 when any entry was not moved.\n"
      "\n"
      "  -a, --all     every entry of the list that no cleaning pass has handled\n"
      "  -p, --path    the operands are the entries' paths (relative ones below the current\n"
      "                directory), as sorrel list shows them unquoted\n"
      "  -y, --yes     answer the question with yes (without a terminal it is answered no)\n"
      "  -h, --help    show this help\n",
      {{"all", 'a', false}, {"path", 'p', false}, {"yes", 'y', false}},
      runClean,
  };
  return command;
}
