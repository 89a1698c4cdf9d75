#include "scanner/classify_entry.h"

#include "common/text/text_codec.h"
#include "scanner/case_collisions.h"
#include "scanner/console_texts.h"

namespace {

void printProgress(ConsoleOutput& console, int kind, std::uint32_t number, const std::string& name) {
  std::string line = kind == EntryDescription::kDirectory ? scanner_text::kProgressDirectory
                                                          : scanner_text::kProgressFile;
  line += std::to_string(number);
  line += " - ";
  line += name;
  line += " ...";
  console.print(line);
}

}  // namespace

int ClassifyEntry(ScanSession& session, const EntryDescription& entry) {
  // Rows gathered earlier are written once they have waited long enough, however long the walk
  // goes on without finding another special entry.
  session.recorder.writeIfDue();
  const std::uint32_t seenBefore = session.totals.countSeen(entry.kind);
  printProgress(session.console, entry.kind, seenBefore + 1, entry.ansiName);
  const NameRule rule = session.names.ruleOf(entry.name);
  if (rule == NameRule::None) return 0;
  session.totals.countSpecial(entry.kind);
  session.recorder.RecordEntry(entry, rule);
  return 1;
}

int ClassifyListing(ScanSession& session, const std::string& directory,
                    const std::vector<sorrel::platform::WalkEntry>& entries) {
  if (!session.names.checksCaseCollisions() || entries.size() < 2) return 0;
  std::vector<std::u16string> names(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The same conversion as the visit's, so a name is judged the same way in both places.
    if (qevAnsiToWide(std::string(entries[i].name), names[i]) != 1) names[i].clear();
  }
  int recorded = 0;
  EntryDescription entry;
  for (const std::size_t member : CaseCollisionMembers(names)) {
    if (names[member].empty() || session.names.ruleOf(names[member]) != NameRule::None) continue;
    const sorrel::platform::WalkEntry& listed = entries[member];
    entry.kind = listed.isDirectory ? EntryDescription::kDirectory : EntryDescription::kFile;
    entry.name = names[member];
    entry.ansiName.assign(listed.name);
    entry.ansiPath = directory;
    if (entry.ansiPath.empty() || entry.ansiPath.back() != '/') entry.ansiPath += '/';
    entry.ansiPath.append(listed.name);
    entry.size = listed.size;
    session.totals.countSpecial(entry.kind);
    session.recorder.RecordEntry(entry, NameRule::CaseCollision);
    ++recorded;
  }
  return recorded;
}
