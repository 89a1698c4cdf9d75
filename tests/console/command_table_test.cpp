// The main window's command table, assembled once from the pairs of the parts that own commands.
#include <gtest/gtest.h>

#include "console/main_window_fixture.h"
#include "console/main_window_modules.h"
#include "console/window_commands.h"
#include "desktop/command_table.h"

using namespace command_id;
using CommandTableTest = MainWindowTest;

TEST_F(CommandTableTest, EveryCommandHasTheHandlerOfItsOwnerOnceTheModulesAreInstalled) {
  openWindow();
  qevInstallModuleCommands(*window);
  // Every desktop id must be known to the window. An id has a handler exactly when its owner is
  // not Nobody.
  for (const CommandOwnership& command : kDesktopCommands) {
    SCOPED_TRACE(command.id);
    EXPECT_TRUE(window->knowsCommand(command.id));
    EXPECT_EQ(window->hasCommandHandler(command.id), command.owner != CommandOwner::Nobody);
  }
}

TEST_F(CommandTableTest, EachIdTakesItsOwnersPairWhateverTheOrderOfTheModules) {
  std::vector<std::string> ran;
  const ModuleCommands window = {CommandOwner::MainWindow,
                                 {{kRefresh, [&] { ran.push_back("window refresh"); }},
                                  {kRefillFilters, [&] { ran.push_back("window refill"); }}}};
  const ModuleCommands view = {CommandOwner::MonitorLog,
                               {{kRefillFilters, [&] { ran.push_back("view refill"); }},
                                {kRefresh, [&] { ran.push_back("view refresh"); }}}};
  // Both modules offer pairs for both ids in both module orders. The table keeps MainWindow's
  // refresh and MonitorLog's refill, two entries in the same run order each time.
  for (const auto& modules : {std::vector<ModuleCommands>{window, view}, std::vector<ModuleCommands>{view, window}}) {
    ran.clear();
    const WindowCommands table = qevAssembleWindowCommands(modules);
    ASSERT_EQ(table.size(), 2u);
    for (const WindowCommand& command : table) command.run();
    EXPECT_EQ(ran, std::vector<std::string>({"window refresh", "view refill"}));
  }
}
