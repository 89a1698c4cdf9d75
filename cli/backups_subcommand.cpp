/*
 * Reads the move journal, groups it into one record per cleaning pass with qevCleaningPasses, and
 * prints those passes either as one JSON array or as a text table. The Subcommand built below ties
 * the name, usage, help text and the single json flag to runBackups, which the subcommand table
 * calls with the parsed options.
 */
#include <vector>

#include "common/text/shown_name.h"
#include "cli/subcommand_table.h"
#include "cli/terminal.h"
#include "cli/text_table.h"
#include "common/text/json_text.h"
#include "maintenance/journal/move_journal.h"

namespace {

int runBackups(const ParsedOptions& options, Terminal& terminal) {
  // The subcommand takes no operands, so the first stray one is named in a usage error before the
  // journal is read.
  if (!options.operands.empty()) return qevUsageError(terminal, "unexpected argument '" + options.operands[0] + "'");
  const std::vector<CleaningPassRecord> passes = qevCleaningPasses(qevReadJournal());
  if (options.has("json")) {
    std::vector<std::string> objects;
    for (const CleaningPassRecord& pass : passes) {
      // The directory and date go in as JSON strings, while the two counts go in as bare digits
      // from std::to_string, so they come out as JSON numbers.
      objects.push_back(qevJsonObject({{"directory", qevJsonString(pass.directory)},
                                       {"cleaned", qevJsonString(pass.cleanedAt)},
                                       {"entries", std::to_string(pass.entries)},
                                       {"restored", std::to_string(pass.restored)}}));
    }
    terminal.write(qevJsonArray(objects) + "\n");
    return kExitSuccess;
  }
  std::vector<std::vector<std::string>> cells;
  for (const CleaningPassRecord& pass : passes) {
    cells.push_back({pass.cleanedAt, std::to_string(pass.entries), std::to_string(pass.restored),
                     qevShownName(pass.directory)});
  }
  // The count columns carry true and the text columns carry false; the cells of each row are in
  // the same order as these columns.
  const std::vector<TextColumn> columns = {{"Cleaned", false}, {"Entries", true}, {"Restored", true}, {"Backup directory", false}};
  for (const std::string& line : qevTextTableLines(columns, cells)) terminal.print(line);
  return kExitSuccess;
}

}  // namespace

const Subcommand& qevBackupsSubcommand() {
  // The command is a function-local static, so it is built once on the first call and every caller
  // gets a reference to the same object.
  static const Subcommand command{
      "backups",
      "backups [--json]",
      "list the cleaning passes and what became of them",
      "Lists the cleaning passes the journal (config/moves.jsonl and its rotated files) records,\n"
      "oldest first: when the pass moved its first entry, how many entries it moved, how many of\n"
      "them were restored since, and its backup directory, the BACKUP_DIR that 'sorrel restore'\n"
      "takes.\n"
      "\n"
      "      --json    one JSON array of objects with the keys directory, cleaned, entries and\n"
      "                restored\n"
      "  -h, --help    show this help\n",
      {{"json", 0, false}},
      runBackups,
  };
  return command;
}
