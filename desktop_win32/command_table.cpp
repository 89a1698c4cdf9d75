#include "desktop_win32/command_table.h"

#include "desktop/main_window_controls.h"

CommandTable qevAssembleCommands(std::span<const CommandModule> modules) {
  CommandTable table;
  for (const desktop::ControlDefinition& control : desktop::kMainWindowControls) table.handlers[control.id] = {};
  for (const int id : desktop::kCommandsWithoutControl) table.handlers[id] = {};
  std::vector<CommandPair> wraps;
  for (const CommandModule module : modules) {
    for (CommandPair& pair : module()) {
      if (pair.wrap) {
        wraps.push_back(std::move(pair));
        continue;
      }
      auto& handler = table.handlers[pair.id];
      if (handler) {
        table.duplicates.push_back(pair.id);
        continue;
      }
      handler = std::move(pair.run);
    }
  }
  for (CommandPair& pair : wraps) {
    auto& handler = table.handlers[pair.id];
    handler = pair.wrap(std::move(handler));
  }
  return table;
}
