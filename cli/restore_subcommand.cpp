#include <vector>

#include "cli/shown_name.h"
#include "cli/subcommand_table.h"
#include "cli/terminal.h"
#include "cli/terminal_prompter.h"
#include "common/files/paths.h"
#include "maintenance/restore/restore_command.h"

namespace {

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

int runRestore(const ParsedOptions& options, Terminal& terminal) {
  const bool byPath = options.has("path");
  if (options.operands.empty()) return qevUsageError(terminal, "missing BACKUP_DIR");
  if (!byPath && options.operands.size() != 1) return qevUsageError(terminal, "give one BACKUP_DIR only");
  if (byPath && options.operands.size() < 2) return qevUsageError(terminal, "missing PATH after BACKUP_DIR");
  std::vector<std::string> absolute;
  for (const std::string& operand : options.operands) {
    absolute.emplace_back();
    if (!qevAbsolutePath(operand, absolute.back())) {
      return terminal.failOnce("the current directory cannot be read; give absolute paths");
    }
  }
  const bool dryRun = options.has("dry-run");
  TerminalPrompter prompter(terminal, options.has("yes"));
  RestoreHooks hooks = terminalHooks(terminal);
  hooks.only.assign(absolute.begin() + 1, absolute.end());
  RestoreResult result;
  switch (qevRunRestoreCommand(prompter, absolute.front(), dryRun, hooks, result)) {
    case 1: break;
    case 2: return terminal.failOnce("not confirmed; nothing was changed");
    default: return kExitFailure;  // the operation told why
  }
  for (const std::string& path : result.notInBackup) {
    terminal.print("Not in the backup directory: " + qevShownName(path));
  }
  terminal.print(qevRestoreSummaryText(result, dryRun));
  const std::size_t left = result.placeTaken + result.notMoved + result.notInBackup.size();
  if (left > 0 && (!dryRun || !result.notInBackup.empty())) {
    const std::string where = result.notInBackup.empty() ? "stay in the backup tree" : "stay in the backup tree or are not in it";
    return terminal.failOnce(std::to_string(left) + " of the entries " + where + " (listed above)");
  }
  return kExitSuccess;
}

}  // namespace

const Subcommand& qevRestoreSubcommand() {
  static const Subcommand command{
      "restore",
      "restore [--yes] [--dry-run] BACKUP_DIR [--path PATH...]",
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
      "  -n, --dry-run  list what would move and change nothing\n"
      "  -y, --yes      answer the question with yes (without a terminal it is answered no)\n"
      "  -h, --help     show this help\n",
      {{"dry-run", 'n', false}, {"path", 'p', false}, {"yes", 'y', false}},
      runRestore,
  };
  return command;
}
