#pragma once
#include <string>
#include <string_view>
#include <vector>

// Splitting and joining path text by the separator of this system (platform/path_rules.h).
// Pure text: nothing here looks at the file system.

// directory + one separator + name (no second separator after a directory that ends with one).
std::string qevJoinPath(std::string_view directory, std::string_view name);

// The path without its last component: the root stays the root, a path without a separator
// gives "". Separators at the end are ignored ("/a/b/" -> "/a").
std::string qevParentPath(std::string_view path);

// The last component ("/a/b" -> "b", "/a/b/" -> "b", "/" -> "").
std::string qevLastComponent(std::string_view path);

// The components of a path in order, empty ones (from runs of separators) left out.
std::vector<std::string> qevPathComponents(std::string_view path);
