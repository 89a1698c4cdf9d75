#pragma once
// Whole reads and writes on descriptors and the atomic replacement of a file, shared by the posix
// files of this layer; not for use outside common/platform/.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "common/platform/posix_resolver.h"

namespace sorrel::platform::posix {

// Reads until count bytes or the end of the file; done is what arrived. False on a read error.
bool readFully(int fd, char* buffer, std::uint64_t count, std::uint64_t& done);

// Writes all bytes, retrying short writes. False when a write fails.
bool writeFully(int fd, const char* bytes, std::uint64_t count);

// Writes bytes to a new temporary file beside the leaf, flushes it and renames it over the leaf:
// readers see the old entry or the whole new file, never a part, and whatever had the name (a
// link too) is replaced, never written through. The new file gets mode and, where allowed, the
// owner of owner (when given).
bool writeAndRenameOver(const ParentAndLeaf& parent, const std::string& bytes, mode_t mode,
                        const struct stat* owner);

}  // namespace sorrel::platform::posix
