/*
 * Implements the scan command. runScan checks the command line and then hands qevLaunchScan two
 * callbacks: prepareScan, which saves the named directories as the scan list and saves the chosen
 * rule set, and a starter that runs the scanner through CollectedScannerRun. CollectedScannerRun
 * passes the scanner's output to ScannerOutput and times the run. After a run, finishScan reads
 * the counts from the data store, prints the summary in the form the options ask for, writes the
 * metrics file and picks the exit status. The CollectedScannerRun object is the state these steps
 * share.
 */
#include <chrono>
#include <vector>

#include "cli/scan_metrics.h"
#include "cli/scanner_output.h"
#include "common/text/shown_name.h"
#include "cli/subcommand_table.h"
#include "cli/terminal.h"
#include "cli/terminal_prompter.h"
#include "common/files/exe_dir.h"
#include "common/files/paths.h"
#include "common/messages/operator_message.h"
#include "common/platform/process.h"
#include "common/store/datastore.h"
#include "common/store/store_error_text.h"
#include "common/text/json_text.h"
#include "common/text/trim.h"
#include "maintenance/records/record_query.h"
#include "maintenance/scan/name_rules_setting.h"
#include "maintenance/scan/scan_launch.h"
#include "maintenance/scan/scan_list.h"

namespace {

constexpr const char* kStoreFailedMessage = kStoreErrorText;

// A directory name with a control character in it would be cut apart by the line ends of the
// scan list (one line break makes two directories, and the named one is never scanned).
bool holdsControlCharacter(const std::string& text) {
  // Bytes below 0x20 and the byte 0x7F are refused. Bytes of multibyte UTF-8 characters are 0x80
  // or above, so names in any script pass.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// A saved list holding only white space counts as having no directory.
bool hasDirectoryLine(const std::string& list) { return !qevTrimWhiteSpace(list).empty(); }

// The scan list text of the directories named on the command line, made absolute.
bool scanListOf(const std::vector<std::string>& directories, std::string& text) {
  // Each path ends in "\r\n". On a failure the partly built text is dropped, because the caller
  // stops.
  for (const std::string& directory : directories) {
    std::string absolute;
    if (!qevAbsolutePath(directory, absolute)) return false;
    text += absolute + "\r\n";
  }
  return true;
}

// The scan list to use: the given directories saved first, else the saved list. False after a
// failure line.
bool prepareScanList(const ParsedOptions& options, Prompter& prompter, Terminal& terminal,
                     const std::string& programDir) {
  // With no operands the saved list is used as it stands, and the scan goes on only if that list
  // names some directory.
  if (options.operands.empty()) {
    if (hasDirectoryLine(qevLoadScanList())) return true;
    terminal.fail("no directory to scan: name them (sorrel scan DIR...) or list them in " + programDir +
                  "config/ScanDir.txt");
    return false;
  }
  std::string text;
  if (!scanListOf(options.operands, text)) {
    terminal.fail("the current directory cannot be read; name the directories with absolute paths");
    return false;
  }
  std::string saved;
  // Any save outcome other than Saved stops the scan here.
  return qevSaveScanList(prompter, text, saved) == ScanListSave::Saved;
}

int countedRows(const std::string& condition, int& rows) {
  std::string count;
  // condition is appended to the query as it is, so it must start with a space. The function
  // returns 1 with rows set, or 0 when the store could not be read.
  if (qevReadFirstValue("select count(*) as recorded from fileinfo" + condition, "recorded", count) != 1) return 0;
  rows = std::stoi(count);
  return 1;
}

int recordedRows(int& rows) { return countedRows("", rows); }

// The figures of a scan that ran (complete or not) for --metrics; a failure line when they could
// not be written.
void writeMetrics(const ParsedOptions& options, Terminal& terminal, ScanMetrics metrics, bool ran) {
  if (!options.has("metrics")) return;
  int files = 0;
  int directories = 0;
  // The counts are read only for a run that got to its end; otherwise files and directories stay
  // 0. filetype 1 is counted as files and 2 as directories. metrics is a copy, so the caller's
  // figures are not changed.
  if (ran && countedRows(" where filetype = 1", files) == 1 && countedRows(" where filetype = 2", directories) == 1) {
    metrics.files = static_cast<std::uint64_t>(files);
    metrics.directories = static_cast<std::uint64_t>(directories);
  }
  // The time is taken here, when the figures are written, as whole Unix seconds.
  metrics.now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string path;
  // A failure to write only prints a line; the exit status of the scan is not changed by it.
  if (!qevAbsolutePath(options.value("metrics"), path) || qevWriteScanMetrics(path, metrics) != 1) {
    terminal.fail("the metrics file " + options.value("metrics") + " could not be written");
  }
}

// --quiet: only what was found, one path per line.
int printFound(Terminal& terminal) {
  std::vector<RecordRow> rows;
  // A load failure returns 0, which finishScan reports as a store failure.
  if (qevLoadRecordList(rows) != 1) return 0;
  for (const RecordRow& row : rows) terminal.print(qevShownName(row.path));
  return 1;
}

// The exit status of a scan that ran to its end: incomplete outweighs found.
int completedScanStatus(int recorded, std::size_t notWalked) {
  // For example, 5 entries with 1 directory not walked give kExitIncomplete, and 0 entries with
  // none not walked give kExitSuccess.
  if (notWalked > 0) return kExitIncomplete;
  return recorded > 0 ? kExitSpecialEntries : kExitSuccess;
}

std::string notWalkedJson(const std::vector<ScannerOutput::NotWalked>& notWalked) {
  std::vector<std::string> objects;
  for (const ScannerOutput::NotWalked& directory : notWalked) {
    objects.push_back(qevJsonObject({{"path", qevJsonString(directory.path)}, {"reason", qevJsonString(directory.reason)}}));
  }
  return qevJsonArray(objects);
}

void printJsonSummary(Terminal& terminal, int recorded, const std::vector<ScannerOutput::NotWalked>& notWalked) {
  // The status and the complete flag come from the same list finishScan used, so the JSON agrees
  // with the exit status.
  const int status = completedScanStatus(recorded, notWalked.size());
  terminal.write(qevJsonObject({
                     {"complete", notWalked.empty() ? "true" : "false"},
                     {"entries_recorded", std::to_string(recorded)},
                     {"directories_not_walked", std::to_string(notWalked.size())},
                     {"not_walked", notWalkedJson(notWalked)},
                     {"exit_status", std::to_string(status)},
                 }) +
                 "\n");
}

// The scanner's run as sorrel makes it: started by the scan command's sequence, its output
// collected until it ends.
class CollectedScannerRun {
 public:
  CollectedScannerRun(Terminal& terminal, bool quiet) : output_(terminal, quiet) {}

  bool start(const std::vector<std::string>& commandLine) {
    // tried_ is set before the launch, so a scanner that failed to start still counts as tried and
    // runScan still writes metrics for it.
    tried_ = true;
    const auto startedAt = std::chrono::steady_clock::now();
    // Each chunk of output goes to the collector as it arrives. The measured duration covers the
    // whole call, including a failed start.
    const bool started = sorrel::platform::runCollectingOutput(
        commandLine, [this](const char* bytes, std::size_t count) { output_.take(bytes, count); }, exitCode_);
    // Flushes a last line the scanner left without "\r\n", so it is counted before notWalked is
    // read.
    output_.finish();
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
    return started;
  }

  bool tried() const { return tried_; }
  int exitCode() const { return exitCode_; }
  const std::vector<ScannerOutput::NotWalked>& notWalked() const { return output_.notWalked(); }
  // Only the duration and the not-walked count are known here. finishScan fills in complete and
  // the exit status, and writeMetrics adds the counts and the time.
  ScanMetrics metrics() const {
    ScanMetrics metrics;
    metrics.seconds = seconds_;
    metrics.notWalked = output_.notWalked().size();
    return metrics;
  }

 private:
  ScannerOutput output_;
  bool tried_ = false;
  // Stays -1 unless the run reports an exit code; finishScan treats any value but 1 as a run that
  // did not complete.
  int exitCode_ = -1;
  double seconds_ = 0;
};

// The usage errors of a scan's command line; kExitSuccess when there is none.
int checkScanLine(const ParsedOptions& options, Terminal& terminal, NameRuleSet& rules) {
  // Control characters are checked first, then the option clash, then the rule name. rules stays
  // Standard unless --rules names a valid set.
  for (const std::string& directory : options.operands) {
    if (holdsControlCharacter(directory)) {
      return qevUsageError(terminal, "a directory name with a control character (a line break, a tab...) cannot be "
                                     "saved in the scan list");
    }
  }
  if (options.has("json") && options.has("quiet")) return qevUsageError(terminal, "give --json or --quiet, not both");
  if (options.has("rules") && !qevParseNameRuleSet(options.value("rules"), rules)) {
    return qevUsageError(terminal, "unknown rule set '" + options.value("rules") +
                                       "' (standard, windows or portable)");
  }
  return kExitSuccess;
}

// The scan list and the rule set: this command line's "scan dialog". False after a failure line.
bool prepareScan(const ParsedOptions& options, Prompter& prompter, Terminal& terminal, NameRuleSet rules) {
  std::string programDir;
  // The program directory is used only in the failure line that names the scan list file, but
  // failing to get it still stops the scan.
  if (qevGetExeDir(programDir) != 1 || !prepareScanList(options, prompter, terminal, programDir)) return false;
  // The scanner reads its rule set from Sorrelscan.ini, where it stays for later scans.
  if (options.has("rules") && qevSaveNameRuleSet(rules) != 1) {
    terminal.failOnce(qevNameRulesNotSavedMessage());
    return false;
  }
  return true;
}

// The exit status of a scan the scanner ran, with its summary, the found paths (--quiet) and
// the metrics.
int finishScan(const ParsedOptions& options, Terminal& terminal, const CollectedScannerRun& run) {
  // Metrics are written on every path out of this function, and they hold counts only when the
  // store could be read.
  ScanMetrics metrics = run.metrics();
  // The scanner answers 1 for a completed run, 0 when it could not start its work.
  if (run.exitCode() != 1) {
    writeMetrics(options, terminal, metrics, false);
    return terminal.failOnce("the scanner did not complete its run (exit status " + std::to_string(run.exitCode()) +
                             ")");
  }
  int rows = 0;
  // With --quiet the found paths are printed here. A store failure while loading them fails the
  // whole command.
  if (recordedRows(rows) != 1 || (options.has("quiet") && printFound(terminal) != 1)) {
    writeMetrics(options, terminal, metrics, false);
    return terminal.failOnce(kStoreFailedMessage);
  }
  const std::vector<ScannerOutput::NotWalked>& notWalked = run.notWalked();
  const int status = completedScanStatus(rows, notWalked.size());
  // complete depends only on the not-walked list, not on whether anything was found.
  metrics.complete = notWalked.empty();
  metrics.exitStatus = status;
  writeMetrics(options, terminal, metrics, true);
  if (options.has("json")) {
    printJsonSummary(terminal, rows, notWalked);
  } else if (!notWalked.empty()) {
    terminal.fail("the scan is incomplete: " + std::to_string(notWalked.size()) +
                  " directories could not be walked (see the warnings above); " + std::to_string(rows) +
                  " special entries were recorded");
  }
  return status;
}

int runScan(const ParsedOptions& options, Terminal& terminal) {
  NameRuleSet rules = NameRuleSet::Standard;
  if (const int usage = checkScanLine(options, terminal, rules); usage != kExitSuccess) return usage;
  // The prompter never answers yes by itself, since the scan command has no --yes option.
  TerminalPrompter prompter(terminal, false);
  // --json and --quiet both silence the scanner's lines, because each prints its own form instead.
  CollectedScannerRun run(terminal, options.has("json") || options.has("quiet"));
  // Whether a running scanner is waited for or ended is the operator's choice; without a
  // terminal nobody can make it, and the running scan is kept.
  const RunningScannerPolicy runningScanner =
      terminal.canAsk() ? RunningScannerPolicy::AskOperator : RunningScannerPolicy::LeaveRunning;
  // qevLaunchScan gets the preparation and the starter as callbacks; run holds what the starter
  // collected and is read after qevLaunchScan returns.
  const ScanLaunchOutcome outcome = qevLaunchScan(
      prompter, runningScanner, [&] { return prepareScan(options, prompter, terminal, rules); },
      [&run](const std::vector<std::string>& commandLine) { return run.start(commandLine); });
  switch (outcome) {
    case ScanLaunchOutcome::Ran:
      return finishScan(options, terminal, run);
    case ScanLaunchOutcome::ScannerLeftRunning:
      return terminal.failOnce("a scan is already running; wait for it to finish, then scan again");
    case ScanLaunchOutcome::ScannerEnded:
      return terminal.failOnce("the running scan was ended; nothing was started");
    case ScanLaunchOutcome::NotStarted:
      break;
  }
  // A scan that never started gets metrics only when the scanner was tried; they then hold its
  // duration and no counts.
  if (run.tried()) writeMetrics(options, terminal, run.metrics(), false);
  return terminal.failOnce("the scan did not start");
}

}  // namespace

const Subcommand& qevScanSubcommand() {
  // The options marked true take a value: --rules NAME and --metrics FILE.
  static const Subcommand command{
      "scan",
      "scan [--json | --quiet] [--metrics FILE] [--rules NAME] [DIR]...",
      "scan the website directories for special entries",
      "With DIRs, replaces the scan list (config/ScanDir.txt) with them first, as the desktop\n"
      "program's scan dialog saves it. Then runs the scanner over the list and waits for it: its\n"
      "progress as one line on a terminal (nothing in a pipe), then its summary. Each scan first\n"
      "empties the recorded entries. A DIR whose name holds a control character is refused.\n"
      "\n"
      "      --json        instead of the scanner's lines, one JSON object: complete (false when a\n"
      "                    directory could not be walked), entries_recorded, directories_not_walked,\n"
      "                    not_walked (path and reason of each) and exit_status\n"
      "  -q, --quiet       instead of the scanner's lines, only the paths of the entries found, one\n"
      "                    per line (quoted as sorrel list quotes them); failures still get a line on\n"
      "                    standard error\n"
      "      --metrics FILE  write the scan's figures to FILE in the Prometheus text format for\n"
      "                    node_exporter's textfile collector, replacing it atomically: entries found\n"
      "                    by kind, directories not walked, complete, duration, exit status and the\n"
      "                    time of the last complete scan\n"
      "      --rules NAME  the name rules of this scan and the next ones (saved as NameRules in\n"
      "                    Sorrelscan.ini, as the desktop program's scan dialog saves it):\n"
      "                    standard  device names (con, COM1), such a name with an extension,\n"
      "                              names ending in a dot or a space (the default)\n"
      "                    windows   also every device name some Windows version reserves:\n"
      "                              CONIN$, CONOUT$, COM¹ to LPT³, \"con .txt\", \"aux:\"\n"
      "                    portable  also names Windows cannot hold: < > : \" \\ | ? *, control\n"
      "                              characters, more than 255 UTF-16 units, names that differ\n"
      "                              only in letter case in one directory\n"
      "  -h, --help        show this help\n"
      "\n"
      "Exit status: 0 the scan was complete and found nothing special, 3 it was complete and\n"
      "special entries were recorded (see sorrel list), 4 it was incomplete: a scan root or a\n"
      "directory below it could not be walked (whatever was found; the warnings and the last line\n"
      "say how many), 1 the scan did not run or the scanner did not end its run, 2 wrong command\n"
      "line.\n",
      {{"rules", 0, true}, {"json", 0, false}, {"quiet", 'q', false}, {"metrics", 0, true}},
      runScan,
  };
  return command;
}
