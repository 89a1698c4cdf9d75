/*
 * Starts programs, reads check values from profile-style files, verifies companion executables
 * against them, and finds or ends the running processes of one program. A check value is the
 * FileChkVal entry of <programDir>/<folder>/<exeName>.in. qevVerifyCompanionExe compares it,
 * ignoring ASCII case, with a 32-character value computed over the executable. Both process calls
 * share readProcessList, which reports an event with caller-specific text when the list cannot be
 * read. They also share ProgramMatch, which ties a process to the program directory and not just
 * to its name. Where a third outcome exists, 1 is success, 2 a well-formed negative answer and 0 a
 * failure.
 */
#include "common/files/profile.h"
#include "common/platform/path_rules.h"
#include "common/process/process.h"

#include <string_view>

#include "common/files/path_text.h"
#include "common/files/paths.h"
#include "common/files/text_files.h"
#include "common/messages/event_report.h"
#include "common/platform/process.h"
#include "common/platform/system.h"
#include "common/text/ascii_case.h"
#include "common/text/check_value.h"
#include "common/text/text_codec.h"
#include "common/text/trim.h"

namespace {

namespace platform = sorrel::platform;

constexpr std::size_t kMaxProgramDirBytes = 260;
constexpr std::size_t kMaxNameBytes = 259;
constexpr std::size_t kMaxCheckLineBytes = 8192;
constexpr int kTerminalGraceMilliseconds = 500;

// Precondition: line is not empty, because front() is read; matchCheckValueLine ensures this by
// rejecting lines shorter than 3 bytes first.
bool isNotAnEntry(std::string_view line) {
  const char first = line.front();
  return first == '[' || first == ';' || first == '#' || first == '!' || first == '=';
}

enum class LineMatch { other, found, badValue };

// One trimmed line of a check-value file: is it the FileChkVal entry, and is its value usable?
LineMatch matchCheckValueLine(std::string_view line, std::string& value) {
  // Lines outside 3 to kMaxCheckLineBytes bytes, section headers and comment-like lines are never
  // entries.
  if (line.size() < 3 || line.size() > kMaxCheckLineBytes || isNotAnEntry(line)) return LineMatch::other;
  std::string_view key;
  std::string_view quoted;
  // An '=' at position 0 or 1 leaves a key of at most one byte, so the line is skipped; with no
  // '=' at all, find returns npos, which passes this test and is left to qevProfileEntryParts.
  if (line.find('=') < 2 || !qevProfileEntryParts(line, key, quoted)) return LineMatch::other;
  if (!qevEqualsIgnoringAsciiCase(key, "FileChkVal")) return LineMatch::other;
  const std::string_view found = qevProfileUnquoted(quoted);
  // A FileChkVal key whose value is empty or too long ends the whole search in
  // qevReadCheckValueFile with 0, instead of a later FileChkVal line being tried.
  if (found.empty() || found.size() > kMaxNameBytes) return LineMatch::badValue;
  value.assign(found);
  return LineMatch::found;
}

// A program directory must be absolute, at least 3 and at most 260 bytes long, and end in a path
// separator.
bool isProgramDirShape(const std::string& dir) {
  return dir.size() >= 3 && dir.size() <= kMaxProgramDirBytes && platform::isAbsolutePath(dir) &&
         platform::isPathSeparator(dir.back());
}

struct ProcessListTexts {
  const char* notReadable;
  const char* noFirstEntry;
};

// Event texts for each caller, so that a failed listing names the function that needed it.
constexpr ProcessListTexts kListTexts{
    "qevGetProcessList - hProcessSnap == INVALID_HANDLE_VALUE - CreateToolhelp32Snapshot (of processes)",
    "qevGetProcessList - !Process32First( hProcessSnap, &pe32 ) - Process32First"};

constexpr ProcessListTexts kTerminateTexts{
    "qevTerminateProcess - hProcessSnap == INVALID_HANDLE_VALUE - CreateToolhelp32Snapshot (of processes)",
    "qevTerminateProcess - !Process32First( hProcessSnap, &pe32 ) - Process32First"};

// The live processes; false (reported) when the list cannot be read.
bool readProcessList(const ProcessListTexts& texts, std::vector<platform::ProcessEntry>& entries) {
  switch (platform::listProcesses(entries)) {
    case platform::ProcessListResult::listed:
      return true;
    case platform::ProcessListResult::notReadable:
      qevReportEvent(texts.notReadable, nullptr, nullptr);
      return false;
    case platform::ProcessListResult::noFirstEntry:
      qevReportEvent(texts.noFirstEntry, nullptr, nullptr);
      return false;
  }
  // Reached only if listProcesses yields a value outside the three handled cases.
  return false;
}

bool isUsableExeName(const std::string& exeName) {
  return !exeName.empty() && exeName.size() <= kMaxNameBytes;
}

// The processes of one program: started from the file exeName (case ignored) in programDir.
// Another installation's program of the same name lives in another directory and is not ours.
class ProgramMatch {
 public:
  ProgramMatch(const std::string& programDir, const std::string& exeName) : exeName_(exeName) {
    std::string directory = programDir;
    // Trailing separators are dropped, but never into the root itself, so a directory that is only
    // its root keeps its separator.
    while (directory.size() > platform::pathRoot(directory).size() && platform::isPathSeparator(directory.back())) {
      directory.pop_back();
    }
    // The kernel names an executable by its real path: the program directory may be reached
    // through a link.
    if (!platform::resolvedPath(directory, directory_)) directory_ = qevCollapseSeparators(directory);
  }

  // A process whose directory is unknown (empty) never matches. The directory compares by the
  // platform's path rules, and the name compares ignoring ASCII case.
  bool matches(const platform::ProcessEntry& entry) const {
    return !entry.directory.empty() && platform::samePathText(entry.directory, directory_) &&
           qevEqualsIgnoringAsciiCase(entry.name, exeName_);
  }

 private:
  std::string directory_;
  std::string exeName_;
};

}  // namespace

// Only wait == 1 waits for the program to end; any other value starts it and returns at once. The
// process id is not passed out.
int qevRunProgram(const std::vector<std::string>& argv, int wait) {
  platform::ProcessId pid = 0;
  return platform::spawnProcess(argv, wait == 1, pid) ? 1 : 0;
}

int qevRunProgramUntil(const std::vector<std::string>& argv, const std::function<bool()>& giveUp) {
  switch (platform::spawnAndWaitUnless(argv, giveUp)) {
    case platform::WaitOutcome::ended: return 1;
    case platform::WaitOutcome::gaveUp: return 2;
    case platform::WaitOutcome::notStarted: return 0;
  }
  return 0;
}

// Each argument is converted to the ANSI code page; if any conversion fails, nothing is started.
// The program is started without waiting.
int qevRunProgramW(const std::vector<std::u16string>& argv) {
  std::vector<std::string> converted;
  converted.reserve(argv.size());
  for (const std::u16string& argument : argv) {
    std::string ansi;
    // An empty argument is a real (empty) argument, not a conversion failure.
    if (!argument.empty() && qevWideToAnsi(argument, ansi) != 1) return 0;
    converted.push_back(std::move(ansi));
  }
  return qevRunProgram(converted, 0);
}

int qevRunProgramInTerminal(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return 0;
  // A terminal is tried only when a graphical display is announced and x-terminal-emulator is on
  // the PATH; otherwise the program runs detached.
  const bool hasDisplay = platform::environmentHas("DISPLAY") || platform::environmentHas("WAYLAND_DISPLAY");
  if (hasDisplay && platform::isOnPath("x-terminal-emulator")) {
    std::vector<std::string> inTerminal{"x-terminal-emulator", "-e"};
    inTerminal.insert(inTerminal.end(), argv.begin(), argv.end());
    // A terminal that cannot open its display ends at once and would take the program with
    // it: then the program runs detached instead.
    const auto outcome = platform::spawnAndWatch(inTerminal, kTerminalGraceMilliseconds);
    // Any other outcome within the 500 ms grace period falls through, and the program is started
    // again, detached.
    if (outcome == platform::EarlyOutcome::stillRunning || outcome == platform::EarlyOutcome::endedWell) {
      return 1;
    }
  }
  return qevRunProgram(argv, 0);
}

// Returns 1 with value set from the first FileChkVal line. Returns 0, leaving value untouched, for
// an empty path, an unreadable file, no such line, or a bad value on the first such line.
int qevReadCheckValueFile(const std::string& path, std::string& value) {
  if (path.empty()) return 0;
  std::string text;
  if (qevReadFileText(path, text) != 1) return 0;
  // Lines end in "\r\n"; a bare "\n" is accepted too (the trim removes the "\r").
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = qevTrimWhiteSpace(rest.substr(0, end));
    // A last line without a newline is still read; rest then becomes empty and the loop ends.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    std::string found;
    switch (matchCheckValueLine(line, found)) {
      case LineMatch::other:
        continue;
      case LineMatch::badValue:
        return 0;
      case LineMatch::found:
        value = std::move(found);
        return 1;
    }
  }
  return 0;
}

int qevVerifyCompanionExe(const std::string& programDir, const std::string& exeName,
                          const std::string& folder) {
  if (!isProgramDirShape(programDir) || !isUsableExeName(exeName)) return 0;
  // For example, programDir "/opt/prog/", folder "cfg" and exeName "scan" give the check file
  // "/opt/prog/cfg/scan.in".
  const std::string checkFile = qevCollapseSeparators(qevJoinPath(qevJoinPath(programDir, folder), exeName + ".in"));
  std::string stored;
  if (qevReadCheckValueFile(checkFile, stored) != 1) return 0;
  const std::string executable = qevCollapseSeparators(qevJoinPath(programDir, exeName));
  if (!platform::isAbsolutePath(executable)) return 0;
  std::string computed;
  // A computed value that is not exactly 32 characters counts as failure, so only a 32-character
  // stored value can ever match.
  if (qevFileCheckValue(executable, kCheckName, computed) != 1 || computed.size() != 32) return 0;
  return qevEqualsIgnoringAsciiCase(stored, computed) ? 1 : 0;
}

// Returns 1 when a matching process runs, 2 when none does, and 0 when the list could not be read.
int qevGetProcessList(const std::string& programDir, const std::string& exeName) {
  std::vector<platform::ProcessEntry> entries;
  if (!readProcessList(kListTexts, entries)) return 0;
  const ProgramMatch program(programDir, exeName);
  for (const platform::ProcessEntry& entry : entries) {
    if (program.matches(entry)) return 1;
  }
  return 2;
}

int qevTerminateProcess(const std::string& programDir, const std::string& exeName) {
  std::vector<platform::ProcessEntry> entries;
  if (!readProcessList(kTerminateTexts, entries)) return 0;
  const ProgramMatch program(programDir, exeName);
  // Every matching process is signalled. A refusal returns 0 at once, even when earlier matches
  // were already ended.
  bool ended = false;
  for (const platform::ProcessEntry& entry : entries) {
    if (!program.matches(entry)) continue;
    switch (platform::killProcess(entry.pid)) {
      case platform::KillResult::killed:
        ended = true;
        break;
      case platform::KillResult::alreadyGone:
        // It ended between the listing and the signal: nothing left to end.
        break;
      case platform::KillResult::refused:
        return 0;
    }
  }
  // Returns 2 when nothing matched, or when every match had already gone.
  return ended ? 1 : 2;
}
