/*
 * Checks the platform's Windows path rules: which paths count as absolute and what their root is,
 * comparison that ignores letter case and slash kind, whether one path lies at or below another,
 * and joining and splitting at backslashes.
 */
#include <gtest/gtest.h>

#include "common/files/path_text.h"
#include "common/platform/path_rules.h"

namespace {

using namespace sorrel::platform;

TEST(WindowsPathRules, AbsolutePathsStartWithADriveLetterAndASeparator) {
  struct Case {
    const char* path;
    bool absolute;
    const char* root;
  };
  // A drive-relative "C:" or "C:www" is not absolute, and neither is a digit before the colon; a
  // forward slash after the drive is accepted, and the root keeps it as written.
  const Case cases[] = {
      {"C:\\", true, "C:\\"},          {"d:\\www\\site", true, "d:\\"}, {"Z:/tmp", true, "Z:/"},
      {"C:", false, ""},               {"C:www", false, ""},            {"\\www", false, ""},
      {"/srv/www", false, ""},         {"1:\\x", false, ""},            {"www\\site", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isAbsolutePath(c.path), c.absolute) << c.path;
    EXPECT_EQ(pathRoot(c.path), c.root) << c.path;
  }
  EXPECT_EQ(pathSeparator(), '\\');
  EXPECT_TRUE(isPathSeparator('/'));
  EXPECT_EQ(executableSuffix(), ".exe");
}

TEST(WindowsPathRules, PathsCompareWithoutRegardToCaseAndSeparatorKind) {
  EXPECT_TRUE(samePathText("D:\\Www\\Site", "d:\\www\\SITE"));
  EXPECT_TRUE(samePathText("D:\\www/site", "d:\\www\\site"));
  // Case folding reaches beyond ASCII letters.
  EXPECT_TRUE(samePathText("D:\\Ä", "d:\\ä"));
  EXPECT_FALSE(samePathText("D:\\www", "D:\\www2"));
  EXPECT_TRUE(pathIsAtOrBelow("T:\\qev_dot_file_backup\\2026-01-01", "t:\\QEV_DOT_FILE_BACKUP"));
  EXPECT_TRUE(pathIsAtOrBelow("T:\\site", "T:\\"));
  // A trailing separator on the parent is ignored; "site2" is not below "site" because containment
  // goes by whole components.
  EXPECT_TRUE(pathIsAtOrBelow("T:\\site", "t:\\site\\"));
  EXPECT_FALSE(pathIsAtOrBelow("T:\\site2", "T:\\site"));
  EXPECT_FALSE(pathIsAtOrBelow("U:\\site", "T:\\"));
}

TEST(WindowsPathRules, PathTextSplitsAndJoinsAtBackslashes) {
  EXPECT_EQ(qevJoinPath("C:\\www", "a.asp"), "C:\\www\\a.asp");
  EXPECT_EQ(qevJoinPath("C:\\", "a.asp"), "C:\\a.asp");
  EXPECT_EQ(qevParentPath("C:\\www\\a.asp"), "C:\\www");
  // Neither joining nor taking the parent at a drive root leaves a doubled or missing backslash.
  EXPECT_EQ(qevParentPath("C:\\www"), "C:\\");
  EXPECT_EQ(qevLastComponent("C:\\www\\con.asp"), "con.asp");
}

}  // namespace
