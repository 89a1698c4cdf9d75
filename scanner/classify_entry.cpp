/*
 * Turns each entry of the walk into counts, a progress line and, when its name matches a rule of
 * the session, a recorded row. ClassifyEntry is CountEntry followed, when a rule matches, by
 * RecordSpecial. ClassifyListing runs before a listing's entries are visited and records case
 * collisions. It leaves names that match a rule of their own to their visit, so an entry is not
 * recorded under both.
 */
#include "scanner/classify_entry.h"

#include <charconv>

#include "common/files/path_text.h"
#include "common/text/text_codec.h"
#include "scanner/case_collisions.h"
#include "scanner/console_texts.h"

namespace {

void printProgress(ConsoleOutput& console, int kind, std::uint32_t number, std::string_view name) {
  char digits[16];
  // Sixteen characters hold any 32-bit number, which is at most ten digits; to_chars writes no
  // terminator, so the view's length comes from end.
  const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  console.print({kind == EntryDescription::kDirectory ? scanner_text::kProgressDirectory
                                                      : scanner_text::kProgressFile,
                 std::string_view(digits, static_cast<std::size_t>(end - digits)), " - ", name, " ..."});
}

}  // namespace

void CountEntry(ScanSession& session, int kind, std::string_view ansiName) {
  // Rows gathered earlier are written once they have waited long enough, however long the walk
  // goes on without finding another special entry.
  session.recorder.writeIfDue();
  // The progress number is what countSeen answers plus one, so an answer of 0 prints 1.
  const std::uint32_t seenBefore = session.totals.countSeen(kind);
  printProgress(session.console, kind, seenBefore + 1, ansiName);
}

void RecordSpecial(ScanSession& session, const EntryDescription& entry, NameRule rule) {
  session.totals.countSpecial(entry.kind);
  session.recorder.RecordEntry(entry, rule);
}

int ClassifyEntry(ScanSession& session, const EntryDescription& entry) {
  CountEntry(session, entry.kind, entry.ansiName);
  const NameRule rule = session.names.ruleOf(entry.name);
  if (rule == NameRule::None) return 0;
  RecordSpecial(session, entry, rule);
  return 1;
}

int ClassifyListing(ScanSession& session, const std::string& directory,
                    const std::vector<sorrel::platform::WalkEntry>& entries) {
  // A listing of fewer than two names cannot hold a collision.
  if (!session.names.checksCaseCollisions() || entries.size() < 2) return 0;
  std::vector<std::string_view> names;
  names.reserve(entries.size());
  for (const sorrel::platform::WalkEntry& listed : entries) names.push_back(listed.name);
  int recorded = 0;
  // One description is reused for every member; each field set below is assigned again for each
  // member.
  EntryDescription entry;
  for (const std::size_t member : CaseCollisionMembers(names)) {
    const sorrel::platform::WalkEntry& listed = entries[member];
    entry.ansiName.assign(listed.name);
    // The same conversion as the visit's, so a name is judged the same way in both places.
    if (qevAnsiToWide(entry.ansiName, entry.name) != 1 || entry.name.empty()) continue;
    // A name with a rule of its own is left to its visit, which records it under that rule.
    if (session.names.ruleOf(entry.name) != NameRule::None) continue;
    entry.kind = listed.isDirectory ? EntryDescription::kDirectory : EntryDescription::kFile;
    entry.ansiPath = qevJoinPath(directory, listed.name);
    entry.size = sorrel::platform::entrySize(listed);
    RecordSpecial(session, entry, NameRule::CaseCollision);
    ++recorded;
  }
  return recorded;
}
