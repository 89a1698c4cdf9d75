#include "common/platform/directory_handle.h"

#include "common/platform/win32_paths.h"

// A directory handle holds the directory open without FILE_SHARE_DELETE, so while it is held the
// directory cannot be renamed, removed or replaced by a link; names below it are then reached by
// the "\\?\" path it was opened by, each final component opened as itself (a reparse point is
// never followed).
namespace sorrel::platform {

namespace {

constexpr DWORD kDirectoryAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES;

NativeHandle openRealDirectory(const std::wstring& literal) {
  NativeHandle handle = win32::owning(CreateFileW(literal.c_str(), kDirectoryAccess, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                  nullptr, OPEN_EXISTING,
                                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (handle.valid() && win32::statusOfHandle(win32::handleOf(handle)).kind != EntryKind::Directory) handle.reset();
  return handle;
}

bool isPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("\\/:") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string below(const std::string& directory, const std::string& name) {
  std::string path = directory;
  if (path.back() != '\\') path += '\\';
  return path + name;
}

}  // namespace

DirectoryHandle DirectoryHandle::open(const std::string& path) {
  std::string root;
  std::vector<std::string> components;
  if (!win32::splitBelowRoot(path, root, components)) return DirectoryHandle();
  // Each level is opened as itself in turn: a reparse point anywhere on the way fails the open.
  std::string reached = root;
  NativeHandle handle = openRealDirectory(win32::longPath(reached));
  for (const std::string& component : components) {
    if (!handle.valid()) return DirectoryHandle();
    reached = below(reached, component);
    NativeHandle next = openRealDirectory(win32::longPath(reached));
    handle = std::move(next);
  }
  if (!handle.valid()) return DirectoryHandle();
  return DirectoryHandle(std::move(handle), reached);
}

std::uint64_t DirectoryHandle::device() const {
  if (!valid()) return 0;
  return win32::statusOfHandle(win32::handleOf(handle_)).device;
}

bool DirectoryHandle::list(std::vector<Entry>& entries) const {
  entries.clear();
  if (!valid()) return false;
  const std::uint64_t volume = device();
  // A name without a UTF-8 form could not be named again: such a listing counts as unreadable.
  bool unnamable = false;
  const bool listed = win32::listEntries(win32::longPath(path_), [&](const WIN32_FIND_DATAW& found) {
    Entry entry;
    entry.name = win32::narrow(found.cFileName);
    if (entry.name.empty()) {
      unnamable = true;
      return;
    }
    entry.kind = win32::isRealDirectory(found.dwFileAttributes) ? EntryKind::Directory : EntryKind::File;
    entry.device = volume;
    entries.push_back(std::move(entry));
  });
  return listed && !unnamable;
}

EntryStatus DirectoryHandle::look(const std::string& name) const {
  EntryStatus status;
  if (!valid() || !isPlainName(name)) return status;
  const NativeHandle entry = win32::openForAttributes(win32::longPath(below(path_, name)), false);
  if (!entry.valid()) {
    const EntryKind kind = win32::missingKind(GetLastError());
    status.kind = kind == EntryKind::NotFound ? kind : EntryKind::Error;
    return status;
  }
  return win32::statusOfHandle(win32::handleOf(entry));
}

DirectoryHandle::MoveResult DirectoryHandle::moveNoReplace(const std::string& name, const DirectoryHandle& target,
                                                           const std::string& toName) const {
  if (!valid() || !target.valid() || !isPlainName(name) || !isPlainName(toName)) return MoveResult::Failed;
  // MoveFileW never replaces an existing entry and moves a reparse point as itself.
  if (MoveFileW(win32::longPath(below(path_, name)).c_str(), win32::longPath(below(target.path_, toName)).c_str())) {
    return MoveResult::Moved;
  }
  const DWORD error = GetLastError();
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? MoveResult::TargetExists : MoveResult::Failed;
}

bool DirectoryHandle::removeEmptyDirectory(const std::string& name) const {
  if (look(name).kind != EntryKind::Directory) return false;
  return RemoveDirectoryW(win32::longPath(below(path_, name)).c_str()) != 0;
}

DirectoryHandle DirectoryHandle::openOrMakeSubdirectory(const std::string& name, SubdirectoryState& state) const {
  state = SubdirectoryState::NotCreated;
  if (!valid() || !isPlainName(name)) return DirectoryHandle();
  const std::string path = below(path_, name);
  const std::wstring literal = win32::longPath(path);
  if (CreateDirectoryW(literal.c_str(), nullptr)) {
    state = SubdirectoryState::Created;
  } else if (GetLastError() == ERROR_ALREADY_EXISTS) {
    state = SubdirectoryState::Existed;
  } else {
    return DirectoryHandle();
  }
  NativeHandle handle = openRealDirectory(literal);
  if (!handle.valid() || win32::statusOfHandle(win32::handleOf(handle)).device != device()) {
    state = SubdirectoryState::NotARealDirectory;
    return DirectoryHandle();
  }
  return DirectoryHandle(std::move(handle), path);
}

}  // namespace sorrel::platform
