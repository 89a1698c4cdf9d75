// The one status query: every link policy against links at every level of a path, missing
// entries told from missing parents, short paths and paths far beyond PATH_MAX.
#include "common/platform/entry_status.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "support/deep_tree.h"
#include "support/files.h"
#include "support/program_dir.h"

namespace {

namespace fs = std::filesystem;
using sorrel::platform::EntryKind;
using sorrel::platform::EntryStatus;
using sorrel::platform::LinkPolicy;
using sorrel::platform::status;

const char* kindName(EntryKind kind) {
  switch (kind) {
    case EntryKind::File: return "File";
    case EntryKind::Directory: return "Directory";
    case EntryKind::NotFound: return "NotFound";
    case EntryKind::ParentNotFound: return "ParentNotFound";
    case EntryKind::Error: return "Error";
  }
  return "?";
}

const char* policyName(LinkPolicy policy) {
  switch (policy) {
    case LinkPolicy::FollowAll: return "FollowAll";
    case LinkPolicy::FollowOnTheWay: return "FollowOnTheWay";
    case LinkPolicy::FollowNone: return "FollowNone";
  }
  return "?";
}

// The entries every case below looks at, planted below base with relative link targets only,
// so that the same fixture works at any depth.
void plantFixture(const std::string& base) {
  fs::create_directory(base + "/dir");
  writeFile(base + "/dir/file", "12345");
  writeFile(base + "/file", "abc");
  fs::create_directory_symlink("dir", base + "/linkdir");
  fs::create_directory_symlink("linkdir", base + "/linklink");
  fs::create_symlink("dir/file", base + "/linkfile");
  fs::create_symlink("missing", base + "/dangling");
}

// The fixture at the bottom of a chain of directories that reaches far beyond PATH_MAX. The
// chain is too long for a path, so the fixture is planted from inside it by relative names.
std::string plantFixtureDeep(const std::string& base) {
  const std::string name(200, 'd');
  constexpr int kLevels = 30;
  const std::string deep = makeDeepTree(base, kLevels, name);
  const fs::path saved = fs::current_path();
  fs::current_path(base);
  for (int level = 0; level < kLevels; ++level) fs::current_path(name);
  plantFixture(".");
  fs::current_path(saved);
  return deep;
}

class TreeWithLinks : public ::testing::Test {
 protected:
  void TearDown() override { removeDeepTree(tree_.path()); }
  std::string shortBase() {
    const std::string base = tree_.path() + "/short";
    fs::create_directory(base);
    plantFixture(base);
    return base;
  }
  std::string deepBase() {
    const std::string base = tree_.path() + "/deep";
    fs::create_directory(base);
    return plantFixtureDeep(base);
  }
  TemporaryDir tree_;
};

struct Case {
  const char* below;  // path below the fixture's base
  EntryKind followAll;
  EntryKind followOnTheWay;
  EntryKind followNone;
};

constexpr EntryKind F = EntryKind::File;
constexpr EntryKind D = EntryKind::Directory;
constexpr EntryKind NF = EntryKind::NotFound;
constexpr EntryKind PNF = EntryKind::ParentNotFound;
constexpr EntryKind Err = EntryKind::Error;

const Case kCases[] = {
    {"", D, D, D},
    {"/dir", D, D, D},
    {"/dir/", D, D, D},
    {"/dir//file", F, F, F},
    {"/file", F, F, F},
    // A link as the last component: what it leads to, or the link itself.
    {"/linkdir", D, F, F},
    {"/linkfile", F, F, F},
    {"/dangling", NF, F, F},
    // A link as a leading directory: followed, or the path is refused.
    {"/linkdir/file", F, F, Err},
    {"/linklink/file", F, F, Err},
    {"/linkdir/missing", NF, NF, Err},
    {"/dangling/file", PNF, PNF, Err},
    // Missing entries and what is on their way.
    {"/missing", NF, NF, NF},
    {"/dir/missing", NF, NF, NF},
    {"/missing/file", PNF, PNF, PNF},
    {"/missing/more/file", PNF, PNF, PNF},
    {"/file/below", PNF, PNF, PNF},
    {"/dir/file/below", PNF, PNF, PNF},
    // "." and ".." may lead anywhere: only a policy that follows links takes them.
    {"/dir/../file", F, F, Err},
    {"/dir/./file", F, F, Err},
};

void expectCases(const std::string& base) {
  for (const Case& c : kCases) {
    const std::string path = base + c.below;
    const std::pair<LinkPolicy, EntryKind> expected[] = {{LinkPolicy::FollowAll, c.followAll},
                                                         {LinkPolicy::FollowOnTheWay, c.followOnTheWay},
                                                         {LinkPolicy::FollowNone, c.followNone}};
    for (const auto& [policy, kind] : expected) {
      EXPECT_STREQ(kindName(status(path, policy).kind), kindName(kind))
          << "<base>" << c.below << " with " << policyName(policy);
    }
  }
}

TEST_F(TreeWithLinks, EveryPolicyAgainstLinksAtEveryLevel) { expectCases(shortBase()); }

TEST_F(TreeWithLinks, EveryPolicyAgainstLinksAtEveryLevelBeyondPathMax) {
  const std::string base = deepBase();
  ASSERT_GT(base.size(), static_cast<std::size_t>(PATH_MAX));
  expectCases(base);
}

TEST_F(TreeWithLinks, SizeAndDeviceAreOfTheEntryThePolicyReaches) {
  for (const std::string& base : {shortBase(), deepBase()}) {
    SCOPED_TRACE(base.size());
    const EntryStatus target = status(base + "/linkfile", LinkPolicy::FollowAll);
    EXPECT_EQ(target.size, 5u);
    const EntryStatus link = status(base + "/linkfile", LinkPolicy::FollowOnTheWay);
    EXPECT_EQ(link.size, std::string("dir/file").size());
    EXPECT_EQ(status(base + "/linkfile", LinkPolicy::FollowNone).size, link.size);
    EXPECT_EQ(status(base + "/linkdir/file", LinkPolicy::FollowOnTheWay).size, 5u);
    const EntryStatus directory = status(base + "/dir", LinkPolicy::FollowNone);
    EXPECT_EQ(directory.size, 0u);
    EXPECT_NE(directory.device, 0u);
    EXPECT_EQ(target.device, directory.device);
  }
}

TEST(EntryStatus, APathThatIsNotAbsoluteIsAnError) {
  for (const std::string& path : {std::string(), std::string("relative"), std::string("./x"),
                                  std::string("/tmp\0x", 6)}) {
    for (LinkPolicy policy : {LinkPolicy::FollowAll, LinkPolicy::FollowOnTheWay, LinkPolicy::FollowNone}) {
      EXPECT_EQ(status(path, policy).kind, EntryKind::Error) << path << " with " << policyName(policy);
    }
  }
}

TEST(EntryStatus, TheRootIsADirectoryUnderEveryPolicy) {
  for (LinkPolicy policy : {LinkPolicy::FollowAll, LinkPolicy::FollowOnTheWay, LinkPolicy::FollowNone}) {
    EXPECT_EQ(status("/", policy).kind, EntryKind::Directory) << policyName(policy);
  }
}

TEST(EntryStatus, BelowADirectoryThatCannotBeSearchedIsAnError) {
  if (geteuid() == 0) GTEST_SKIP() << "root may search every directory";
  TemporaryDir tree;
  const std::string closed = tree.path() + "/closed";
  fs::create_directory(closed);
  writeFile(closed + "/file", "x");
  fs::permissions(closed, fs::perms::none);
  for (LinkPolicy policy : {LinkPolicy::FollowAll, LinkPolicy::FollowOnTheWay, LinkPolicy::FollowNone}) {
    EXPECT_EQ(status(closed + "/file", policy).kind, EntryKind::Error) << policyName(policy);
    EXPECT_EQ(status(closed, policy).kind, EntryKind::Directory) << policyName(policy);
  }
  fs::permissions(closed, fs::perms::owner_all);
}

}  // namespace
