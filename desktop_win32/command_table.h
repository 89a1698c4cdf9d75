#pragma once
#include <functional>
#include <map>
#include <span>
#include <vector>

class CSorrelmedeDlg;

// The one dispatch table of the main window: every command id (visible control, hidden control,
// menu item) maps to its handler. Each module of the window gives its {id, handler} pairs; the
// table is assembled once from the modules' lists, so a module is added by adding its list to
// qevMainDialogModules(), without touching the dispatch.
using CommandHandler = std::function<void(CSorrelmedeDlg& window)>;

struct CommandPair {
  int id;
  CommandHandler run;
  // Instead of run: a module that changes what another module's command does first (the
  // monitor-log view brings the record list back before a record list command) gives wrap, which
  // gets the handler the table holds (maybe empty) and answers the one that replaces it. Wraps
  // apply after every module's handlers, in module order.
  std::function<CommandHandler(CommandHandler original)> wrap = {};
};

using CommandModule = std::vector<CommandPair> (*)();

struct CommandTable {
  // Every id of the window; an empty handler is a command whose function is not built yet, so
  // its id is known and does nothing.
  std::map<int, std::function<void(CSorrelmedeDlg&)>> handlers;
  // Ids that more than one module gave a handler for (the first one is kept).
  std::vector<int> duplicates;
};

// Every control id of the main window and every command without a control, then the modules'
// pairs in order.
CommandTable qevAssembleCommands(std::span<const CommandModule> modules);

// The modules of the main window (main_dialog_modules.cpp).
std::span<const CommandModule> qevMainDialogModules();
