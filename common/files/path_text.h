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

// True when a component is "." or "..": a path whose text would not say where it leads.
bool qevHasDotComponent(const std::vector<std::string>& components);

// root followed by the first count components, one separator before each ("/" and {a, b} give
// "/a/b", "/srv" and {a} give "/srv/a"; no component gives root).
std::string qevJoinComponents(std::string_view root, const std::vector<std::string>& components, std::size_t count);
