/*
 * Implements the Windows side of the file services on long "\\?\" paths: whole and chunked reads
 * of plain files, directory creation, whole-file writes and replacement, moves that never replace,
 * removal, an access probe, directory listing and glob matching of names. Both reads open through
 * openPlainFile, which refuses directories and reparse points, and they fill their buffers with
 * the shared readFully helper. Listings and name matching convert between UTF-8 and UTF-16; a
 * listed name with no UTF-8 form makes the whole listing fail.
 */
#include "common/platform/files.h"

#include <algorithm>
#include <vector>

#include "common/platform/win32_file_io.h"
#include "common/platform/win32_paths.h"

namespace sorrel::platform {

namespace {

// A plain file opened for reading, with the share mode given; size holds its size. Not valid
// when it is missing, a directory, or (followLeaf false) a reparse point.
NativeHandle openPlainFile(const std::string& path, bool followLeaf, DWORD share, std::uint64_t& size) {
  const std::wstring literal = win32::longPath(path);
  if (literal.empty()) return {};
  // With followLeaf false the reparse point itself is opened, so the attribute check below refuses
  // it.
  NativeHandle file = win32::owning(CreateFileW(literal.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                                FILE_FLAG_SEQUENTIAL_SCAN | (followLeaf ? 0 : FILE_FLAG_OPEN_REPARSE_POINT),
                                                nullptr));
  if (!file.valid()) return {};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(win32::handleOf(file), &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return {};
  }
  // The size is assembled from its two 32-bit halves.
  size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return file;
}

bool isLeafReparsePoint(const std::string& path) {
  // A missing entry has INVALID_FILE_ATTRIBUTES and counts as no reparse point.
  const DWORD attributes = GetFileAttributesW(win32::longPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// "*", "?" and "[...]" ("!" or "^" first negates, "a-z" ranges) against one name.
bool matchFrom(std::wstring_view pattern, std::wstring_view name, bool ignoreCase) {
  const auto fold = [ignoreCase](wchar_t c) {
    if (!ignoreCase) return c;
    WCHAR one[1] = {c};
    CharLowerBuffW(one, 1);
    return one[0];
  };
  // starP and starN remember where matching resumes after the latest "*". On a mismatch, that star
  // takes one more name character and matching retries from there. For example, "*.t?t" against
  // "a.txt" first fails "." against "a", then retries from n=1 and matches the rest.
  std::size_t p = 0, n = 0, starP = std::wstring_view::npos, starN = 0;
  while (n < name.size()) {
    bool matched = false;
    std::size_t nextP = p;
    if (p < pattern.size() && pattern[p] == L'*') {
      starP = ++p;
      starN = n;
      continue;
    }
    if (p < pattern.size() && pattern[p] == L'?') {
      matched = true;
      nextP = p + 1;
    } else if (p < pattern.size() && pattern[p] == L'[') {
      std::size_t q = p + 1;
      const bool negate = q < pattern.size() && (pattern[q] == L'!' || pattern[q] == L'^');
      if (negate) ++q;
      bool inSet = false;
      bool first = true;
      // A "]" right after "[" or "[!" is a member of the set, not its end.
      while (q < pattern.size() && (first || pattern[q] != L']')) {
        first = false;
        wchar_t low = pattern[q];
        wchar_t high = low;
        // "a-z" is a range. A "-" just before "]" or at the end of the pattern is a plain member.
        if (q + 2 < pattern.size() && pattern[q + 1] == L'-' && pattern[q + 2] != L']') {
          high = pattern[q + 2];
          q += 2;
        }
        const wchar_t c = fold(name[n]);
        // Compared both folded and as written, so with ignoreCase the set "[A-Z]" also takes "q".
        if ((c >= fold(low) && c <= fold(high)) || (name[n] >= low && name[n] <= high)) inSet = true;
        ++q;
      }
      if (q < pattern.size()) {
        matched = inSet != negate;
        nextP = q + 1;
      } else {
        matched = name[n] == L'[';  // no closing "]": a plain "["
        nextP = p + 1;
      }
    } else if (p < pattern.size()) {
      matched = fold(pattern[p]) == fold(name[n]);
      nextP = p + 1;
    }
    if (matched) {
      p = nextP;
      ++n;
    } else if (starP != std::wstring_view::npos) {
      p = starP;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

}  // namespace

bool readFileUnlocked(const std::string& path, std::uint64_t maxBytes, std::string& bytes) {
  bytes.clear();
  std::uint64_t size = 0;
  const NativeHandle file =
      openPlainFile(path, true, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, size);
  if (!file.valid() || size > maxBytes) return false;
  bytes.resize(static_cast<std::size_t>(size));
  std::uint64_t done = 0;
  if (!win32::readFully(win32::handleOf(file), bytes.data(), bytes.size(), done)) {
    bytes.clear();
    return false;
  }
  // A file that shrank since it was opened yields fewer bytes; one that grew is cut at the size
  // taken at open.
  bytes.resize(static_cast<std::size_t>(done));
  return true;
}

bool readFileChunks(const std::string& path, std::uint64_t maxBytes,
                    const std::function<void(const char* bytes, std::size_t count)>& consume) {
  std::uint64_t size = 0;
  // Read sharing only: a file that a writer holds open is refused, and no writer gets in while
  // it is read.
  const NativeHandle file = openPlainFile(path, false, FILE_SHARE_READ, size);
  // Unlike readFileUnlocked, an empty file is a failure here.
  if (!file.valid() || size == 0 || size > maxBytes) return false;
  // At most 1 MiB, less for a smaller file. A 300 KiB file is read in one full piece, and then a
  // read of zero bytes ends the loop.
  std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(size, std::uint64_t{1} << 20)));
  std::uint64_t total = 0;
  for (;;) {
    std::uint64_t got = 0;
    if (!win32::readFully(win32::handleOf(file), buffer.data(), buffer.size(), got)) return false;
    if (got == 0) break;
    total += got;
    // The file grew during the read: it fails, though the earlier chunks have already reached
    // consume.
    if (total > size) return false;
    consume(buffer.data(), static_cast<std::size_t>(got));
    // A short piece is the end of the file.
    if (got < buffer.size()) break;
  }
  return total == size;
}

bool makeDirectoryIfMissing(const std::string& path) {
  const std::wstring literal = win32::longPath(path);
  if (literal.empty()) return false;
  if (CreateDirectoryW(literal.c_str(), nullptr)) return true;
  // An existing entry is accepted only when, with links followed, it is a directory.
  if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
  const NativeHandle entry = win32::openForAttributes(literal, true);
  return entry.valid() && win32::statusOfHandle(win32::handleOf(entry)).kind == EntryKind::Directory;
}

bool writeWholeFile(const std::string& path, const char* bytes, std::uint64_t count) {
  const std::wstring literal = win32::longPath(path);
  // A reparse point at the path is refused rather than written through. CREATE_ALWAYS then creates
  // or truncates the file, and no other opener may share it during the write.
  if (literal.empty() || isLeafReparsePoint(path)) return false;
  const NativeHandle file =
      win32::owning(CreateFileW(literal.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.valid() && win32::writeFully(win32::handleOf(file), bytes, count);
}

bool replaceWithNewFile(const std::string& path, const std::string& bytes) {
  return win32::writeAndMoveOver(path, bytes);
}

bool moveNoReplace(const std::string& from, const std::string& to) {
  const std::wstring source = win32::longPath(from);
  const std::wstring target = win32::longPath(to);
  // Without flags, MoveFileW fails when the target exists.
  return !source.empty() && !target.empty() && MoveFileW(source.c_str(), target.c_str()) != 0;
}

bool removeFile(const std::string& path) {
  const std::wstring literal = win32::longPath(path);
  return !literal.empty() && DeleteFileW(literal.c_str()) != 0;
}

bool existsWithoutReadWriteAccess(const std::string& path) {
  const std::wstring literal = win32::longPath(path);
  if (literal.empty() || GetFileAttributesW(literal.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  const NativeHandle file =
      win32::owning(CreateFileW(literal.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  // True only when the entry exists and the open is denied for access. FILE_FLAG_BACKUP_SEMANTICS
  // lets directories open too, and any other failure, such as a sharing conflict, gives false.
  return !file.valid() && GetLastError() == ERROR_ACCESS_DENIED;
}

bool listDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  const std::wstring literal = win32::longPath(directory);
  if (literal.empty()) return false;
  bool unnamable = false;  // a name without a UTF-8 form: the listing counts as unreadable
  const bool listed = win32::listEntries(literal, [&](const WIN32_FIND_DATAW& found) {
    DirectoryEntry entry;
    entry.name = win32::narrow(found.cFileName);
    if (entry.name.empty()) {
      unnamable = true;
      return;
    }
    // Directories and reparse points are not regular files; the size comes from the listing
    // itself.
    entry.isRegularFile = (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    entry.size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    entries.push_back(std::move(entry));
  });
  return listed && !unnamable;
}

bool nameMatches(const std::string& pattern, const std::string& name, bool ignoreCase) {
  // Both sides are compared as UTF-16 code units.
  return matchFrom(win32::widen(pattern), win32::widen(name), ignoreCase);
}

}  // namespace sorrel::platform
