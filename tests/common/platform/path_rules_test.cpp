// The shape of paths on this system: "/" separates, "/" first makes a path absolute, names
// compare byte for byte, executables carry no suffix.
#include "common/platform/path_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace sorrel::platform;

TEST(PathRules, SeparatorAndAbsoluteShape) {
  EXPECT_EQ(pathSeparator(), '/');
  EXPECT_TRUE(isPathSeparator('/'));
  EXPECT_FALSE(isPathSeparator('\\'));  // a character like any other in a name here
  struct Case {
    const char* path;
    bool absolute;
    const char* root;
  };
  const Case cases[] = {
      {"/", true, "/"},           {"/srv/www", true, "/"}, {"//srv", true, "/"},
      {"srv/www", false, ""},     {"./srv", false, ""},    {"", false, ""},
      {"c:\\srv", false, ""},     {"\\\\?\\c:\\", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isAbsolutePath(c.path), c.absolute) << c.path;
    EXPECT_EQ(pathRoot(c.path), c.root) << c.path;
  }
  EXPECT_EQ(executableSuffix(), "");
}

TEST(PathRules, PathsCompareByteForByte) {
  EXPECT_TRUE(samePathText("/srv/www", "/srv/www"));
  EXPECT_FALSE(samePathText("/srv/Www", "/srv/www"));
  EXPECT_FALSE(samePathText("/srv/www/", "/srv/www"));
}

TEST(PathRules, APathIsAtOrBelowAPrefixOnlyAtAComponentBoundary) {
  struct Case {
    const char* path;
    const char* prefix;
    bool below;
  };
  const Case cases[] = {
      {"/srv/www", "/srv/www", true},
      {"/srv/www/a/b", "/srv/www", true},
      {"/srv/www/a", "/srv/www/", true},
      {"/srv/www/a", "/srv/www//", true},
      {"/srv/wwwx", "/srv/www", false},  // merely starts like it
      {"/srv/ww", "/srv/www", false},
      {"/srv/Www/a", "/srv/www", false},
      {"/anything", "/", true},
      {"/", "/", true},
      {"relative/a", "/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(pathIsAtOrBelow(c.path, c.prefix), c.below) << c.path << " below " << c.prefix;
}

}  // namespace
