#pragma once
#include <vector>

#include "desktop_win32/command_table.h"

// The monitor rules dialog (1053) and the alarm settings dialog (1081); the window ignores how
// they end.
std::vector<CommandPair> qevSettingsCommands();
