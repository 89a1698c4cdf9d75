/*
 * Builds the window's dispatch table: each module's pairs are moved into a part under the module's
 * owner, the shared assembler merges the parts, and the monitor-log rule is applied only when that
 * owner is among the modules.
 */
#include "desktop_win32/command_table.h"

#include "desktop/main_window_controls.h"
#include "desktop_win32/monitor_log_commands.h"

CommandTable qevAssembleCommands(std::span<const CommandModule> modules) {
  std::vector<CommandPart<CommandHandler>> parts;
  bool withMonitorLog = false;
  for (const CommandModule& module : modules) {
    CommandPart<CommandHandler>& part = parts.emplace_back();
    part.owner = module.owner;
    // pairs() returns a fresh vector on each call, so moving the handlers out of it leaves the
    // module as it was.
    for (CommandPair& pair : module.pairs()) part.pairs.emplace_back(pair.id, std::move(pair.run));
    withMonitorLog = withMonitorLog || module.owner == CommandOwner::MonitorLog;
  }
  AssembledCommands<CommandHandler> assembled = qevAssembleCommands(parts);
  if (withMonitorLog) qevApplyMonitorLogRule(assembled.handlers, qevMonitorLogRuleHandler);

  CommandTable table{std::move(assembled.handlers), std::move(assembled.duplicates), std::move(assembled.notOwned)};
  // try_emplace keeps any handler a module gave; an id no module gave gets an empty handler, so it
  // is known but does nothing.
  for (const desktop::ControlDefinition& control : desktop::kMainWindowControls) table.handlers.try_emplace(control.id);
  for (const int id : desktop::kCommandsWithoutControl) table.handlers.try_emplace(id);
  return table;
}
