// The descriptor-based tree walk: order, kinds and sizes, links, and a tree that changes under it.
#include "common/platform/walk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "support/program_dir.h"

namespace {

namespace fs = std::filesystem;
using sorrel::platform::WalkEntry;
using sorrel::platform::walkTree;

// One visit as walkAll records it, copied out of the WalkEntry so it outlives the callback; the
// size comes from entrySize, not from a field of the entry.
struct Visit {
  std::string path;
  std::string name;
  bool isDirectory;
  std::uint64_t size;
};

// Returns every visit in the order the walk made it. After each visit is stored, descend is asked
// about it, and its answer becomes the visitor's return value, which decides whether a directory
// is entered. The default enters every directory. A false result from walkTree fails the calling
// test, but the visits gathered so far are still returned.
std::vector<Visit> walkAll(const std::string& root, const std::function<bool(const Visit&)>& descend =
                                                        [](const Visit&) { return true; }) {
  std::vector<Visit> visits;
  const bool listed = walkTree(root, [&](const WalkEntry& entry) {
    // entry.path is dereferenced here: the visitor expects it to be set, unlike the listing
    // callback further down, which expects it to be null.
    visits.push_back({*entry.path, std::string(entry.name), entry.isDirectory, sorrel::platform::entrySize(entry)});
    // visits.back() is the record just pushed, and the reference is used before any further push.
    return descend(visits.back());
  });
  EXPECT_TRUE(listed) << root;
  return visits;
}

void write(const std::string& path, const std::string& bytes) { std::ofstream(path) << bytes; }

TEST(Walk, VisitsEveryEntryOnceEachDirectoryBeforeItsContentsAndDepthFirst) {
  TemporaryDir tree;
  const std::string root = tree.path();
  // Six directories and six files give the twelve entries asserted below; the root itself is not
  // reported.
  for (const char* directory : {"a", "a/b", "a/b/c", "d", "e", "e/f"}) fs::create_directory(root + "/" + directory);
  for (const char* file : {"top.txt", "a/one", "a/b/two", "a/b/c/three", "e/f/four", "e/five"}) {
    write(root + "/" + file, "12345");
  }
  const std::vector<Visit> visits = walkAll(root);
  ASSERT_EQ(visits.size(), 12u);
  std::map<std::string, std::size_t> position;
  for (std::size_t i = 0; i < visits.size(); ++i) {
    // emplace returns false for a path that is already in the map, so a second visit to the same
    // path is caught here.
    EXPECT_TRUE(position.emplace(visits[i].path, i).second) << "visited twice: " << visits[i].path;
    // Each path must be its parent, one slash and the name; root/a/b/two has the parent root/a/b
    // and the name two.
    EXPECT_EQ(visits[i].path, fs::path(visits[i].path).parent_path().string() + "/" + visits[i].name);
  }
  for (std::size_t i = 0; i < visits.size(); ++i) {
    if (!visits[i].isDirectory) continue;
    // Everything below a directory follows it directly, as one block.
    const std::string prefix = visits[i].path + "/";
    // j stops at the first entry outside the prefix, and every entry from j on must also be
    // outside it. So a directory's descendants form one run right after it: for a, the run is
    // a/one, a/b, a/b/two, a/b/c and a/b/c/three in some order, and d and e come later.
    std::size_t j = i + 1;
    while (j < visits.size() && visits[j].path.rfind(prefix, 0) == 0) ++j;
    for (std::size_t k = j; k < visits.size(); ++k) {
      EXPECT_NE(visits[k].path.rfind(prefix, 0), 0u) << visits[k].path << " is apart from " << visits[i].path;
    }
  }
}

TEST(Walk, ReportsKindsAndSizesAndNeverFollowsLinks) {
  TemporaryDir tree;
  const std::string root = tree.path();
  fs::create_directory(root + "/dir");
  write(root + "/dir/inside", "abc");
  write(root + "/file", "1234567");
  // loop points back at root, so entering it would recurse without end; ending with five entries
  // shows neither link was entered.
  fs::create_directory_symlink(root, root + "/loop");
  fs::create_symlink("dir", root + "/link");
  std::map<std::string, Visit> byName;
  for (const Visit& visit : walkAll(root)) byName[visit.name] = visit;
  ASSERT_EQ(byName.size(), 5u);
  EXPECT_TRUE(byName["dir"].isDirectory);
  EXPECT_EQ(byName["dir"].size, 0u);
  EXPECT_EQ(byName["file"].size, 7u);
  EXPECT_EQ(byName["inside"].size, 3u);
  // Links are files of their own size (the length of the text they point to).
  EXPECT_FALSE(byName["loop"].isDirectory);
  // Worked sizes: loop's target is the absolute root, so its size is root.size(); link's target is
  // "dir", which is 3 bytes.
  EXPECT_EQ(byName["loop"].size, root.size());
  EXPECT_FALSE(byName["link"].isDirectory);
  EXPECT_EQ(byName["link"].size, 3u);
}

TEST(Walk, ADirectoryIsEnteredOnlyWhenTheVisitorAsks) {
  TemporaryDir tree;
  fs::create_directories(tree.path() + "/skip/deeper");
  fs::create_directories(tree.path() + "/take");
  write(tree.path() + "/take/kept", "");
  // Declining skip keeps skip/deeper out of the visits, while skip itself is still reported,
  // because the visitor is asked only after the visit.
  const auto visits = walkAll(tree.path(), [](const Visit& visit) { return visit.name != "skip"; });
  std::vector<std::string> names;
  for (const Visit& visit : visits) names.push_back(visit.name);
  // Sorted so the check does not depend on the order of siblings.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "skip", "take"}));
}

TEST(Walk, RootsThatCannotBeListedAnswerFalse) {
  TemporaryDir tree;
  write(tree.path() + "/file", "x");
  // An empty string, a relative path, a path that does not exist and a regular file must all fail
  // before any entry reaches the visitor.
  const std::string roots[] = {"", "relative", tree.path() + "/missing", tree.path() + "/file"};
  for (const std::string& root : roots) {
    bool visited = false;
    // The assignment makes the visitor return true and records whether it was called at all.
    EXPECT_FALSE(walkTree(root, [&](const WalkEntry&) { return visited = true; })) << root;
    EXPECT_FALSE(visited);
  }
}

TEST(Walk, ARootEndingInASlashGivesSinglySeparatedPaths) {
  TemporaryDir tree;
  write(tree.path() + "/file", "x");
  // The trailing slash must not produce root//file in the reported path.
  const auto visits = walkAll(tree.path() + "/");
  ASSERT_EQ(visits.size(), 1u);
  EXPECT_EQ(visits[0].path, tree.path() + "/file");
}

TEST(Walk, ADirectoryMovedAwayDuringTheWalkStillLetsItFinishItsParent) {
  // root/x/y/file, then root/x/after. While y is being walked it is moved to root/z/y, so ".."
  // from y no longer leads to x: the walk must find x again and still visit x's later entries.
  TemporaryDir tree;
  const std::string root = tree.path();
  fs::create_directories(root + "/x/y");
  fs::create_directories(root + "/z");
  write(root + "/x/y/file", "");
  // All twenty siblings of y must still be visited after y moves; only their count is checked, not
  // their order.
  for (int i = 0; i < 20; ++i) write(root + "/x/after" + std::to_string(i), "");
  bool moved = false;
  std::vector<std::string> names;
  const bool listed = walkTree(root, [&](const WalkEntry& entry) {
    names.emplace_back(entry.name);
    // moved makes sure the rename happens once, even if an entry named file were reported again.
    if (entry.name == "file" && !moved) {
      fs::rename(root + "/x/y", root + "/z/y");
      moved = true;
    }
    return true;
  });
  EXPECT_TRUE(listed);
  ASSERT_TRUE(moved);
  // Counts the names that start with "after".
  EXPECT_EQ(std::count_if(names.begin(), names.end(),
                          [](const std::string& name) { return name.rfind("after", 0) == 0; }),
            20);
}

TEST(Walk, EachListedDirectoryIsHandedOverWholeOnceBeforeItsEntriesAreVisited) {
  TemporaryDir tree;
  const std::string root = tree.path();
  for (const char* directory : {"a", "a/b", "empty"}) fs::create_directory(root + "/" + directory);
  for (const char* file : {"top.txt", "a/one", "a/ONE", "a/b/two"}) write(root + "/" + file, "123");
  fs::create_directory(root + "/closed");
  std::vector<std::string> events;
  // walkTree takes the visitor, an empty skip callback, and a listing callback that receives each
  // directory's path together with all of its entries.
  const bool walked = walkTree(
      root,
      [&](const WalkEntry& entry) {
        events.push_back("visit " + *entry.path);
        // Declining closed means it is visited but never listed, which the count of four listings
        // checks.
        return std::string(entry.name) != "closed";
      },
      {},
      [&](const std::string& directory, const std::vector<WalkEntry>& entries) {
        std::vector<std::string> names;
        for (const WalkEntry& entry : entries) {
          // Entries handed to the listing callback carry no path, so only their name, kind and
          // size are checked.
          EXPECT_EQ(entry.path, nullptr);
          // Every file here holds "123", so each file must report 3 and each directory 0.
          EXPECT_EQ(sorrel::platform::entrySize(entry), entry.isDirectory ? 0u : 3u) << entry.name;
          names.emplace_back(entry.name);
        }
        // Sorted so the event text does not depend on read order; in byte order capitals come
        // first, which gives "ONE b one".
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const std::string& name : names) joined += " " + name;
        events.push_back("list " + directory + ":" + joined);
      });
  ASSERT_TRUE(walked);
  // at requires an event to occur exactly once and returns its index for the ordering checks; a
  // missing event yields events.size().
  const auto at = [&](const std::string& event) {
    const auto found = std::find(events.begin(), events.end(), event);
    EXPECT_NE(found, events.end()) << event;
    EXPECT_EQ(std::count(events.begin(), events.end(), event), 1) << event;
    return found - events.begin();
  };
  // The root's listing must come before any visit, at index 0.
  EXPECT_EQ(at("list " + root + ": a closed empty top.txt"), 0);
  EXPECT_LT(at("visit " + root + "/a"), at("list " + root + "/a: ONE b one"));
  EXPECT_LT(at("list " + root + "/a: ONE b one"), at("visit " + root + "/a/one"));
  EXPECT_LT(at("list " + root + "/a: ONE b one"), at("visit " + root + "/a/ONE"));
  EXPECT_LT(at("list " + root + "/a/b: two"), at("visit " + root + "/a/b/two"));
  // empty is listed with no names, so its event ends at the colon.
  at("list " + root + "/empty:");
  // Four listings: root, a, a/b and empty; closed is not listed.
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("list ", 0) == 0; }),
            4)
      << "a directory not entered is not listed";
}

TEST(Walk, ADirectorySwappedForALinkBetweenListingAndDescentIsSkippedNotFollowed) {
  // The visitor sees "victim" as a directory, then swaps it for a link to a directory outside
  // the tree before answering that it wants to go in.
  TemporaryDir tree;
  // The root sits one level down, so outside and victim.aside lie beside the walked tree rather
  // than inside it.
  const std::string root = tree.path() + "/root";
  fs::create_directories(root + "/victim");
  write(root + "/victim/inside", "");
  fs::create_directories(tree.path() + "/outside");
  write(tree.path() + "/outside/secret", "");
  std::vector<std::string> paths;
  std::vector<std::string> skipped;
  const bool listed = walkTree(
      root,
      [&](const WalkEntry& entry) {
        paths.push_back(*entry.path);
        if (entry.name == "victim") {
          fs::rename(root + "/victim", tree.path() + "/victim.aside");
          // The name now leads through a link to the directory holding secret, and entering it
          // would walk outside's contents.
          fs::create_directory_symlink(tree.path() + "/outside", root + "/victim");
        }
        return true;
      },
      [&](const std::string& path) { skipped.push_back(path); });
  EXPECT_TRUE(listed);
  // Only victim itself is visited: neither inside, which was moved aside, nor secret, behind the
  // link, appears.
  EXPECT_EQ(paths, std::vector<std::string>{root + "/victim"});
  // The swap is reported to the skip callback under the path that was visited.
  EXPECT_EQ(skipped, std::vector<std::string>{root + "/victim"});
}

TEST(Walk, ADirectoryThatIsNoLongerOneIsReportedSkippedAndTheWalkGoesOn) {
  TemporaryDir tree;
  const std::string root = tree.path();
  fs::create_directories(root + "/gone");
  fs::create_directories(root + "/kept");
  write(root + "/kept/file", "");
  std::vector<std::string> names;
  std::vector<std::string> skipped;
  const bool listed = walkTree(
      root,
      [&](const WalkEntry& entry) {
        names.emplace_back(entry.name);
        if (entry.name == "gone") {  // replaced by a file once listed
          fs::remove(root + "/gone");
          // The same name now refers to a regular file.
          write(root + "/gone", "");
        }
        return true;
      },
      [&](const std::string& path) { skipped.push_back(path); });
  EXPECT_TRUE(listed);
  std::sort(names.begin(), names.end());
  // kept's file is still reached after gone is skipped.
  EXPECT_EQ(names, (std::vector<std::string>{"file", "gone", "kept"}));
  EXPECT_EQ(skipped, std::vector<std::string>{root + "/gone"});
}

TEST(Walk, ATreeMovedAwayUnderTheWalkIsReportedAndNotReachedThroughItsOldPath) {
  // While root/x/y is walked, y moves to root/z/y and x itself moves away: neither ".." nor the
  // path root/x leads back to x, so the rest of x cannot be reached safely.
  TemporaryDir tree;
  // The root sits one level down, so x.aside is moved outside the walked tree.
  const std::string root = tree.path() + "/root";
  fs::create_directories(root + "/x/y");
  fs::create_directories(root + "/z");
  write(root + "/x/y/file", "");
  std::vector<std::string> skipped;
  bool moved = false;
  const bool listed = walkTree(
      root,
      [&](const WalkEntry& entry) {
        if (entry.name == "file" && !moved) {
          fs::rename(root + "/x/y", root + "/z/y");
          // With x moved as well, the path root/x no longer leads to the directory the walk came
          // from.
          fs::rename(root + "/x", tree.path() + "/x.aside");
          moved = true;
        }
        return true;
      },
      [&](const std::string& path) { skipped.push_back(path); });
  EXPECT_TRUE(listed);
  ASSERT_TRUE(moved);
  // The reported path is x, whose remaining entries cannot be finished, not y.
  EXPECT_EQ(skipped, std::vector<std::string>{root + "/x"});
}

TEST(Walk, ADirectoryThatCannotBeReadIsReportedSkipped) {
  // The root user bypasses permission checks, so closed would be readable and the test would prove
  // nothing.
  if (geteuid() == 0) GTEST_SKIP() << "root may read every directory";
  TemporaryDir tree;
  fs::create_directories(tree.path() + "/closed");
  write(tree.path() + "/closed/hidden", "");
  // With no rights left, closed still shows up in its parent's listing but cannot be opened.
  fs::permissions(tree.path() + "/closed", fs::perms::none);
  std::vector<std::string> names;
  std::vector<std::string> skipped;
  EXPECT_TRUE(walkTree(
      tree.path(),
      [&](const WalkEntry& entry) {
        names.emplace_back(entry.name);
        return true;
      },
      [&](const std::string& path) { skipped.push_back(path); }));
  // Rights are given back so the hidden file inside can be deleted when the tree is removed.
  fs::permissions(tree.path() + "/closed", fs::perms::owner_all);
  // Only closed is visited; hidden never appears.
  EXPECT_EQ(names, std::vector<std::string>{"closed"});
  EXPECT_EQ(skipped, std::vector<std::string>{tree.path() + "/closed"});
}

}  // namespace
