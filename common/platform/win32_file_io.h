#pragma once
// Whole reads and writes on handles and the replacement of a file, shared by the win32 files of
// this layer; not for use outside common/platform/.
#include <windows.h>

#include <cstdint>
#include <string>

namespace sorrel::platform::win32 {

// Reads until count bytes or the end of the file; done is what arrived. False on a read error.
bool readFully(HANDLE file, char* buffer, std::uint64_t count, std::uint64_t& done);

// Writes all bytes, in pieces a single WriteFile takes. False when a write fails.
bool writeFully(HANDLE file, const char* bytes, std::uint64_t count);

// Writes bytes to a new temporary file beside path, flushes it and moves it over path (the
// entry there, a link too, is replaced, never written through). True when stored.
bool writeAndMoveOver(const std::string& path, const std::string& bytes);

}  // namespace sorrel::platform::win32
