#pragma once
#include <vector>

#include "desktop_win32/command_table.h"

// The monitor-log view and the commands around it:
// - 1003 brings the view into the record list's place (or reloads it when it is there);
// - the log query (1045, 1033), the display filters 1075, 1076, 1072, the whitelist 1061 and the
//   report 1087 bring the view into place first and work on it.
std::vector<CommandPair> qevMonitorLogCommands();

// The view's part of its rule over the record list's commands (qevApplyMonitorLogRule): the
// record list's own commands bring the record list back first; check all and uncheck all work
// on the list in place.
CommandHandler qevMonitorLogRuleHandler(MonitorLogRule rule, int id, CommandHandler original);
