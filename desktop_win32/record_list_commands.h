#pragma once
#include <vector>

#include "desktop_win32/command_table.h"

// Refresh, clear, check all and none, the date ranges, the two maintenance
// requests, the containing folder (32777) and the vendor's web site (1062).
std::vector<CommandPair> qevRecordListCommands();
