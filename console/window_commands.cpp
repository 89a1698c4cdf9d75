/*
 * Builds the main window's command list from each module's pairs through the shared ownership
 * table, and converts between that list and a map keyed by id. Lists come out in kDesktopCommands
 * order, followed by any other ids in ascending order.
 */
#include "console/window_commands.h"

WindowCommands qevAssembleWindowCommands(const std::vector<ModuleCommands>& modules) {
  std::vector<CommandPart<std::function<void()>>> parts;
  for (const ModuleCommands& module : modules) {
    CommandPart<std::function<void()>>& part = parts.emplace_back();
    part.owner = module.owner;
    for (const WindowCommand& command : module.commands) part.pairs.emplace_back(command.id, command.run);
  }
  // qevAssembleCommands drops ids that a module does not own and keeps the first of any
  // duplicates.
  return qevWindowCommandsOf(qevAssembleCommands(parts).handlers);
}

WindowCommandMap qevWindowCommandMap(WindowCommands commands) {
  WindowCommandMap handlers;
  // When two commands share an id, the later one replaces the earlier.
  for (WindowCommand& command : commands) handlers[command.id] = std::move(command.run);
  return handlers;
}

WindowCommands qevWindowCommandsOf(const WindowCommandMap& handlers) {
  WindowCommands commands;
  // A copy, so ids already placed in table order can be erased and only the rest are left for the
  // tail.
  WindowCommandMap rest = handlers;
  for (const CommandOwnership& command : kDesktopCommands) {
    const auto found = rest.find(command.id);
    if (found == rest.end()) continue;
    // An empty handler is skipped but still erased, so it never comes back in the tail.
    if (found->second) commands.push_back({command.id, found->second});
    rest.erase(found);
  }
  for (const auto& [id, run] : rest) {
    if (run) commands.push_back({id, run});
  }
  return commands;
}
