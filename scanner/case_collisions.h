#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Windows compares names without regard to case by upper-casing each UTF-16 code unit on its own
// (simple mappings only: ß stays ß, ſ becomes S, σ and ς both become Σ; surrogates stay).
std::u16string CaseInsensitiveKey(const std::u16string& name);

// The indexes, ascending, of every name of one directory that another name of it equals without
// regard to case: every member of every group. Takes the one listing and nothing else.
std::vector<std::size_t> CaseCollisionMembers(const std::vector<std::u16string>& names);
