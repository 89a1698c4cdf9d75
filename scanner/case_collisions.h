#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Windows compares names without regard to case by upper-casing each UTF-16 code unit on its own
// (simple mappings only: ß stays ß, σ and ς both become Σ; surrogates stay).
std::u16string CaseInsensitiveKey(const std::u16string& name);

// The indexes, ascending, of every name of one directory listing that another name of it equals
// without regard to case: every member of every group. Names are the listed bytes (the lossless
// UTF-8 form of their UTF-16 names). Cheap when nothing collides, as in almost every directory:
// one hash per name and a sort of the hashes; names are converted and compared only where two
// hashes meet.
std::vector<std::size_t> CaseCollisionMembers(const std::vector<std::string_view>& names);
