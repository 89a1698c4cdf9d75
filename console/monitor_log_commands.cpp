/*
 * Builds the monitor-log view's command handlers and a rule that rewraps the rest of the window's
 * command table around the view. Every handler captures the view by reference. The view is a
 * QObject child of the window, found with findChild and created on first need, so it lives as long
 * as the window does. The whitelist and report commands open confirmation dialogs over a snapshot
 * of the rows, through a runner that tests can replace. qevKeepMonitorLogPlace makes the record
 * list's commands restore the record list first, and makes check all and uncheck all act on the
 * view while it is in place.
 */
#include "console/monitor_log_commands.h"

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "desktop/command_ids.h"
#include "console/monitor_log_model.h"
#include "console/monitor_log_view.h"
#include "console/report_file_dlg.h"
#include "console/sorrelmede_dlg.h"
#include "console/user_ex_file_dlg.h"
#include "maintenance/report/report_command.h"
#include "maintenance/report/whitelist_command.h"

using namespace command_id;

namespace {

constexpr std::array kDisplayFilters = {kShowWhitelistFiles, kShowSuspiciousFiles, kShowTrojanFiles};

// A function-local static, so a runner set for testing is in place before any handler runs. While
// it is empty, confirmed() falls back to the dialog's own exec().
ConfirmDialogRunner& dialogRunner() {
  static ConfirmDialogRunner runner;
  return runner;
}

// Only QDialog::Accepted counts as a yes, whether the answer comes from the runner or from exec().
bool confirmed(ConfirmTextsDlg& dialog) {
  const int result = dialogRunner() ? dialogRunner()(dialog) : dialog.exec();
  return result == QDialog::Accepted;
}

// The rows as they stand before any dialog opens.
std::vector<ViewRow> rowsInView(MonitorLogView& view) { return view.model().viewRows(); }

void runWhitelist(CSorrelmedeDlg& window, MonitorLogView& view) {
  // Each confirmation builds a CUserExFileDlg over the paths the whitelist step hands it. The last
  // argument of qevAddToWhitelist reloads the view.
  const auto confirm = [&window](const std::vector<std::string>& paths) {
    CUserExFileDlg dialog(window.prompter(), paths, &window);
    return confirmed(dialog);
  };
  qevAddToWhitelist(window.prompter(), rowsInView(view), confirm, [&view] { view.reload(); });
}

void runReport(CSorrelmedeDlg& window, MonitorLogView& view) {
  const auto confirm = [&window](const std::vector<std::string>& paths) {
    CReportFileDlg dialog(window.prompter(), paths, &window);
    return confirmed(dialog);
  };
  qevReportSuspiciousFiles(window.prompter(), rowsInView(view), confirm);
}

void runDisplayFilter(CSorrelmedeDlg& window, MonitorLogView& view) {
  // The range buttons stay disabled while the view loads or reloads under the changed display
  // filter.
  window.setRangeButtonsEnabled(false);
  if (view.inPlace()) view.reload();
  else view.bringIntoPlace();
  window.setRangeButtonsEnabled(true);
}

// The handler runs with the view in place.
WindowCommand onView(MonitorLogView& view, int id, std::function<void(MonitorLogView&)> work) {
  // bringIntoPlace returns at once when the view is already shown, so work sees the current rows
  // and check marks.
  return {id, [&view, work = std::move(work)] {
            view.bringIntoPlace();
            work(view);
          }};
}

MonitorLogView& viewOf(CSorrelmedeDlg& window) {
  MonitorLogView* view = qevMonitorLogView(window);
  // When no view exists yet, one is made with the window as its parent, so later calls find the
  // same view.
  return view != nullptr ? *view : *new MonitorLogView(window);
}

}  // namespace

void qevSetConfirmDialogRunnerForTesting(ConfirmDialogRunner runner) { dialogRunner() = std::move(runner); }

MonitorLogView* qevMonitorLogView(CSorrelmedeDlg& window) { return window.findChild<MonitorLogView*>(); }

WindowCommands qevMonitorLogCommands(CSorrelmedeDlg& window) {
  MonitorLogView& view = viewOf(window);
  WindowCommands commands = {
      {kShowLogRows,
       [&view] {
         if (view.inPlace()) view.reload();
         else view.bringIntoPlace();
       }},
      onView(view, kRefillFilters, [](MonitorLogView& v) { v.refillChoices(); }),
      onView(view, kFilterDefaults, [](MonitorLogView& v) { v.chooseDefaults(); }),
      onView(view, kWhitelist, [&window](MonitorLogView& v) { runWhitelist(window, v); }),
      onView(view, kReportSuspicious, [&window](MonitorLogView& v) { runReport(window, v); }),
  };
  // The three display-filter ids share one handler, which reloads from the boxes' current states.
  for (const int id : kDisplayFilters) {
    commands.push_back({id, [&window, &view] { runDisplayFilter(window, view); }});
  }
  return commands;
}

WindowCommands qevKeepMonitorLogPlace(CSorrelmedeDlg& window, WindowCommands commands) {
  MonitorLogView& view = viewOf(window);
  WindowCommandMap handlers = qevWindowCommandMap(std::move(commands));
  qevApplyMonitorLogRule(handlers, [&view](MonitorLogRule rule, int id, std::function<void()> original) {
    if (rule == MonitorLogRule::RecordListFirst) {
      return std::function<void()>([&view, original = std::move(original)] {
        view.bringRecordListBack();
        if (original) original();
      });
    }
    // checked is true for kCheckAll and false for the other command under this rule. When the view
    // is not in place, the window's original handler runs instead.
    return std::function<void()>([&view, original = std::move(original), checked = id == kCheckAll] {
      if (view.inPlace()) view.model().setAllChecked(checked);
      else if (original) original();
    });
  });
  return qevWindowCommandsOf(handlers);
}

void qevInstallMonitorLogCommands(CSorrelmedeDlg& window) {
  // The window's own commands are assembled together with the view's, and the combined table then
  // passes through the view's rule.
  const WindowCommands commands = qevAssembleWindowCommands(
      {{CommandOwner::MainWindow, window.ownCommands()}, {CommandOwner::MonitorLog, qevMonitorLogCommands(window)}});
  window.installCommands(qevKeepMonitorLogPlace(window, commands));
}
