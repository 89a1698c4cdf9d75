#pragma once
#include <string>

// Permission bits of entries in backup trees, so that what cleaning moved away is reachable by
// its owner only, and a restore can give an entry its bits back. Windows keeps none: there both
// answer false and the backup tree's access control list is set by the access tool.
namespace sorrel::platform {

// The permission bits (07777) of the entry at an absolute path, a final link not followed.
// False when it cannot be looked at or is a link (links have no bits of their own).
bool permissionBits(const std::string& path, unsigned& bits);

// Sets the permission bits of the file or directory at an absolute path. A link at the path
// itself is never followed: the call then fails and changes nothing. False when it failed.
bool setPermissionBits(const std::string& path, unsigned bits);

}  // namespace sorrel::platform
