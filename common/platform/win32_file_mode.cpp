#include "common/platform/file_mode.h"

namespace sorrel::platform {

// Windows keeps no permission bits: who may reach a backup tree there is set by its access
// control list, which the cleaning pass hands to the access tool.
bool permissionBits(const std::string&, unsigned&) { return false; }

bool setPermissionBits(const std::string&, unsigned) { return false; }

}  // namespace sorrel::platform
