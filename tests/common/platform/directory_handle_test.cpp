// Directories of trees that others change while we work in them: links refused on the way,
// links planted between two calls not followed, moves that never replace, listings that skip
// nothing, and mount points that are not taken for directories of the same volume.
#include "common/platform/directory_handle.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "support/deep_tree.h"
#include "support/files.h"
#include "support/mount_namespace.h"
#include "support/program_dir.h"
#include "support/tree_snapshot.h"

namespace {

namespace fs = std::filesystem;
using sorrel::platform::DirectoryHandle;
using sorrel::platform::EntryKind;
using MoveResult = DirectoryHandle::MoveResult;
using SubdirectoryState = DirectoryHandle::SubdirectoryState;

// root/outside starts empty and serves as the target of every planted link, so a test can prove
// nothing was written through one. linkdir is a relative link to dir.
class Tree : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root() + "/dir/sub");
    writeFile(root() + "/dir/file", "12345");
    writeFile(root() + "/file", "abc");
    fs::create_directory_symlink("dir", root() + "/linkdir");
    fs::create_directory(root() + "/outside");
  }
  const std::string& root() const { return tree_.path(); }
  // A failure is recorded but the handle is still returned, so the test goes on and its later
  // checks show what followed.
  DirectoryHandle openValid(const std::string& path) {
    DirectoryHandle handle = DirectoryHandle::open(path);
    EXPECT_TRUE(handle.valid()) << path;
    return handle;
  }
  TemporaryDir tree_;
};

// Only absolute paths are taken. Every component must be a real directory reached without a link
// or "."/".."; repeated and trailing slashes are accepted.
TEST_F(Tree, OpenRefusesALinkAnywhereOnTheWay) {
  struct Case {
    const char* below;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"/dir", true},
      {"/dir/sub", true},
      {"/dir//sub/", true},
      {"/linkdir", false},      // a link as the last component
      {"/linkdir/sub", false},  // a link as a leading directory
      {"/dir/../dir", false},   // ".." may lead anywhere
      {"/dir/./sub", false},
      {"/file", false},
      {"/file/sub", false},
      {"/missing", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectoryHandle::open(root() + c.below).valid(), c.valid) << "<root>" << c.below;
  }
  EXPECT_FALSE(DirectoryHandle::open("relative").valid());
  EXPECT_FALSE(DirectoryHandle::open("").valid());
  EXPECT_TRUE(DirectoryHandle::open("/").valid());
}

TEST_F(Tree, OpenReachesDirectoriesBeyondPathMaxButNotThroughALink) {
  // Thirty levels of 200-character names give a path of more than 6000 characters.
  const std::string deep = makeDeepTree(root() + "/dir", 30, std::string(200, 'd'));
  ASSERT_GT(deep.size(), static_cast<std::size_t>(PATH_MAX));
  // The directory is reached even though its text is longer than PATH_MAX.
  EXPECT_TRUE(DirectoryHandle::open(deep).valid());
  // The same suffix below root/dir, entered through linkdir instead, must still be refused.
  const std::string throughLink = root() + "/linkdir" + deep.substr((root() + "/dir").size());
  EXPECT_FALSE(DirectoryHandle::open(throughLink).valid());
  removeDeepTree(root() + "/dir");
}

TEST_F(Tree, AHandleKeepsItsDirectoryWhenThePathIsReplacedByALink) {
  // The work directory is opened, then moved aside and a link to elsewhere put in its place:
  // what the handle makes and moves lands in the directory it opened, never behind the link.
  fs::create_directory(root() + "/work");
  writeFile(root() + "/work/entry", "moved");
  // The handle keeps referring to the opened directory after the rename, so below it refers to
  // work.aside.
  const DirectoryHandle work = openValid(root() + "/work");
  fs::rename(root() + "/work", root() + "/work.aside");
  fs::create_directory_symlink(root() + "/outside", root() + "/work");

  SubdirectoryState state;
  // Created inside work.aside, not in outside, which the path work now leads to.
  const DirectoryHandle made = work.openOrMakeSubdirectory("made", state);
  EXPECT_EQ(state, SubdirectoryState::Created);
  EXPECT_TRUE(made.valid());
  EXPECT_EQ(work.moveNoReplace("entry", made, "entry"), MoveResult::Moved);
  EXPECT_EQ(readFile(root() + "/work.aside/made/entry"), "moved");
  EXPECT_TRUE(snapshotTree(root() + "/outside").empty());
}

// Existed and Created tell an existing subdirectory from a new one. After the swap, opening by
// name is refused, while a handle taken earlier stays bound to the directory it opened.
TEST_F(Tree, ASubdirectoryReplacedByALinkBetweenTwoCallsIsNotARealDirectory) {
  const DirectoryHandle dir = openValid(root() + "/dir");
  SubdirectoryState state;
  EXPECT_TRUE(dir.openOrMakeSubdirectory("sub", state).valid());
  EXPECT_EQ(state, SubdirectoryState::Existed);
  const DirectoryHandle target = dir.openOrMakeSubdirectory("target", state);
  ASSERT_TRUE(target.valid());
  EXPECT_EQ(state, SubdirectoryState::Created);

  // Both are swapped for links to a directory outside the tree.
  fs::rename(root() + "/dir/sub", root() + "/sub.aside");
  fs::create_directory_symlink(root() + "/outside", root() + "/dir/sub");
  fs::rename(root() + "/dir/target", root() + "/target.aside");
  fs::create_directory_symlink(root() + "/outside", root() + "/dir/target");

  EXPECT_FALSE(dir.openOrMakeSubdirectory("sub", state).valid());
  EXPECT_EQ(state, SubdirectoryState::NotARealDirectory);
  // look never follows the link, and reports it as File rather than Directory.
  EXPECT_EQ(dir.look("sub").kind, EntryKind::File);
  // The handle taken before the swap still names the real directory; a move into it never
  // lands behind the link.
  EXPECT_EQ(dir.moveNoReplace("file", target, "file"), MoveResult::Moved);
  EXPECT_EQ(readFile(root() + "/target.aside/file"), "12345");
  EXPECT_TRUE(snapshotTree(root() + "/outside").empty());
  EXPECT_TRUE(fs::is_symlink(root() + "/dir/sub"));
  EXPECT_TRUE(fs::is_symlink(root() + "/dir/target"));
}

// A bare name is required: "", ".", ".." and names containing "/" give NotCreated. Files, links
// and dangling links give NotARealDirectory. The handle is valid exactly when the state is Created
// or Existed.
TEST_F(Tree, OpenOrMakeSubdirectoryTakesOnlyARealDirectory) {
  const DirectoryHandle top = openValid(root());
  fs::create_symlink("missing", root() + "/dangling");
  struct Case {
    const char* name;
    SubdirectoryState state;
  };
  const Case cases[] = {
      {"dir", SubdirectoryState::Existed},
      {"fresh", SubdirectoryState::Created},
      {"file", SubdirectoryState::NotARealDirectory},
      {"linkdir", SubdirectoryState::NotARealDirectory},
      {"dangling", SubdirectoryState::NotARealDirectory},
      {"", SubdirectoryState::NotCreated},
      {".", SubdirectoryState::NotCreated},
      {"..", SubdirectoryState::NotCreated},
      {"dir/sub", SubdirectoryState::NotCreated},
  };
  for (const Case& c : cases) {
    SubdirectoryState state;
    const bool valid = top.openOrMakeSubdirectory(c.name, state).valid();
    EXPECT_EQ(state, c.state) << c.name;
    EXPECT_EQ(valid, c.state == SubdirectoryState::Created || c.state == SubdirectoryState::Existed) << c.name;
  }
  // symlink_status checks that fresh is a directory itself, not a link to one.
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(root() + "/fresh")));
  EXPECT_EQ(fs::read_symlink(root() + "/dangling"), "missing");  // nothing made through the link
  EXPECT_FALSE(fs::exists(root() + "/missing"));
}

// Plain rename(2) would replace an existing file or empty directory. Here every case is refused,
// and the unchanged snapshot shows no case moved anything.
TEST_F(Tree, MoveNoReplaceNeverReplacesAnExistingEntry) {
  fs::create_directory(root() + "/empty");
  fs::create_symlink("file", root() + "/link");
  const DirectoryHandle top = openValid(root());
  const DirectoryHandle dir = openValid(root() + "/dir");
  struct Case {
    const char* name;
    const char* toName;
    MoveResult result;
  };
  const Case cases[] = {
      {"file", "file", MoveResult::TargetExists},   // onto a file
      {"file", "sub", MoveResult::TargetExists},    // onto a directory
      {"empty", "sub", MoveResult::TargetExists},   // a directory onto an empty one
      {"link", "file", MoveResult::TargetExists},   // a link onto a file
      {"missing", "new", MoveResult::Failed},
      {"file", "a/b", MoveResult::Failed},          // never a path, only a name
      {"file", "..", MoveResult::Failed},
      {"..", "up", MoveResult::Failed},
      {"", "new", MoveResult::Failed},
  };
  const TreeSnapshot before = snapshotTree(root());
  for (const Case& c : cases) {
    EXPECT_EQ(top.moveNoReplace(c.name, dir, c.toName), c.result) << c.name << " -> " << c.toName;
  }
  EXPECT_EQ(snapshotTree(root()), before);
  // A default-constructed handle as the destination fails the move.
  EXPECT_EQ(top.moveNoReplace("file", DirectoryHandle(), "file"), MoveResult::Failed);
}

// The entries themselves move, and their link texts are kept word for word. linkdir's text "dir"
// now resolves relative to root/dir.
TEST_F(Tree, MoveNoReplaceMovesALinkAsTheLinkItself) {
  fs::create_symlink("file", root() + "/link");
  const DirectoryHandle top = openValid(root());
  const DirectoryHandle dir = openValid(root() + "/dir");
  EXPECT_EQ(top.moveNoReplace("link", dir, "moved-link"), MoveResult::Moved);
  EXPECT_EQ(top.moveNoReplace("linkdir", dir, "moved-linkdir"), MoveResult::Moved);
  EXPECT_EQ(fs::read_symlink(root() + "/dir/moved-link"), "file");
  EXPECT_EQ(fs::read_symlink(root() + "/dir/moved-linkdir"), "dir");
  EXPECT_EQ(readFile(root() + "/file"), "abc");
  // Moving linkdir left dir's contents where they were.
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(root() + "/dir/sub")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(root() + "/link")));
}

// Every name comes back, including a hidden one, one with a newline and one with an invalid byte.
// Only a real directory is Directory; links of every kind and a fifo are File. Listing order is
// not fixed, so the names are sorted before comparing.
TEST_F(Tree, ListSkipsNothingAndReportsLinksAsFiles) {
  const std::string dir = root() + "/listed";
  fs::create_directories(dir + "/subdir");
  writeFile(dir + "/.hidden", "");
  writeFile(dir + "/name with\nnewline", "");
  writeFile(dir + "/bad\xff" "byte", "");
  fs::create_symlink("../dir", dir + "/to-dir");
  fs::create_symlink("../file", dir + "/to-file");
  fs::create_symlink("missing", dir + "/dangling");
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  std::vector<DirectoryHandle::Entry> entries;
  ASSERT_TRUE(openValid(dir).list(entries));
  std::vector<std::pair<std::string, EntryKind>> listed;
  for (const auto& entry : entries) {
    listed.emplace_back(entry.name, entry.kind);
    EXPECT_NE(entry.device, 0u) << entry.name;
  }
  std::sort(listed.begin(), listed.end());
  const std::vector<std::pair<std::string, EntryKind>> expected = {
      {".hidden", EntryKind::File},  {"bad\xff" "byte", EntryKind::File},
      {"dangling", EntryKind::File}, {"fifo", EntryKind::File},
      {"name with\nnewline", EntryKind::File}, {"subdir", EntryKind::Directory},
      {"to-dir", EntryKind::File},   {"to-file", EntryKind::File},
  };
  EXPECT_EQ(listed, expected);
  // entries still held the listing above, so an empty vector shows that a failed list clears its
  // output.
  EXPECT_FALSE(DirectoryHandle().list(entries));
  EXPECT_TRUE(entries.empty());
}

// Takes one name only, as openOrMakeSubdirectory does. A slash, "..", or an empty name is Error; a
// missing name is NotFound.
TEST_F(Tree, LookNamesOneEntryWithoutFollowingALink) {
  const DirectoryHandle top = openValid(root());
  struct Case {
    const char* name;
    EntryKind kind;
  };
  const Case cases[] = {
      {"file", EntryKind::File},        {"dir", EntryKind::Directory}, {"linkdir", EntryKind::File},
      {"missing", EntryKind::NotFound}, {"dir/file", EntryKind::Error}, {"..", EntryKind::Error},
      {"", EntryKind::Error},
  };
  for (const Case& c : cases) EXPECT_EQ(top.look(c.name).kind, c.kind) << c.name;
  // The size is that of root/file, "abc".
  EXPECT_EQ(top.look("file").size, 3u);
}

// Refuses a non-empty directory, a file, a link to an empty directory (neither the link nor its
// target goes), a missing name, ".." and a path. The snapshot shows none of them touched the tree.
TEST_F(Tree, RemoveEmptyDirectoryLeavesEverythingElse) {
  fs::create_directory(root() + "/empty");
  fs::create_directory(root() + "/empty-target");
  fs::create_directory_symlink("empty-target", root() + "/link-to-empty");
  const DirectoryHandle top = openValid(root());
  const TreeSnapshot before = snapshotTree(root());
  for (const char* name : {"dir", "file", "link-to-empty", "missing", "..", "dir/sub"}) {
    EXPECT_FALSE(top.removeEmptyDirectory(name)) << name;
  }
  EXPECT_EQ(snapshotTree(root()), before);
  EXPECT_TRUE(top.removeEmptyDirectory("empty"));
  EXPECT_FALSE(fs::exists(root() + "/empty"));
}

TEST(DirectoryHandle, AnInvalidHandleDoesNothing) {
  const DirectoryHandle none;
  // Preset to Created so the expectation at the NotCreated check shows that the call wrote the
  // state.
  SubdirectoryState state = SubdirectoryState::Created;
  EXPECT_FALSE(none.valid());
  EXPECT_EQ(none.device(), 0u);
  EXPECT_FALSE(none.openOrMakeSubdirectory("x", state).valid());
  EXPECT_EQ(state, SubdirectoryState::NotCreated);
  EXPECT_EQ(none.look("x").kind, EntryKind::Error);
  EXPECT_FALSE(none.removeEmptyDirectory("x"));
}

// A tmpfs mounted in a private namespace gives a directory on another device. It is refused as
// NotARealDirectory although it is a directory, and a move onto it fails instead of crossing
// volumes.
TEST(DirectoryHandle, AMountPointIsNotARealDirectoryAndMovesDoNotCrossVolumes) {
  RUN_IN_PRIVATE_MOUNT_NAMESPACE();
  TemporaryDir tree;
  fs::create_directory(tree.path() + "/volume");
  ASSERT_TRUE(MountTmpfs(tree.path() + "/volume"));
  writeFile(tree.path() + "/file", "abc");
  {
    const DirectoryHandle top = DirectoryHandle::open(tree.path());
    const DirectoryHandle volume = DirectoryHandle::open(tree.path() + "/volume");
    ASSERT_TRUE(top.valid() && volume.valid());
    EXPECT_NE(top.device(), volume.device());
    SubdirectoryState state;
    EXPECT_FALSE(top.openOrMakeSubdirectory("volume", state).valid());
    EXPECT_EQ(state, SubdirectoryState::NotARealDirectory);
    EXPECT_EQ(top.moveNoReplace("file", volume, "file"), MoveResult::Failed);
    EXPECT_EQ(readFile(tree.path() + "/file"), "abc");
    EXPECT_FALSE(fs::exists(tree.path() + "/volume/file"));
  }
  runShell("umount '" + tree.path() + "/volume'");
}

}  // namespace
