#include "common/platform/volume.h"

#include <windows.h>

#include "common/platform/path_rules.h"
#include "common/platform/win32_paths.h"

// A volume on Windows is a drive ("X:\") or a volume mounted in a folder; its root is what
// GetVolumePathNameW names for a path on it.
namespace sorrel::platform {

namespace {

std::string withoutLongPrefix(std::wstring path) {
  if (path.rfind(L"\\\\?\\", 0) == 0 && path.size() > 6 && path[5] == L':') path.erase(0, 4);
  return win32::narrow(path);
}

// Every folder in which a volume is mounted, drive roots included.
void addMountFolders(std::vector<MountPoint>& table) {
  wchar_t volume[MAX_PATH + 1] = {};
  HANDLE search = FindFirstVolumeW(volume, MAX_PATH);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring names(4096, L'\0');
    DWORD length = 0;
    if (!GetVolumePathNamesForVolumeNameW(volume, names.data(), static_cast<DWORD>(names.size()), &length)) continue;
    for (const wchar_t* name = names.c_str(); *name != L'\0'; name += wcslen(name) + 1) {
      MountPoint point;
      point.path = win32::narrow(name);
      if (point.path.size() > 3 && isPathSeparator(point.path.back())) point.path.pop_back();
      if (isAbsolutePath(point.path)) table.push_back(point);
    }
  } while (FindNextVolumeW(search, volume, MAX_PATH));
  FindVolumeClose(search);
}

bool alreadyListed(const std::vector<MountPoint>& table, const std::string& path) {
  for (const MountPoint& point : table) {
    if (samePathText(point.path, path)) return true;
  }
  return false;
}

}  // namespace

std::vector<MountPoint> readMountTable() {
  std::vector<MountPoint> table;
  wchar_t drives[4 * 26 + 2] = {};
  const DWORD length = GetLogicalDriveStringsW(static_cast<DWORD>(std::size(drives)) - 1, drives);
  if (length > 0 && length < std::size(drives)) {
    for (const wchar_t* drive = drives; *drive != L'\0'; drive += wcslen(drive) + 1) {
      table.push_back(MountPoint{win32::narrow(drive)});
    }
  }
  std::vector<MountPoint> folders;
  addMountFolders(folders);
  for (const MountPoint& folder : folders) {
    if (!alreadyListed(table, folder.path)) table.push_back(folder);
  }
  return table;
}

bool findVolume(const std::vector<MountPoint>& table, const std::string& path, MountPoint& volume) {
  const std::wstring literal = win32::longPath(path);
  if (literal.empty()) return false;
  std::wstring root(literal.size() + 2, L'\0');
  if (GetVolumePathNameW(literal.c_str(), root.data(), static_cast<DWORD>(root.size()))) {
    root.resize(wcslen(root.c_str()));
    std::string found = withoutLongPrefix(root);
    if (found.size() > 3 && isPathSeparator(found.back())) found.pop_back();
    if (isAbsolutePath(found)) {
      volume.path = found;
      return true;
    }
  }
  // Not answered by the system: the longest mount point of the table on the path's way.
  return longestMountPointOnTheWay(table, path, volume);
}

}  // namespace sorrel::platform
