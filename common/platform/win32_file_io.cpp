/*
 * Moves exact byte counts through Win32 handles and replaces a file whole. readFully and
 * writeFully loop over pieces of at most 1 GiB until the count is reached. writeAndMoveOver builds
 * on writeFully: it writes a new temporary file beside the target, flushes it, closes it, and then
 * moves it over the target.
 */
#include "common/platform/win32_file_io.h"

#include <algorithm>
#include <atomic>

#include "common/platform/win32_paths.h"

namespace sorrel::platform::win32 {

namespace {
// 1 GiB, so each piece fits the DWORD count that ReadFile and WriteFile take.
constexpr std::uint64_t kLargestPiece = 1u << 30;
}  // namespace

bool readFully(HANDLE file, char* buffer, std::uint64_t count, std::uint64_t& done) {
  done = 0;
  while (done < count) {
    DWORD got = 0;
    const DWORD piece = static_cast<DWORD>(std::min(count - done, kLargestPiece));
    if (!ReadFile(file, buffer + done, piece, &got, nullptr)) return false;
    // A successful read of zero bytes is the end of the file: done stays short of count, and the
    // result is still true.
    if (got == 0) break;
    done += got;
  }
  return true;
}

bool writeFully(HANDLE file, const char* bytes, std::uint64_t count) {
  std::uint64_t done = 0;
  while (done < count) {
    DWORD wrote = 0;
    const DWORD piece = static_cast<DWORD>(std::min(count - done, kLargestPiece));
    // A write that reports zero bytes would otherwise loop forever, so it counts as a failure.
    if (!WriteFile(file, bytes + done, piece, &wrote, nullptr) || wrote == 0) return false;
    done += wrote;
  }
  return true;
}

bool writeAndMoveOver(const std::string& path, const std::string& bytes) {
  static std::atomic<unsigned> counter{0};
  const std::wstring target = longPath(path);
  const std::size_t cut = target.find_last_of(L'\\');
  if (target.empty() || cut == std::wstring::npos || cut + 1 == target.size()) return false;
  // For example, "\\?\C:\d\a.txt" becomes "\\?\C:\d\.a.txt.tmp-<pid>-<n>". The process id and the
  // counter keep concurrent writers apart, and CREATE_NEW refuses a name that already exists.
  const std::wstring temporary = target.substr(0, cut + 1) + L"." + target.substr(cut + 1) + L".tmp-" +
                                 std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
  bool stored = false;
  {
    const NativeHandle file = owning(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    // The handle closes at the end of this block, before the move; the move needs the file closed.
    stored = writeFully(handleOf(file), bytes.data(), bytes.size()) && FlushFileBuffers(handleOf(file));
  }
  if (stored && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(temporary.c_str());
  return false;
}

}  // namespace sorrel::platform::win32
