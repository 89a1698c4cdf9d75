/*
 * Implements the restore command. runRestore either hands --all-since to restoreAllSince or checks
 * its own operands and restores one backup directory. Both paths go through restoreOne, which
 * builds the terminal hooks, runs the restore operation, prints the paths the backup lacks and the
 * summary, and returns how many entries are left. The callers add up those counts and turn them
 * into the exit status. The prompter is made once per command, so with --all-since the one --yes
 * setting answers for every pass.
 */
#include <vector>

#include "common/text/shown_name.h"
#include "cli/subcommand_table.h"
#include "cli/terminal.h"
#include "cli/terminal_prompter.h"
#include "common/files/paths.h"
#include "maintenance/journal/move_journal.h"
#include "maintenance/restore/restore_command.h"

namespace {

// Each item is copied so its backup path and place can be replaced with their shown names before
// it is formatted. Restored items update the single progress line, while every other outcome gets
// a line of its own that stays.
RestoreHooks terminalHooks(Terminal& terminal) {
  RestoreHooks hooks;
  hooks.onItem = [&terminal](const RestoreItem& item) {
    RestoreItem shown = item;
    shown.backupPath = qevShownName(item.backupPath);
    shown.place = qevShownName(item.place);
    if (item.outcome == RestoreOutcome::Restored) {
      terminal.progress(qevRestoreItemText(shown));
    } else {
      terminal.print(qevRestoreItemText(shown));
    }
  };
  return hooks;
}

// Restores one backup directory and prints its summary. The count of entries left (in the
// backup tree, or named but not in it); -1 when the directory was refused or not confirmed.
long restoreOne(TerminalPrompter& prompter, Terminal& terminal, const std::string& directory, bool dryRun,
                const std::vector<std::string>& only, bool& declined) {
  RestoreHooks hooks = terminalHooks(terminal);
  hooks.only = only;
  RestoreResult result;
  // The operation answers 1 when it ran, 2 when the operator declined the question, and anything
  // else on a failure. declined is set only for 2, so callers can tell the two -1 results apart.
  switch (qevRunRestoreCommand(prompter, directory, dryRun, hooks, result)) {
    case 1: break;
    case 2: declined = true; return -1;
    default: return -1;  // the operation told why
  }
  for (const std::string& path : result.notInBackup) {
    terminal.print("Not in the backup directory: " + qevShownName(path));
  }
  terminal.print(qevRestoreSummaryText(result, dryRun));
  // In a dry run nothing moves, so only the named paths the backup lacks count as left. Otherwise
  // taken places and entries not moved count too: 2 taken, 1 not moved and 1 missing give 4.
  if (dryRun) return static_cast<long>(result.notInBackup.size());
  return static_cast<long>(result.placeTaken + result.notMoved + result.notInBackup.size());
}

// "YYYY-MM-DD", optionally followed by " HH:MM:SS" or a part of it.
bool isDateText(const std::string& text) {
  // Each character is checked against the same position of the shape, where a 9 stands for any
  // digit, and the length must be 10 to 19. So a date with only the hour (13 characters) passes,
  // while a 9-character text or one with a letter in a digit place fails.
  static const std::string shape = "9999-99-99 99:99:99";
  if (text.size() < 10 || text.size() > shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == '9' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

// --all-since DATE: every pass the journal records from DATE on that has entries left, newest
// first.
int restoreAllSince(const ParsedOptions& options, Terminal& terminal) {
  const std::string since = options.value("all-since");
  // --all-since takes the place of both the backup directory and --path, so any operand or --path
  // is a usage error here.
  if (!options.operands.empty() || options.has("path")) {
    return qevUsageError(terminal, "give --all-since DATE or BACKUP_DIR, not both");
  }
  if (!isDateText(since)) return qevUsageError(terminal, "'" + since + "' is not a date (YYYY-MM-DD)");
  std::vector<CleaningPassRecord> passes = qevCleaningPasses(qevReadJournal());
  const bool dryRun = options.has("dry-run");
  TerminalPrompter prompter(terminal, options.has("yes"));
  long left = 0;
  int chosen = 0;
  // The list is walked from the last pass to the first. A pass is skipped when its time sorts
  // before since as text, or when as many entries were restored as it held. A date alone sorts
  // before any longer text that starts with it, so that day's passes are kept.
  for (auto pass = passes.rbegin(); pass != passes.rend(); ++pass) {
    if (pass->cleanedAt < since || pass->restored >= pass->entries) continue;
    ++chosen;
    terminal.print("Backup directory: " + qevShownName(pass->directory));
    bool declined = false;
    const long passLeft = restoreOne(prompter, terminal, pass->directory, dryRun, {}, declined);
    // A declined pass stops the loop; passes restored before it stay restored.
    if (declined) return terminal.failOnce("not confirmed; the passes after this one were not restored");
    // A pass the operation refused also stops the loop, after the operation's own failure line.
    if (passLeft < 0) return kExitFailure;
    left += passLeft;
  }
  // Printed only when no pass passed both tests; the command still ends with success.
  if (chosen == 0) terminal.print("Nothing to restore: the journal has no pass since " + since + " with entries left.");
  if (left > 0) return terminal.failOnce(std::to_string(left) + " of the entries stay in the backup tree (listed above)");
  return kExitSuccess;
}

int runRestore(const ParsedOptions& options, Terminal& terminal) {
  // --all-since is checked before any operand rule, so restoreAllSince reports operand errors in
  // its own words.
  if (options.has("all-since")) return restoreAllSince(options, terminal);
  const bool byPath = options.has("path");
  if (options.operands.empty()) return qevUsageError(terminal, "missing BACKUP_DIR");
  // Without --path there must be exactly one operand, the backup directory; with --path at least
  // one PATH must follow it. For example, "BACKUP a b --path" gives only = {a, b}.
  if (!byPath && options.operands.size() != 1) return qevUsageError(terminal, "give one BACKUP_DIR only");
  if (byPath && options.operands.size() < 2) return qevUsageError(terminal, "missing PATH after BACKUP_DIR");
  std::vector<std::string> absolute;
  // Every operand, the backup directory included, is made absolute first. If the current directory
  // cannot be read, nothing is restored.
  for (const std::string& operand : options.operands) {
    absolute.emplace_back();
    if (!qevAbsolutePath(operand, absolute.back())) {
      return terminal.failOnce("the current directory cannot be read; give absolute paths");
    }
  }
  TerminalPrompter prompter(terminal, options.has("yes"));
  bool declined = false;
  // This list is empty without --path, since the only operand is then the backup directory.
  const std::vector<std::string> only(absolute.begin() + 1, absolute.end());
  const long left = restoreOne(prompter, terminal, absolute.front(), options.has("dry-run"), only, declined);
  if (declined) return terminal.failOnce("not confirmed; nothing was changed");
  if (left < 0) return kExitFailure;
  if (left > 0) {
    // With --path, left also counts named paths the backup does not hold, so the message names
    // both cases.
    const std::string where = byPath ? "stay in the backup tree or are not in it" : "stay in the backup tree";
    return terminal.failOnce(std::to_string(left) + " of the entries " + where + " (listed above)");
  }
  return kExitSuccess;
}

}  // namespace

const Subcommand& qevRestoreSubcommand() {
  // Each option entry gives the long name, the short letter (0 for none) and whether the option
  // takes a value, as --all-since DATE does.
  static const Subcommand command{
      "restore",
      "restore [--yes] [--dry-run] (BACKUP_DIR [--path PATH...] | --all-since DATE)",
      "put the entries of a backup directory back",
      "Moves every entry below BACKUP_DIR, a backup directory of one cleaning pass\n"
      "(<volume root>/qev_dot_file_backup/<date>/<time>), back to the same path below its volume\n"
      "root, and gives the recorded entries that come back their state \"未处理\" again. An entry\n"
      "whose place is taken stays in the backup tree and is listed; directories left empty in the\n"
      "backup tree are removed. Links are moved as links and never followed; nothing is replaced.\n"
      "A restore that was interrupted is finished by running it again. With --path, only the\n"
      "entries at the given PATHs (their places, as sorrel list shows them unquoted) and what is\n"
      "below them go back; a PATH the backup directory does not hold is listed and counts as not\n"
      "restored.\n"
      "\n"
      "  -p, --path     the operands after BACKUP_DIR are the places of single entries\n"
      "      --all-since DATE  every pass that sorrel backups lists from DATE (YYYY-MM-DD, or with\n"
      "                 a time, \"YYYY-MM-DD HH:MM:SS\") on, with entries left, newest first\n"
      "  -n, --dry-run  list what would move and change nothing\n"
      "  -y, --yes      answer the question with yes (without a terminal it is answered no)\n"
      "  -h, --help     show this help\n",
      {{"dry-run", 'n', false}, {"path", 'p', false}, {"yes", 'y', false}, {"all-since", 0, true}},
      runRestore,
  };
  return command;
}
