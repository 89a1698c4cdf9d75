// Splitting and joining path text: roots stay roots, runs of separators are one separator.
#include "common/files/path_text.h"

#include <gtest/gtest.h>

namespace {

// Exactly one "/" separates the parts unless the directory already ends in one. An empty directory
// yields the name alone, an empty name leaves a trailing slash, and a name may itself contain
// separators.
TEST(PathText, JoinPutsOneSeparatorBetween) {
  struct Case {
    const char* directory;
    const char* name;
    const char* joined;
  };
  const Case cases[] = {
      {"/srv", "www", "/srv/www"}, {"/srv/", "www", "/srv/www"}, {"/", "srv", "/srv"},
      {"", "srv", "srv"},          {"/srv", "", "/srv/"},        {"a", "b/c", "a/b/c"},
  };
  for (const Case& c : cases) EXPECT_EQ(qevJoinPath(c.directory, c.name), c.joined) << c.directory << " + " << c.name;
}

// For "/a//b" the last "/" is at index 3, so the parent is "/a/" and the last component is "b".
// When the only separator is the first character, the parent stays "/".
TEST(PathText, ParentAndLastComponent) {
  struct Case {
    const char* path;
    const char* parent;
    const char* last;
  };
  const Case cases[] = {
      // The last separator splits the text: nothing is collapsed or dropped.
      {"/a/b", "/a", "b"},   {"/a/b/", "/a/b", ""}, {"/a//b", "/a/", "b"}, {"/a", "/", "a"},
      {"/", "/", ""},        {"//", "/", ""},       {"a/b", "a", "b"},     {"a", "", "a"},
      {"", "", ""},          {"/a/b//", "/a/b/", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qevParentPath(c.path), c.parent) << c.path;
    EXPECT_EQ(qevLastComponent(c.path), c.last) << c.path;
  }
}

// Empty pieces from repeated, leading or trailing slashes are dropped. "." and ".." are kept as
// plain components and are not resolved.
TEST(PathText, ComponentsLeaveOutEmptyOnes) {
  struct Case {
    const char* path;
    std::vector<std::string> components;
  };
  const Case cases[] = {
      {"/a/b", {"a", "b"}}, {"//a///b/", {"a", "b"}}, {"a", {"a"}}, {"/", {}}, {"", {}}, {"/a/./..", {"a", ".", ".."}},
  };
  for (const Case& c : cases) EXPECT_EQ(qevPathComponents(c.path), c.components) << c.path;
}

}  // namespace
