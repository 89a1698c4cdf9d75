#include "console/window_commands.h"

#include <algorithm>

WindowCommands qevAssembleWindowCommands(const std::vector<ModuleCommands>& modules) {
  WindowCommands table;
  for (const CommandOwnership& command : kDesktopCommands) {
    for (const ModuleCommands& module : modules) {
      if (module.owner != command.owner) continue;
      const auto found = std::find_if(module.commands.begin(), module.commands.end(),
                                      [&command](const WindowCommand& pair) { return pair.id == command.id; });
      if (found != module.commands.end()) table.push_back(*found);
    }
  }
  return table;
}
