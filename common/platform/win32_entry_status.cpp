#include "common/platform/entry_status.h"

#include "common/platform/win32_paths.h"

namespace sorrel::platform {

EntryStatus status(const std::string& path, LinkPolicy policy) {
  EntryStatus status;
  const std::wstring literal = win32::longPath(path);
  if (literal.empty()) return status;
  if (policy == LinkPolicy::FollowNone) {
    const EntryKind leading = win32::checkLeadingDirectories(path);
    if (leading != EntryKind::Directory) {
      status.kind = leading;
      return status;
    }
  }
  // Opened for its attributes only, so a file that another program holds without sharing is
  // still seen.
  const NativeHandle entry = win32::openForAttributes(literal, policy == LinkPolicy::FollowAll);
  if (!entry.valid()) {
    status.kind = win32::missingKind(GetLastError());
    return status;
  }
  return win32::statusOfHandle(win32::handleOf(entry));
}

}  // namespace sorrel::platform
