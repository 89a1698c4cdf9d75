#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The record of every entry a cleaning pass moved into a backup tree and every entry a restore
// moved back: config/moves.jsonl beside the data store, one JSON object per line, only ever
// appended to. Rotated as logrotate's "size" and "rotate" do: once the file has reached
// kJournalRotateBytes, the next line first shifts moves.jsonl.N to .N+1 (the oldest, .5, goes)
// and moves.jsonl to .1, so no line is lost before five files are full.
inline constexpr const char* kJournalFileName = "moves.jsonl";
inline constexpr std::uint64_t kJournalRotateBytes = 10 * 1024 * 1024;
inline constexpr int kJournalRotations = 5;

struct JournalLine {
  std::string time;     // local time "%Y-%m-%d %H:%M:%S"; filled by qevAppendJournal when empty
  std::string program;  // the program that moved the entry (the system log's name for it)
  std::string action;   // "clean" or "restore"
  std::string pass;     // the backup directory of the pass
  std::string from;
  std::string to;
  std::string outcome;  // "moved" (clean) or "restored"
  std::string mode;     // clean: the entry's permission bits before the move, octal ("0644"); "" for a link

  bool operator==(const JournalLine&) const = default;
};

// Appends one line under the journal's lock (the desktop program and sorrel may write at once).
// 1 written; 0 when the journal cannot be written (the move stands all the same).
int qevAppendJournal(JournalLine line);

// Every line of the journal and its rotated files, oldest first; lines that do not parse are
// left out.
std::vector<JournalLine> qevReadJournal();

// Permission bits as the journal keeps them ("0644"), and back; false for a text that is no
// octal mode.
std::string qevOctalMode(unsigned bits);
bool qevParseOctalMode(const std::string& text, unsigned& bits);

// The journal's path (<program directory>config/moves.jsonl); "" without a program directory.
std::string qevJournalPath();

// One cleaning pass as the journal tells it.
struct CleaningPassRecord {
  std::string directory;  // its backup directory
  std::string cleanedAt;  // time of its first move
  unsigned entries = 0;   // entries it moved
  unsigned restored = 0;  // of them, moved back since
};

// The passes of the journal lines, in the order they began.
std::vector<CleaningPassRecord> qevCleaningPasses(const std::vector<JournalLine>& lines);
