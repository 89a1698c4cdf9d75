#pragma once
#include <vector>

#include "desktop_win32/command_table.h"

// The server list (1001): CSetServerIP, run modally; nothing is read back from it.
std::vector<CommandPair> qevServerCommands();
