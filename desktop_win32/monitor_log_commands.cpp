/*
 * Builds the main window's command-table entries for the monitor-log view, and the handlers that
 * change the record list's commands while that view exists. The view commands reach the view with
 * attachment, while the rule handlers only look it up with findAttachment and never create it. The
 * whitelist and report commands bring the view into place and pass its rows to the maintenance
 * layer. They also pass a confirmation that runs ConfirmTextsDlg through the window's dialog
 * runner, so tests can answer the dialog.
 */
#include "desktop_win32/monitor_log_commands.h"

#include <array>

#include "desktop/command_ids.h"
#include "desktop_win32/confirm_texts_dlg.h"
#include "desktop_win32/main_dialog.h"
#include "desktop_win32/monitor_log_view.h"
#include "maintenance/report/report_command.h"
#include "maintenance/report/whitelist_command.h"

using namespace command_id;

namespace {

// The three display-filter check boxes; all three share one handler.
constexpr std::array kDisplayFilters = {kShowWhitelistFiles, kShowSuspiciousFiles, kShowTrojanFiles};

MonitorLogView& viewOf(CSorrelmedeDlg& window) { return window.attachment<MonitorLogView>(); }

// window and look are captured by reference, so both must stay alive for as long as the
// confirmation can be called.
TextsConfirmation confirmation(CSorrelmedeDlg& window, const ConfirmTextsDlg::Look& look) {
  return [&window, &look](const std::vector<std::string>& paths) {
    ConfirmTextsDlg dialog(window.prompter(), look, paths);
    // Only an IDOK end counts as confirmed. IDCANCEL, or -1 from a dialog that could not be made,
    // counts as no.
    return window.desktop().runDialog(dialog, window.window()) == IDOK;
  };
}

void whitelist(CSorrelmedeDlg& window) {
  MonitorLogView& view = viewOf(window);
  // Brought into place first so that viewRows reads loaded rows and their check marks.
  view.bringIntoPlace();
  // The rows as they stand before the dialog opens.
  qevAddToWhitelist(window.prompter(), view.viewRows(), confirmation(window, desktop::kWhitelistConfirmationLook),
                    [&view] { view.reload(); });
}

void report(CSorrelmedeDlg& window) {
  MonitorLogView& view = viewOf(window);
  view.bringIntoPlace();
  // Unlike the whitelist, the report passes no reload callback, so the view keeps its rows
  // afterwards.
  qevReportSuspiciousFiles(window.prompter(), view.viewRows(), confirmation(window, desktop::kReportConfirmationLook));
}

// Reloads only a view that is already in place; otherwise bringIntoPlace does the loading, so
// either way the rows are loaded once.
void showOrReload(MonitorLogView& view) {
  if (view.inPlace()) view.reload();
  else view.bringIntoPlace();
}

void displayFilter(CSorrelmedeDlg& window) {
  // The range buttons are disabled while the load runs and always re-enabled afterwards, whatever
  // state they had before.
  window.setRangeButtonsEnabled(false);
  showOrReload(viewOf(window));
  window.setRangeButtonsEnabled(true);
}

// The query works on the view, which comes into place first.
CommandPair onView(int id, void (MonitorLogView::*work)()) {
  // work is a member pointer such as &MonitorLogView::refillChoices, called on the view once it is
  // in place.
  return {id, [work](CSorrelmedeDlg& window) {
            MonitorLogView& view = viewOf(window);
            view.bringIntoPlace();
            (view.*work)();
          }};
}

}  // namespace

std::vector<CommandPair> qevMonitorLogCommands() {
  std::vector<CommandPair> pairs = {
      {kShowLogRows, [](CSorrelmedeDlg& window) { showOrReload(viewOf(window)); }},
      {kWhitelist, whitelist},
      {kReportSuspicious, report},
      onView(kRefillFilters, &MonitorLogView::refillChoices),
      onView(kFilterDefaults, &MonitorLogView::chooseDefaults),
  };
  // Appends one entry per display filter, all pointing at displayFilter, which makes eight pairs
  // in all.
  for (const int id : kDisplayFilters) pairs.push_back({id, displayFilter});
  return pairs;
}

// With RecordListFirst, the view steps aside before the original handler runs. With any other
// rule, a view in place takes the command and original runs only when no view is in place.
CommandHandler qevMonitorLogRuleHandler(MonitorLogRule rule, int id, CommandHandler original) {
  // The view is looked for, never made: a window that never showed it has nothing to change.
  if (rule == MonitorLogRule::RecordListFirst) {
    return [original = std::move(original)](CSorrelmedeDlg& window) {
      if (MonitorLogView* view = window.findAttachment<MonitorLogView>()) view->bringRecordListBack();
      if (original) original(window);
    };
  }
  // checked is fixed when the handler is made: true for kCheckAll and false for any other id, such
  // as uncheck all.
  return [checked = id == kCheckAll, original = std::move(original)](CSorrelmedeDlg& window) {
    MonitorLogView* view = window.findAttachment<MonitorLogView>();
    if (view != nullptr && view->inPlace()) view->setAllChecked(checked);
    else if (original) original(window);
  };
}
