#include "console/compaction_command.h"

#include "console/help_pane.h"
#include "console/record_list_model.h"
#include "console/sorrelmede_dlg.h"
#include "desktop/main_window_commands.h"

void qevRunCompactionCommand(CSorrelmedeDlg& window) {
  const auto showHelpPage = [&window](const std::string& helpUrl) {
    window.showHelpPane();
    window.helpPane().navigate(helpUrl);
  };
  desktop::qevRunCompactionCommand(window.prompter(), window.recordList().rows(), showHelpPage,
                                   [&window](const std::string& text, auto work, auto then) {
                                     window.waitInBackground(text, std::move(work), std::move(then));
                                   });
}
