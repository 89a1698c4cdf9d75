#pragma once
#include <string>
#include <string_view>
#include <vector>

// Splitting and joining path text by the separator of this system (platform/path_rules.h).
// Pure text: nothing here looks at the file system.

// directory + one separator + name (no second separator after a directory that ends with one).
std::string qevJoinPath(std::string_view directory, std::string_view name);

// The text before the last separator ("/a/b" -> "/a", "/a/b/" -> "/a/b"); the root when that
// separator belongs to it ("/a" -> "/"); "" for a path without a separator.
std::string qevParentPath(std::string_view path);

// The text after the last separator ("/a/b" -> "b", "/a/b/" -> "", "b" -> "b").
std::string qevLastComponent(std::string_view path);

// The components of a path in order, empty ones (from runs of separators) left out.
std::vector<std::string> qevPathComponents(std::string_view path);
