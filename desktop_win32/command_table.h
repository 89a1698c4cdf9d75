#pragma once
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "desktop/command_table.h"

class CSorrelmedeDlg;

// The one dispatch table of the main window: every command id (visible control, hidden control,
// menu item) maps to its handler. Each module of the window is one part of desktop/command_table.h
// and gives the {id, handler} pairs of the ids that part owns; the table is assembled once from
// the modules by the rule written there, so a module is added by adding it to
// qevMainDialogModules(), without touching the dispatch.
using CommandHandler = std::function<void(CSorrelmedeDlg& window)>;

struct CommandPair {
  int id;
  CommandHandler run;
};

struct CommandModule {
  CommandOwner owner;
  std::vector<CommandPair> (*pairs)();
};

struct CommandTable {
  // Every id of the window; an empty handler is a command whose function is not built yet (or a
  // drop-down list, which runs no command), so its id is known and does nothing.
  std::map<int, CommandHandler> handlers;
  // Ids that a module gave more than once, or that two modules of one part gave (the first one
  // is kept): a fault of the modules.
  std::vector<int> duplicates;
  // Ids a module gave that another part owns: left out.
  std::vector<int> notOwned;
};

// Every control id of the main window and every command without a control, then the modules'
// pairs by their owners; with the monitor-log part among them, its rule over the record list's
// commands (monitor_log_commands.h).
CommandTable qevAssembleCommands(std::span<const CommandModule> modules);

// The modules of the main window (main_dialog_modules.cpp).
std::span<const CommandModule> qevMainDialogModules();
