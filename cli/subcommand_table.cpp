/*
 * Builds every subcommand once, on the first call, and answers that same vector afterwards; its
 * order is the help's order.
 */
#include "cli/subcommand_table.h"

const std::vector<Subcommand>& qevSubcommands() {
  static const std::vector<Subcommand> table = {
      qevScanSubcommand(),
      qevListSubcommand(),
      qevCleanSubcommand(),
      qevRestoreSubcommand(),
      qevBackupsSubcommand(),
      qevServersSubcommand(),
      qevDownloadSubcommand(),
      qevImportSubcommand(),
      qevLogsSubcommand(),
  };
  return table;
}
