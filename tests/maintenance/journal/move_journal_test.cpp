// The journal of moves: lines read back as written (odd names included), rotation that loses
// nothing but the oldest file, and passes told from the lines.
#include "maintenance/journal/move_journal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/files.h"
#include "support/program_dir.h"

namespace fs = std::filesystem;

namespace {

// Names hold a newline, CJK text, an invalid byte, quotes and a backslash. All must read back
// unchanged, with an empty or set permission field.
TEST(MoveJournal, LinesComeBackAsWrittenWhateverTheNamesHold) {
  TemporaryProgramDir program;
  const std::vector<JournalLine> written = {
      {"2026-12-13 05:00:00", "sorrel", "clean", "/v/qev_dot_file_backup/2026-12-13/05-00-00", "/v/www/evil\n  2 文件",
       "/v/qev_dot_file_backup/2026-12-13/05-00-00/www/evil\n  2 文件", "moved", "0644"},
      {"2026-12-13 05:00:01", "Sorrelmede", "clean", "/v/qev_dot_file_backup/2026-12-13/05-00-00", "/v/www/con.\xff \"q\"\\",
       "/v/qev_dot_file_backup/2026-12-13/05-00-00/www/con.\xff \"q\"\\", "moved", ""},
      {"2026-12-13 06:00:00", "sorrel", "restore", "/v/qev_dot_file_backup/2026-12-13/05-00-00",
       "/v/qev_dot_file_backup/2026-12-13/05-00-00/www/con.\xff \"q\"\\", "/v/www/con.\xff \"q\"\\", "restored", ""},
  };
  for (const JournalLine& line : written) EXPECT_EQ(qevAppendJournal(line), 1);
  EXPECT_EQ(qevReadJournal(), written);
  // No raw 0xFF byte reaches the file, so the invalid byte is stored escaped.
  EXPECT_EQ(readFile(program.path() + "config/moves.jsonl").find('\xff'), std::string::npos) << "the file is UTF-8";

  // Both clean lines and the restore name the same pass directory, so they form one pass.
  // cleanedAt comes from the first clean line, and entries counts 2 against 1 restored.
  const std::vector<CleaningPassRecord> passes = qevCleaningPasses(written);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0].directory, "/v/qev_dot_file_backup/2026-12-13/05-00-00");
  EXPECT_EQ(passes[0].cleanedAt, "2026-12-13 05:00:00");
  EXPECT_EQ(passes[0].entries, 2u);
  EXPECT_EQ(passes[0].restored, 1u);
}

TEST(MoveJournal, AFullJournalIsRotatedAndOnlyTheOldestFileIsDropped) {
  TemporaryProgramDir program;
  const std::string journal = program.path() + "config/moves.jsonl";
  const std::string oldLine =
      "{\"time\": \"2020-01-01 00:00:00\", \"program\": \"sorrel\", \"action\": \"clean\", \"pass\": \"/p\", "
      "\"from\": \"/a\", \"to\": \"/p/a\", \"outcome\": \"moved\"}\n";
  // Fills every rotation slot, so the append must drop the oldest one.
  for (int n = 1; n <= kJournalRotations; ++n) writeFile(journal + "." + std::to_string(n), "rotated " + std::to_string(n) + "\n");
  std::string full;
  while (full.size() < kJournalRotateBytes) full += oldLine;
  writeFile(journal, full);

  // The empty time is filled in on append.
  ASSERT_EQ(qevAppendJournal({"", "", "restore", "/p", "/p/a", "/a", "restored", ""}), 1);

  // The full file moves to .1, and each older file shifts up one number.
  EXPECT_EQ(readFile(journal + ".1"), full);
  for (int n = 2; n <= kJournalRotations; ++n) {
    EXPECT_EQ(readFile(journal + "." + std::to_string(n)), "rotated " + std::to_string(n - 1) + "\n");
  }
  EXPECT_FALSE(fs::exists(journal + "." + std::to_string(kJournalRotations + 1)));
  const std::vector<JournalLine> lines = qevReadJournal();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().action, "restore");
  // 19 characters is the length of the "YYYY-MM-DD HH:MM:SS" form.
  EXPECT_EQ(lines.back().time.size(), 19u);
  // The lines read back are the old lines of the just-rotated file plus the one new line.
  EXPECT_EQ(lines.size(), full.size() / oldLine.size() + 1);
}

}  // namespace
