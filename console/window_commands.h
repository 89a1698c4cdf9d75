#pragma once
#include <functional>
#include <map>
#include <vector>

#include "desktop/command_table.h"

// A command of the main window: its control id and what it runs.
struct WindowCommand {
  int id;
  std::function<void()> run;
};
using WindowCommands = std::vector<WindowCommand>;

// The pairs one part of the program hands over for the ids it owns.
struct ModuleCommands {
  CommandOwner owner;
  WindowCommands commands;
};

// The command table of the modules given (qevAssembleCommands): each id of kDesktopCommands with
// the handler of its owner; a pair for an id its module does not own is left out.
WindowCommands qevAssembleWindowCommands(const std::vector<ModuleCommands>& modules);

// The table by id, and back: the commands with a handler, in the order of kDesktopCommands
// (other ids after them, by id).
using WindowCommandMap = std::map<int, std::function<void()>>;
WindowCommandMap qevWindowCommandMap(WindowCommands commands);
WindowCommands qevWindowCommandsOf(const WindowCommandMap& handlers);
