// File services by path on a real file system: the chunked reader's refusals (a final link, a
// writer's lock, a file that changes size while read), replacements that never write through a
// link, moves that never replace, and the small services beside them.
#include "common/platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "support/files.h"
#include "support/lock_holder.h"
#include "support/program_dir.h"
#include "support/tree_snapshot.h"

namespace {

namespace fs = std::filesystem;
using namespace sorrel::platform;

// 2^40 bytes, a limit far above any file these tests write.
constexpr std::uint64_t kNoLimit = std::uint64_t{1} << 40;

// Everything readFileChunks delivered, and whether it answered true.
struct Chunks {
  bool ok = false;
  std::string bytes;
  // Counts callback invocations, so zero means the reader delivered nothing.
  int count = 0;
};

// afterFirstChunk runs once, inside the callback, after the first chunk has been appended, so a
// test can change the file while the read is in progress.
Chunks readChunks(const std::string& path, std::uint64_t maxBytes = kNoLimit,
                  const std::function<void()>& afterFirstChunk = {}) {
  Chunks chunks;
  chunks.ok = readFileChunks(path, maxBytes, [&](const char* bytes, std::size_t count) {
    chunks.bytes.append(bytes, count);
    if (++chunks.count == 1 && afterFirstChunk) afterFirstChunk();
  });
  return chunks;
}

std::string patterned(std::size_t size) {
  std::string bytes(size, '\0');
  // Byte i is the low byte of i*7 + i/4096. For example, i = 4096 gives 28673, low byte 0x01.
  // Blocks therefore differ from one another, and a misplaced or repeated block fails the
  // comparison.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);
  return bytes;
}

class Files : public ::testing::Test {
 protected:
  // file holds five bytes. link is a relative link to file and linkdir a relative link to dir.
  // dir/inner gives linkdir something to lead to.
  void SetUp() override {
    fs::create_directory(root() + "/dir");
    writeFile(root() + "/file", "12345");
    fs::create_symlink("file", root() + "/link");
    fs::create_directory_symlink("dir", root() + "/linkdir");
    writeFile(root() + "/dir/inner", "inner");
  }
  const std::string& root() const { return tree_.path(); }
  TemporaryDir tree_;
};

TEST_F(Files, ReadFileChunksDeliversTheWholeFileInChunks) {
  const std::string big = patterned((5u << 20) / 2);  // 2.5 MiB: three chunks
  writeFile(root() + "/big", big);
  const Chunks chunks = readChunks(root() + "/big");
  EXPECT_TRUE(chunks.ok);
  EXPECT_EQ(chunks.count, 3);
  EXPECT_TRUE(chunks.bytes == big);
  // A limit equal to the file's size is accepted; the case with limit 4 below is refused.
  const Chunks small = readChunks(root() + "/file", 5);
  EXPECT_TRUE(small.ok);
  EXPECT_EQ(small.bytes, "12345");
}

// Refused reads must not have called the callback at all, so count stays 0 even for files that
// exist. An empty file is refused as well.
TEST_F(Files, ReadFileChunksRefusesWhatIsNotAPlainFileOfTheRightSize) {
  writeFile(root() + "/empty", "");
  struct Case {
    const char* below;
    std::uint64_t maxBytes;
    bool ok;
  };
  const Case cases[] = {
      {"/file", kNoLimit, true},
      {"/linkdir/inner", kNoLimit, true},  // a link on the way is followed
      {"/link", kNoLimit, false},          // a final link is not
      {"/file", 4, false},
      {"/empty", kNoLimit, false},
      {"/dir", kNoLimit, false},
      {"/missing", kNoLimit, false},
      {"/file/below", kNoLimit, false},
  };
  for (const Case& c : cases) {
    const Chunks chunks = readChunks(root() + c.below, c.maxBytes);
    EXPECT_EQ(chunks.ok, c.ok) << c.below;
    if (!c.ok) {
      EXPECT_EQ(chunks.count, 0) << c.below;
    }
  }
}

TEST_F(Files, ReadFileChunksRefusesAFileAnotherProcessWrites) {
  {
    // true asks for a writer's lock.
    LockHolder writer(root() + "/file", true, 60'000);
    const Chunks chunks = readChunks(root() + "/file");
    EXPECT_FALSE(chunks.ok);
    EXPECT_EQ(chunks.count, 0);
    writer.release();
  }
  // false asks for a reader's lock, which readFileChunks does not treat as a conflict.
  LockHolder reader(root() + "/file", false, 60'000);
  EXPECT_TRUE(readChunks(root() + "/file").ok);  // another reader does not stand in the way
  reader.release();
}

TEST_F(Files, ReadFileChunksRefusesAFileThatChangesSizeWhileRead) {
  const std::string path = root() + "/growing";
  writeFile(path, patterned(1000));
  // "more" is appended only after the first chunk has already been delivered.
  const Chunks grown = readChunks(path, kNoLimit, [&] { std::ofstream(path, std::ios::app) << "more"; });
  EXPECT_FALSE(grown.ok);
  EXPECT_EQ(grown.bytes.size(), 1000u);  // nothing past the size it had when opened

  const std::string shrinking = root() + "/shrinking";
  writeFile(shrinking, patterned(3u << 20));
  // 3 MiB is cut to 1 MiB after the first chunk, and the read must still answer false.
  EXPECT_FALSE(readChunks(shrinking, kNoLimit, [&] { fs::resize_file(shrinking, 1u << 20); }).ok);
}

TEST_F(Files, ReplaceWithNewFileReplacesAPlantedLinkInsteadOfWritingThroughIt) {
  // The link entry is replaced by a new regular file, while its old target keeps "12345".
  EXPECT_TRUE(replaceWithNewFile(root() + "/link", "new"));
  EXPECT_EQ(fs::symlink_status(root() + "/link").type(), fs::file_type::regular);
  EXPECT_EQ(readFile(root() + "/link"), "new");
  EXPECT_EQ(readFile(root() + "/file"), "12345");
  // perms::all masks the mode down to its permission bits, and the expected bits are owner read
  // and write plus read for group and others, 0644.
  EXPECT_EQ(fs::status(root() + "/link").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(Files, ReplaceWithNewFileStoresOrLeavesEverythingAsItWas) {
  EXPECT_TRUE(replaceWithNewFile(root() + "/file", "replaced"));
  EXPECT_EQ(readFile(root() + "/file"), "replaced");
  EXPECT_TRUE(replaceWithNewFile(root() + "/fresh", ""));
  EXPECT_TRUE(fs::is_regular_file(root() + "/fresh"));
  const TreeSnapshot before = snapshotTree(root());
  // Refused: a directory, a missing parent, a path below a file, and "/" itself.
  for (const char* below : {"/dir", "/missing/file", "/file/below", "/"}) {
    EXPECT_FALSE(replaceWithNewFile(root() + below, "x")) << below;
  }
  EXPECT_FALSE(replaceWithNewFile("relative", "x"));
  EXPECT_EQ(snapshotTree(root()), before);  // no temporary file left behind either
}

TEST_F(Files, MoveNoReplaceNeverReplacesAnExistingEntry) {
  fs::create_directory(root() + "/empty");
  fs::create_directory(root() + "/other-empty");
  const TreeSnapshot before = snapshotTree(root());
  struct Case {
    const char* from;
    const char* to;
  };
  const Case refused[] = {
      {"/file", "/dir/inner"}, {"/file", "/dir"}, {"/empty", "/other-empty"}, {"/link", "/file"},
      {"/missing", "/new"},    {"/file", "/missing/new"}, {"/file", "relative"},
  };
  for (const Case& c : refused) {
    // Only destinations starting with "/" are placed under root, so "relative" is passed as it is.
    EXPECT_FALSE(moveNoReplace(root() + c.from, c.to[0] == '/' ? root() + c.to : c.to)) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(snapshotTree(root()), before);
  // The link entry itself moves, and its text "file" now resolves in dir.
  EXPECT_TRUE(moveNoReplace(root() + "/link", root() + "/dir/moved-link"));
  EXPECT_EQ(fs::read_symlink(root() + "/dir/moved-link"), "file");  // the link itself moved
  // dir held only inner, so dir/file is free.
  EXPECT_TRUE(moveNoReplace(root() + "/file", root() + "/dir/file"));
  EXPECT_EQ(readFile(root() + "/dir/file"), "12345");
}

TEST_F(Files, WriteWholeFileNeverWritesThroughAFinalLinkNorPastAWritersLock) {
  // The third argument is the byte count of the given text.
  EXPECT_FALSE(writeWholeFile(root() + "/link", "x", 1));
  EXPECT_EQ(readFile(root() + "/file"), "12345");
  {
    LockHolder other(root() + "/file", true, 60'000);
    EXPECT_FALSE(writeWholeFile(root() + "/file", "x", 1));
    other.release();
  }
  EXPECT_EQ(readFile(root() + "/file"), "12345");
  // "ab" replaces all five bytes rather than overwriting the first two.
  EXPECT_TRUE(writeWholeFile(root() + "/file", "ab", 2));
  EXPECT_EQ(readFile(root() + "/file"), "ab");
  // A link on the way is followed, and the file is created in dir.
  EXPECT_TRUE(writeWholeFile(root() + "/linkdir/new", "c", 1));
  EXPECT_EQ(readFile(root() + "/dir/new"), "c");
}

TEST_F(Files, ReadFileUnlockedFollowsLinksWithinItsLimit) {
  std::string bytes;
  // Unlike readFileChunks, a final link is followed, and a limit equal to the size passes.
  EXPECT_TRUE(readFileUnlocked(root() + "/link", 5, bytes));
  EXPECT_EQ(bytes, "12345");
  EXPECT_FALSE(readFileUnlocked(root() + "/link", 4, bytes));
  // bytes held "12345" before, so a refused read clears it.
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(readFileUnlocked(root() + "/dir", kNoLimit, bytes));
  EXPECT_FALSE(readFileUnlocked(root() + "/missing", kNoLimit, bytes));
}

TEST_F(Files, MakeDirectoryIfMissingAcceptsOnlyADirectory) {
  struct Case {
    const char* below;
    bool ok;
  };
  // An existing directory, a link to one, and a path through a link are accepted. A file, a link
  // to a file, and a missing parent are refused.
  const Case cases[] = {
      {"/made", true}, {"/dir", true}, {"/linkdir", true}, {"/linkdir/made", true},
      {"/file", false}, {"/link", false}, {"/missing/made", false},
  };
  for (const Case& c : cases) EXPECT_EQ(makeDirectoryIfMissing(root() + c.below), c.ok) << c.below;
  EXPECT_TRUE(fs::is_directory(root() + "/dir/made"));
}

// Only the link entry is removed; the file it leads to stays. Directories and missing names are
// refused.
TEST_F(Files, RemoveFileRemovesALinkNotWhatItLeadsTo) {
  EXPECT_TRUE(removeFile(root() + "/link"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(root() + "/link")));
  EXPECT_EQ(readFile(root() + "/file"), "12345");
  EXPECT_FALSE(removeFile(root() + "/dir"));
  EXPECT_FALSE(removeFile(root() + "/missing"));
  EXPECT_TRUE(fs::is_directory(root() + "/dir"));
}

TEST_F(Files, ListDirectoryNamesEveryEntryAndOnlyPlainFilesAsRegular) {
  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(listDirectory(root(), entries));
  std::map<std::string, DirectoryEntry> byName;
  for (const DirectoryEntry& entry : entries) byName[entry.name] = entry;
  // file, link, linkdir and dir, the four entries the fixture made.
  ASSERT_EQ(byName.size(), 4u);
  EXPECT_TRUE(byName["file"].isRegularFile);
  EXPECT_EQ(byName["file"].size, 5u);
  EXPECT_FALSE(byName["link"].isRegularFile);
  EXPECT_FALSE(byName["linkdir"].isRegularFile);
  EXPECT_FALSE(byName["dir"].isRegularFile);
  ASSERT_TRUE(listDirectory(root() + "/linkdir", entries));  // the directory's own path may lead through links
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "inner");
  EXPECT_FALSE(listDirectory(root() + "/file", entries));
  EXPECT_FALSE(listDirectory(root() + "/missing", entries));
}

// "?" matches exactly one character, so six of them fail against "2612". "*" also matches a
// leading dot, and an empty pattern matches only an empty name here.
TEST(NameMatches, ShellPatternsWithAndWithoutCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool ignoreCase;
    bool matches;
  };
  const Case cases[] = {
      {"*.log", "access.log", false, true},   {"*.log", "access.LOG", false, false},
      {"*.log", "access.LOG", true, true},    {"ex??????.log", "ex261213.log", false, true},
      {"ex??????.log", "ex2612.log", false, false}, {"[ab]*", "beta", false, true},
      {"[ab]*", "gamma", false, false},       {"*", ".hidden", false, true},
      {"", "", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nameMatches(c.pattern, c.name, c.ignoreCase), c.matches)
        << c.pattern << " ~ " << c.name << (c.ignoreCase ? " ignoring case" : "");
  }
}

}  // namespace
