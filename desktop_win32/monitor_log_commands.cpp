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

constexpr std::array kRecordListCommands = {kRefresh,  kClearRecords, kClean,    kScan,     kCompact,
                                            kToday,    kYesterday,    kLastThreeDays, kLastWeek, kAllTime};
constexpr std::array kDisplayFilters = {kShowWhitelistFiles, kShowSuspiciousFiles, kShowTrojanFiles};

MonitorLogView& viewOf(CSorrelmedeDlg& window) { return window.attachment<MonitorLogView>(); }

TextsConfirmation confirmation(CSorrelmedeDlg& window, const ConfirmTextsDlg::Look& look) {
  return [&window, &look](const std::vector<std::string>& paths) {
    ConfirmTextsDlg dialog(window.prompter(), look, paths);
    return window.desktop().runDialog(dialog, window.window()) == IDOK;
  };
}

void whitelist(CSorrelmedeDlg& window) {
  MonitorLogView& view = viewOf(window);
  view.bringIntoPlace();
  // The rows as they stand before the dialog opens.
  qevAddToWhitelist(window.prompter(), view.viewRows(), confirmation(window, desktop::kWhitelistConfirmationLook),
                    [&view] { view.reload(); });
}

void report(CSorrelmedeDlg& window) {
  MonitorLogView& view = viewOf(window);
  view.bringIntoPlace();
  qevReportSuspiciousFiles(window.prompter(), view.viewRows(), confirmation(window, desktop::kReportConfirmationLook));
}

void showOrReload(MonitorLogView& view) {
  if (view.inPlace()) view.reload();
  else view.bringIntoPlace();
}

void displayFilter(CSorrelmedeDlg& window) {
  window.setRangeButtonsEnabled(false);
  showOrReload(viewOf(window));
  window.setRangeButtonsEnabled(true);
}

// Replaces the record list's handler: the query works on the view.
CommandPair onView(int id, void (MonitorLogView::*work)()) {
  return {id, {}, [work](CommandHandler) -> CommandHandler {
            return [work](CSorrelmedeDlg& window) {
              MonitorLogView& view = viewOf(window);
              view.bringIntoPlace();
              (view.*work)();
            };
          }};
}

CommandPair recordListFirst(int id) {
  return {id, {}, [](CommandHandler original) -> CommandHandler {
            return [original = std::move(original)](CSorrelmedeDlg& window) {
              if (MonitorLogView* view = window.findAttachment<MonitorLogView>()) view->bringRecordListBack();
              if (original) original(window);
            };
          }};
}

CommandPair checkMarksInPlace(int id, bool checked) {
  return {id, {}, [checked](CommandHandler original) -> CommandHandler {
            return [checked, original = std::move(original)](CSorrelmedeDlg& window) {
              MonitorLogView* view = window.findAttachment<MonitorLogView>();
              if (view != nullptr && view->inPlace()) view->setAllChecked(checked);
              else if (original) original(window);
            };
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
      checkMarksInPlace(kCheckAll, true),
      checkMarksInPlace(kUncheckAll, false),
  };
  for (const int id : kDisplayFilters) pairs.push_back({id, displayFilter});
  for (const int id : kRecordListCommands) pairs.push_back(recordListFirst(id));
  return pairs;
}
