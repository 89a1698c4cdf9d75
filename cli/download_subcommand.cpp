/*
 * Runs the "download" subcommand in the foreground. runDownload rejects operands and reads the
 * limits, applying any --jobs override. It then hands a closure to qevRunDownloadCommand, or to
 * qevRunDownloadAgainCommand when --clear is given. The closure runs qevRunDownloadWorker with
 * hooks that send messages to the prompter and each download event to the terminal as one line,
 * and it keeps the DownloadSummary the worker returns. Once a run has started, summaryText prints
 * the totals and exitCodeOf folds every failure into one closing line. qevDownloadSubcommand
 * returns the static descriptor that holds the help text and the option table.
 */
#include <vector>

#include "cli/subcommand_table.h"
#include "cli/terminal.h"
#include "cli/terminal_prompter.h"
#include "maintenance/logs/download_commands.h"
#include "maintenance/logs/download_state.h"

namespace {

// The lambdas capture terminal and prompter by reference, so the hooks are only valid while
// runDownload's caller still holds them; the worker uses them inside runHere, before runDownload
// returns.
DownloadHooks terminalHooks(Terminal& terminal, Prompter& prompter, const DownloadLimits& limits) {
  DownloadHooks hooks;
  hooks.limits = limits;
  hooks.show = [&prompter](const std::string& text, MessageIcon icon) { prompter.inform(text, icon); };
  hooks.onEvent = [&terminal](const DownloadEvent& event) { terminal.print(qevDownloadEventText(event)); };
  return hooks;
}

// Files that failed to download and files that were not stored are reported as one count, both in
// the summary line and in the exit line.
int failedFiles(const DownloadSummary& summary) { return summary.filesFailed + summary.filesNotStored; }

std::string summaryText(const DownloadSummary& summary) {
  std::string text = "下载结束：" + std::to_string(summary.servers) + " 个服务器，失败 " +
                     std::to_string(summary.serversFailed) + " 个；新下载 " + std::to_string(summary.filesFetched) +
                     " 个文件，已下载过 " + std::to_string(summary.filesAlreadyFetched) + " 个，失败 " +
                     std::to_string(failedFiles(summary)) + " 个";
  // The re-import and left-over counts are added only when they are nonzero, so a plain run ends
  // at the failure count.
  if (summary.filesImportedAgain > 0) text += "，重新导入 " + std::to_string(summary.filesImportedAgain) + " 个";
  if (summary.filesLeft > 0) text += "，留待下次下载 " + std::to_string(summary.filesLeft) + " 个";
  return text;
}

// The work failed when a server or a file was left behind; the next run tries them again.
int exitCodeOf(const DownloadSummary& summary, Terminal& terminal) {
  // A missing or empty server list is a failure even though no other count is set, and summaryText
  // was skipped for the same case in runDownload.
  if (!summary.serverListRead || summary.servers == 0) return kExitFailure;  // the operator was told
  std::vector<std::string> failed;
  if (summary.serversFailed > 0) {
    failed.push_back(std::to_string(summary.serversFailed) + " of " + std::to_string(summary.servers) +
                     " servers could not be reached, listed or finished");
  }
  if (failedFiles(summary) > 0) {
    failed.push_back(std::to_string(failedFiles(summary)) + " files were not fetched or imported");
  }
  if (summary.filesLeft > 0) failed.push_back(std::to_string(summary.filesLeft) + " files were left for the next download");
  if (summary.stopped) failed.push_back("the download was stopped");
  if (failed.empty()) return kExitSuccess;
  std::string line;
  // Parts are joined with "; ", so 1 of 3 servers failing plus a stop gives "1 of 3 servers could
  // not be reached, listed or finished; the download was stopped (listed above; ...)".
  for (const std::string& part : failed) line += (line.empty() ? "" : "; ") + part;
  return terminal.failOnce(line + " (listed above; the next download tries them again)");
}

// --jobs N overrides the DownloadJobs setting for this run.
bool readLimits(const ParsedOptions& options, DownloadLimits& limits, std::string& error) {
  // The settings are read first so that without --jobs every limit comes from them, and --jobs
  // replaces only limits.jobs.
  limits = qevReadDownloadLimits();
  if (!options.has("jobs")) return true;
  const std::string text = options.value("jobs");
  // Only one to three decimal digits reach std::stoi, so it cannot throw or overflow. Anything
  // else becomes 0 and fails the range check: "", "-4" and "1000" are refused, while "007" gives
  // 7.
  const bool digits = !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos;
  const int jobs = digits ? std::stoi(text) : 0;
  if (jobs < 1 || jobs > kMaxDownloadJobs) {
    error = "--jobs takes a number from 1 to " + std::to_string(kMaxDownloadJobs);
    return false;
  }
  limits.jobs = jobs;
  return true;
}

int runDownload(const ParsedOptions& options, Terminal& terminal) {
  if (!options.operands.empty()) return qevUsageError(terminal, "no operands expected");
  DownloadLimits limits;
  std::string error;
  if (!readLimits(options, limits, error)) return qevUsageError(terminal, error);
  // --yes lets the prompter answer its question with yes.
  TerminalPrompter prompter(terminal, options.has("yes"));
  DownloadState& state = qevDownloadState();
  DownloadSummary summary;
  // The run goes in the foreground: it has ended when the command returns.
  const auto runHere = [&] { summary = qevRunDownloadWorker(state, terminalHooks(terminal, prompter, limits)); };
  const DownloadStart started = options.has("clear") ? qevRunDownloadAgainCommand(prompter, state, runHere)
                                                     : qevRunDownloadCommand(prompter, state, runHere);
  switch (started) {
    case DownloadStart::Started: break;
    case DownloadStart::NotConfirmed: return terminal.failOnce("not confirmed; nothing was downloaded");
    case DownloadStart::Busy: return kExitFailure;  // the operator was told
  }
  // Printed under the same condition that makes exitCodeOf go past its early failure return.
  if (summary.serverListRead && summary.servers > 0) terminal.print(summaryText(summary));
  return exitCodeOf(summary, terminal);
}

}  // namespace

// The descriptor is built on the first call and shared afterwards; each option entry is a long
// name, a short letter (0 for none) and whether it takes a value.
const Subcommand& qevDownloadSubcommand() {
  static const Subcommand command{
      "download",
      "download [--yes] [--clear] [--jobs N]",
      "fetch the new monitor logs of every server and import them",
      "Runs one download in the foreground over every server of the server list, as the desktop\n"
      "program's download does: for each server a session with its log agent, the list of its\n"
      "log files, then every file that was not fetched before or has grown since, verified,\n"
      "stored in <program directory>/qev_log_file/fmlog as _<ip>_<name>, recorded and imported\n"
      "into the monitor log (a grown file's rows replace the ones it gave before). A file whose\n"
      "import failed is imported again. Several servers are served at once; the lines come per\n"
      "server and file in the order of the server list, then a summary. Only one download runs\n"
      "at a time in a program directory, also across processes.\n"
      "\n"
      "  -c, --clear   first empty the download records and the monitor log and delete the\n"
      "                downloaded files, so that every listed file is fetched anew\n"
      "  -j, --jobs N  serve up to N servers at once, 1 to 256 (default: DownloadJobs in\n"
      "                Sorrelscan.ini, else 32)\n"
      "  -y, --yes     answer the question with yes (without a terminal it is answered no)\n"
      "  -h, --help    show this help\n"
      "\n"
      "Limits from Sorrelscan.ini: DownloadServerMinutes (a server's turn, default 10) and\n"
      "DownloadMinFreeMB (free space kept on the disk of the download directory, default 1 GiB,\n"
      "or 5% of a smaller disk).\n"
      "\n"
      "Exit status 0 when every listed file was fetched and imported; 1 when a server could not\n"
      "be reached, listed or finished, a file could not be fetched or imported, or was left for\n"
      "the next download (the last line says how many of each); the next download tries them\n"
      "again.\n",
      {{"clear", 'c', false}, {"jobs", 'j', true}, {"yes", 'y', false}},
      runDownload,
  };
  return command;
}
