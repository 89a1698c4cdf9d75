#pragma once
// Temporary trees for the Windows tests, made and removed through the platform layer, so every
// name reaches the file system through a "\\?\" path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/files/path_text.h"
#include "common/platform/directory_handle.h"
#include "common/platform/entry_status.h"
#include "common/platform/files.h"
#include "common/platform/system.h"

namespace sorrel::windows_test {

inline std::string fromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Unique across the test programs that CTest runs side by side.
inline std::string uniqueSuffix() {
  static const unsigned process = std::random_device{}();
  static int counter = 0;
  return std::to_string(process) + "-" + std::to_string(++counter);
}

inline bool makeFile(const std::string& path, const std::string& bytes = "x") {
  return platform::writeWholeFile(path, bytes.data(), bytes.size());
}

inline platform::EntryKind kindOf(const std::string& path) {
  return platform::status(path, platform::LinkPolicy::FollowNone).kind;
}

// Removes a tree below (and with) path, a reparse point as itself.
inline void removeTree(const std::string& path) {
  std::vector<platform::DirectoryEntry> entries;
  if (platform::listDirectory(path, entries)) {
    for (const platform::DirectoryEntry& entry : entries) {
      const std::string child = qevJoinPath(path, entry.name);
      if (kindOf(child) == platform::EntryKind::Directory) {
        removeTree(child);
      } else if (!platform::removeFile(child)) {
        // A directory link: removed as the empty directory it looks like.
        const platform::DirectoryHandle parent = platform::DirectoryHandle::open(path);
        parent.removeEmptyDirectory(entry.name);
      }
    }
  }
  const std::string parentPath = qevParentPath(path);
  const platform::DirectoryHandle parent = platform::DirectoryHandle::open(parentPath);
  parent.removeEmptyDirectory(qevLastComponent(path));
}

// A fresh directory below root (the Wine prefix's temporary folder unless given), removed again
// at the end of the test.
class TemporaryTree : public ::testing::Test {
 protected:
  void makeRoot(const std::string& under) {
    root_ = qevJoinPath(under, "sorrel-test-" + uniqueSuffix());
    ASSERT_TRUE(platform::makeDirectoryIfMissing(root_)) << root_;
  }
  void SetUp() override { makeRoot(fromPath(std::filesystem::temp_directory_path())); }
  void TearDown() override {
    if (!root_.empty()) removeTree(root_);
  }
  std::string path(const std::string& name) const { return qevJoinPath(root_, name); }

  std::string root_;
};

}  // namespace sorrel::windows_test
