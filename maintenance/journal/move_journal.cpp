/*
 * Keeps the move journal: one JSON line per moved entry, appended under a file lock, rotated once
 * the file reaches kJournalRotateBytes, and read back from the oldest rotated file to the current
 * one. Both append and read find the file through qevJournalPath. qevCleaningPasses folds the
 * lines into one record per pass directory.
 */
#include "maintenance/journal/move_journal.h"

#include <map>

#include "common/files/exe_dir.h"
#include "common/files/path_text.h"
#include "common/files/paths.h"
#include "common/messages/event_report.h"
#include "common/platform/files.h"
#include "common/platform/local_time.h"
#include "common/platform/locked_file.h"
#include "common/text/json_text.h"

namespace {

std::string rotated(const std::string& path, int n) { return path + "." + std::to_string(n); }

// Shifts the rotated files up by one and the journal to .1; the oldest is removed.
void rotate(const std::string& path) {
  // The oldest is removed first and the shifts run from the highest number down, so each target
  // name is already free when a file is moved onto it without replacement.
  sorrel::platform::removeFile(rotated(path, kJournalRotations));
  for (int n = kJournalRotations - 1; n >= 1; --n) sorrel::platform::moveNoReplace(rotated(path, n), rotated(path, n + 1));
  sorrel::platform::moveNoReplace(path, rotated(path, 1));
}

std::string lineText(const JournalLine& line) {
  return qevJsonObject({{"time", qevJsonString(line.time)},
                        {"program", qevJsonString(line.program)},
                        {"action", qevJsonString(line.action)},
                        {"pass", qevJsonString(line.pass)},
                        {"from", qevJsonString(line.from)},
                        {"to", qevJsonString(line.to)},
                        {"outcome", qevJsonString(line.outcome)},
                        {"mode", qevJsonString(line.mode)}}) +
         "\n";
}

// A file that cannot be read adds nothing. Lines are cut at '\n', the last one even without it,
// and a member missing from a parsed line becomes an empty string.
void readLines(const std::string& path, std::vector<JournalLine>& lines) {
  std::string text;
  if (!sorrel::platform::readFileChunks(path, kJournalRotateBytes * 4,
                                        [&text](const char* bytes, std::size_t count) { text.append(bytes, count); })) {
    return;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::map<std::string, std::string> members;
    if (qevParseFlatJsonObject(text.substr(start, end - start), members)) {
      lines.push_back({members["time"], members["program"], members["action"], members["pass"], members["from"],
                       members["to"], members["outcome"], members["mode"]});
    }
    start = end + 1;
  }
}

}  // namespace

std::string qevOctalMode(unsigned bits) {
  std::string text;
  // Always four digits, from bit 9 down in steps of three: 0644 gives "0644" and 04755 gives
  // "4755"; bits above 07777 are dropped.
  for (int shift = 9; shift >= 0; shift -= 3) text += static_cast<char>('0' + ((bits >> shift) & 7u));
  return text;
}

bool qevParseOctalMode(const std::string& text, unsigned& bits) {
  // Up to five digits are read, so "00644" is accepted as 0644, while "10000" fails the final
  // range check after bits was already overwritten.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("01234567") != std::string::npos) return false;
  bits = 0;
  for (char c : text) bits = bits * 8 + static_cast<unsigned>(c - '0');
  return bits <= 07777u;
}

std::string qevJournalPath() {
  std::string programDir;
  if (qevGetExeDir(programDir) != 1) return "";
  return qevCollapseSeparators(qevJoinPath(qevJoinPath(programDir, "config"), kJournalFileName));
}

int qevAppendJournal(JournalLine line) {
  const std::string path = qevJournalPath();
  if (path.empty()) return 0;
  if (line.time.empty()) line.time = sorrel::platform::localTimestamp();
  if (line.program.empty()) line.program = qevEventSourceName();
  using sorrel::platform::LockedFile;
  // At most two opens. The first, finding the file full, rotates and tries again; the second
  // appends whatever the file's size.
  for (int attempt = 0; attempt < 2; ++attempt) {
    LockedFile file = LockedFile::openForAppend(path, sorrel::platform::LockRetry{});
    std::uint64_t size = 0;
    if (!file.isOpen() || !file.size(size)) return 0;
    // Rotated under the lock; the line then goes to the new file, opened again.
    if (size >= kJournalRotateBytes && attempt == 0) {
      rotate(path);
      continue;
    }
    return file.append(lineText(line)) ? 1 : 0;
  }
  return 0;
}

std::vector<JournalLine> qevReadJournal() {
  std::vector<JournalLine> lines;
  const std::string path = qevJournalPath();
  if (path.empty()) return lines;
  // From .5 down to .1 and then the current file, which is oldest first given how rotate shifts
  // them.
  for (int n = kJournalRotations; n >= 1; --n) readLines(rotated(path, n), lines);
  readLines(path, lines);
  return lines;
}

std::vector<CleaningPassRecord> qevCleaningPasses(const std::vector<JournalLine>& lines) {
  std::vector<CleaningPassRecord> passes;
  std::map<std::string, std::size_t> byDirectory;
  // Passes are grouped by directory in first-seen order, and each begins at its first "clean" line
  // and takes that line's time. Example: clean A, clean A, restore A gives entries 2 and restored
  // 1.
  for (const JournalLine& line : lines) {
    auto found = byDirectory.find(line.pass);
    if (found == byDirectory.end()) {
      if (line.action != "clean") continue;  // a restore of a pass the journal no longer holds
      found = byDirectory.emplace(line.pass, passes.size()).first;
      passes.push_back({line.pass, line.time, 0, 0});
    }
    CleaningPassRecord& pass = passes[found->second];
    if (line.action == "clean") ++pass.entries;
    if (line.action == "restore") ++pass.restored;
  }
  return passes;
}
