// Names that ordinary Windows path handling cannot reach, created, walked, read, moved and
// removed through "\\?\" paths; a path past 260 characters; a reparse point.
#include <windows.h>  // only to make a reparse point and set attributes, as an operator's tools would

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/platform/walk.h"
#include "common/text/check_value.h"
#include "common/text/stored_name.h"
#include "common/text/text_codec.h"
#include "windows_fixture.h"

namespace {

using namespace sorrel::platform;
using sorrel::windows_test::kindOf;
using sorrel::windows_test::makeFile;

// Each test gets a fresh root_ from TemporaryTree, and TearDown removes it.
class TrickyNames : public sorrel::windows_test::TemporaryTree {
 protected:
  // Every entry the walk reports below the root: path below it -> is a directory.
  std::map<std::string, bool> walked() {
    std::map<std::string, bool> seen;
    // The callback returns true to keep walking; EXPECT_TRUE records a failed walk without ending
    // the test.
    EXPECT_TRUE(walkTree(root_, [&](const WalkEntry& entry) {
      // substr drops root_ and the separator after it, so keys are relative names such as "link"
      // or "link\\inside.txt".
      seen[entry.path->substr(root_.size() + 1)] = entry.isDirectory;
      return true;
    }));
    return seen;
  }
};

// One name of every class of the special-name rules, a name outside any ANSI code page, and a
// plain name beside them.
const char* const kNames[] = {"con.asp", "aux", "nul.txt", "PRN", "Com1", "lpt9.php", "a.", "b ", "c. .",
                              "名字ä€\xF0\x9F\x98\x80.txt", "plain.txt"};

TEST_F(TrickyNames, EveryNameIsCreatedWalkedReadAndRemovedAsItself) {
  // Each file holds its own name, so the read below shows that every name reached its own file and
  // not another.
  for (const char* name : kNames) ASSERT_TRUE(makeFile(path(name), name)) << name;
  const auto seen = walked();
  // Equal size plus the per-name count check means no extra entry was reported and no name came
  // back in a changed form.
  EXPECT_EQ(seen.size(), std::size(kNames));
  for (const char* name : kNames) {
    EXPECT_TRUE(seen.count(name)) << "not walked: " << name;
    EXPECT_EQ(kindOf(path(name)), EntryKind::File) << name;
    std::string bytes;
    EXPECT_TRUE(readFileUnlocked(path(name), 1024, bytes)) << name;
    EXPECT_EQ(bytes, name);
  }
  EXPECT_TRUE(removeFile(path("aux")));
  EXPECT_EQ(kindOf(path("aux")), EntryKind::NotFound);
  // A missing parent must be told apart from a missing entry.
  EXPECT_EQ(kindOf(path("no-such-dir\\aux")), EntryKind::ParentNotFound);
}

// Round trip: path to UTF-16, into the stored encoding and back, then to a path again; the result
// must still name the same file.
TEST_F(TrickyNames, ANameOutsideTheCodePageSurvivesStorageAndFindsTheSameEntry) {
  const std::string name = "名字ä€\xF0\x9F\x98\x80.txt";
  ASSERT_TRUE(makeFile(path(name), "content"));
  std::u16string wide;
  // Each conversion call here must return 1.
  ASSERT_EQ(qevAnsiToWide(path(name), wide), 1);
  std::u16string decoded;
  ASSERT_TRUE(qevDecodeStoredName(qevEncodeStoredName(wide), decoded));
  std::string back;
  ASSERT_EQ(qevWideToAnsi(decoded, back), 1);
  EXPECT_EQ(kindOf(back), EntryKind::File);
  std::string value;
  EXPECT_EQ(qevFileCheckValue(back, kCheckName, value), 1);
  EXPECT_EQ(value.size(), 32u);
}

TEST_F(TrickyNames, ANameWithoutUtf8FormIsReportedInsteadOfLost) {
  std::u16string literal;
  ASSERT_EQ(qevAnsiToWide("\\\\?\\" + path("bad"), literal), 1);
  literal += u'\xD800';  // a lone surrogate: a valid NTFS name with no UTF-8 form
  literal += u".asp";
  HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(literal.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // Skipped where the file system refuses the name.
  if (file == INVALID_HANDLE_VALUE) GTEST_SKIP() << "this file system takes no such name (error " << GetLastError() << ")";
  CloseHandle(file);
  // A well-formed sibling shows that the other entries in the directory are still delivered.
  ASSERT_TRUE(makeFile(path("con.asp")));
  std::vector<std::string> skipped;
  std::vector<std::string> names;
  EXPECT_TRUE(walkTree(
      root_,
      [&](const WalkEntry& entry) {
        names.emplace_back(entry.name);
        return true;
      },
      [&](const std::string& directory) { skipped.push_back(directory); }));
  EXPECT_EQ(names, std::vector<std::string>{"con.asp"});
  EXPECT_EQ(skipped, std::vector<std::string>{root_});
  // Deleted through the same wide path it was made with.
  DeleteFileW(reinterpret_cast<const wchar_t*>(literal.c_str()));
}

TEST_F(TrickyNames, MovesNeverReplaceAnExistingEntry) {
  ASSERT_TRUE(makeFile(path("con.asp"), "one"));
  ASSERT_TRUE(makeFile(path("nul.txt"), "two"));
  // The target exists, so the move must fail.
  EXPECT_FALSE(moveNoReplace(path("con.asp"), path("nul.txt")));
  ASSERT_TRUE(makeDirectoryIfMissing(path("prn")));
  // The handle-based move takes names relative to two open directories.
  const DirectoryHandle here = DirectoryHandle::open(root_);
  const DirectoryHandle target = DirectoryHandle::open(path("prn"));
  ASSERT_TRUE(here.valid() && target.valid());
  // This empties root_ of con.asp, so it is recreated with "three" to test the refusal.
  EXPECT_EQ(here.moveNoReplace("con.asp", target, "con.asp"), DirectoryHandle::MoveResult::Moved);
  ASSERT_TRUE(makeFile(path("con.asp"), "three"));
  // The refused move must leave prn\con.asp with the bytes of the first move, read below.
  EXPECT_EQ(here.moveNoReplace("con.asp", target, "con.asp"), DirectoryHandle::MoveResult::TargetExists);
  std::string bytes;
  EXPECT_TRUE(readFileUnlocked(path("prn\\con.asp"), 16, bytes));
  EXPECT_EQ(bytes, "one");
}

TEST_F(TrickyNames, PathsPastTwoHundredSixtyCharactersWork) {
  std::string directory = root_;
  // Each level adds 24 characters plus the current length, so every name differs. For example, a
  // 40-character root becomes 66. The loop stops once the path passes 400 characters, beyond the
  // classic 260-character limit.
  while (directory.size() < 400) {
    directory += "\\level-with-a-long-name-" + std::to_string(directory.size());
    ASSERT_TRUE(makeDirectoryIfMissing(directory)) << directory.size();
  }
  const std::string file = directory + "\\con.asp";
  ASSERT_TRUE(makeFile(file, "deep"));
  EXPECT_EQ(kindOf(file), EntryKind::File);
  bool found = false;
  // Only whether the deep file is reported matters; the walk's result is not checked.
  walkTree(root_, [&](const WalkEntry& entry) {
    if (*entry.path == file) found = true;
    return true;
  });
  EXPECT_TRUE(found);
  EXPECT_TRUE(DirectoryHandle::open(directory).valid());
}

// A junction (mount-point reparse point) made as Windows' own tools make it: an empty directory
// given the reparse data. Wine's CreateSymbolicLinkW reports success but makes nothing.
bool makeJunction(const std::string& link, const std::string& target) {
  std::u16string linkWide;
  std::u16string targetWide;
  if (qevAnsiToWide("\\\\?\\" + link, linkWide) != 1 || qevAnsiToWide("\\??\\" + target, targetWide) != 1) return false;
  if (!CreateDirectoryW(reinterpret_cast<const wchar_t*>(linkWide.c_str()), nullptr)) return false;
  // BACKUP_SEMANTICS is needed to open a directory; OPEN_REPARSE_POINT opens the entry itself
  // rather than anything it points to.
  HANDLE directory = CreateFileW(reinterpret_cast<const wchar_t*>(linkWide.c_str()), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (directory == INVALID_HANDLE_VALUE) return false;
  // REPARSE_DATA_BUFFER of a mount point: substitute name, then an empty print name.
  const std::size_t nameBytes = targetWide.size() * 2;
  // The layout is an 8-byte header, four 2-byte name fields, the substitute name, its 2-byte
  // terminator, and the empty print name's terminator. A 30-unit target gives 8+8+60+2+2 = 80
  // bytes.
  std::vector<unsigned char> buffer(8 + 8 + nameBytes + 2 + 2, 0);
  // Writes a 16-bit field low byte first, matching the little-endian layout.
  auto put16 = [&](std::size_t at, std::size_t value) {
    buffer[at] = static_cast<unsigned char>(value & 0xFF);
    buffer[at + 1] = static_cast<unsigned char>(value >> 8);
  };
  const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
  for (int i = 0; i < 4; ++i) buffer[i] = static_cast<unsigned char>(tag >> (8 * i));
  // Counts everything after the 8-byte header: 80 - 8 = 72 in the example.
  put16(4, buffer.size() - 8);           // ReparseDataLength
  put16(8, 0);                           // SubstituteNameOffset
  put16(10, nameBytes);                  // SubstituteNameLength
  // The print name starts after the substitute name and its terminator: 60 + 2 = 62.
  put16(12, nameBytes + 2);              // PrintNameOffset
  put16(14, 0);                          // PrintNameLength
  // Only the name units are written; the zero-filled vector supplies both terminators.
  for (std::size_t i = 0; i < targetWide.size(); ++i) put16(16 + 2 * i, targetWide[i]);
  DWORD returned = 0;
  const BOOL made = DeviceIoControl(directory, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                                    nullptr, 0, &returned, nullptr);
  // Closed whether or not the reparse data was set.
  CloseHandle(directory);
  return made != 0;
}

TEST_F(TrickyNames, AReparsePointIsAFileAndNeverFollowed) {
  ASSERT_TRUE(makeDirectoryIfMissing(path("elsewhere")));
  ASSERT_TRUE(makeFile(path("elsewhere\\inside.txt")));
  if (!makeJunction(path("link"), path("elsewhere"))) {
    GTEST_SKIP() << "no reparse point could be made here (error " << GetLastError() << ")";
  }
  const auto seen = walked();
  ASSERT_TRUE(seen.count("link"));
  // A false value means the walk reported the link as not a directory.
  EXPECT_FALSE(seen.at("link")) << "a reparse point is reported as a file";
  EXPECT_FALSE(seen.count("link\\inside.txt")) << "a reparse point is never entered";
  EXPECT_EQ(kindOf(path("link")), EntryKind::File);
  // Following links reaches the target directory, so the junction works and only the policies
  // differ.
  EXPECT_EQ(status(path("link"), LinkPolicy::FollowAll).kind, EntryKind::Directory);
  // kindOf uses FollowNone, so a path through the link yields Error.
  EXPECT_EQ(kindOf(path("link\\inside.txt")), EntryKind::Error) << "FollowNone refuses a link on the way";
  EXPECT_FALSE(DirectoryHandle::open(path("link")).valid());
}

TEST_F(TrickyNames, TheWalkClearsHiddenAndSystemAttributes) {
  ASSERT_TRUE(makeFile(path("con.asp")));
  std::u16string wide;
  ASSERT_EQ(qevAnsiToWide("\\\\?\\" + path("con.asp"), wide), 1);
  const auto* literal = reinterpret_cast<const wchar_t*>(wide.c_str());
  // ARCHIVE is set alongside as a control bit.
  ASSERT_TRUE(SetFileAttributesW(literal, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE));
  // Only the walk's effect on the attributes matters here.
  walked();
  const DWORD attributes = GetFileAttributesW(literal);
  EXPECT_EQ(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), 0u);
  // ARCHIVE must survive, so the walk clears only the hidden and system bits.
  EXPECT_NE(attributes & FILE_ATTRIBUTE_ARCHIVE, 0u);
}

}  // namespace
