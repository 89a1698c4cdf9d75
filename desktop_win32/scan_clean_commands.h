#pragma once
#include <vector>

#include "desktop_win32/command_table.h"

// Scan launch (1066, the scan dialog), the clean command (1048, its confirmation), stop
// cleaning (1065) and compaction (1050).
std::vector<CommandPair> qevScanAndCleaningCommands();
// The restore of a backup directory (32790).
std::vector<CommandPair> qevRestoreBackupCommands();
