/*
 * Maps the main window's own command ids to its handlers and dispatches commands through the
 * installed table. installCommands must run before dispatchCommand can reach any handler. A
 * command is refused with a message while the window is waiting.
 */
#include "common/messages/prompter.h"
#include "desktop/command_ids.h"
#include "desktop/record_commands.h"
#include "console/record_list_model.h"
#include "console/sorrelmede_dlg.h"
#include "desktop/vendor_site.h"
#include "maintenance/records/clear_records.h"
#include "maintenance/records/maintenance_requests.h"
#include "maintenance/records/record_query.h"
#include "desktop/main_window_texts.h"

using namespace command_id;

WindowCommands CSorrelmedeDlg::ownCommands() {
  // Wraps a member function pointer in a callable bound to this window.
  const auto run = [this](void (CSorrelmedeDlg::*handler)()) { return [this, handler] { (this->*handler)(); }; };
  return {
      {kRefresh, run(&CSorrelmedeDlg::refresh)},
      {kClearRecords, run(&CSorrelmedeDlg::clearRecords)},
      {kCheckAll, run(&CSorrelmedeDlg::checkAll)},
      {kUncheckAll, run(&CSorrelmedeDlg::uncheckAll)},
      {kOpenContainingFolder, run(&CSorrelmedeDlg::openContainingFolder)},
      {kToday, [this] { queryRange(kRangeToday); }},
      {kYesterday, [this] { queryRange(kRangeYesterday); }},
      {kLastThreeDays, [this] { queryRange(kRangeThreeDays); }},
      {kLastWeek, [this] { queryRange(kRangeWeek); }},
      {kAllTime, run(&CSorrelmedeDlg::reloadAll)},
      {kCheckFilesRequest, run(&CSorrelmedeDlg::requestCheckFiles)},
      {kDeleteDuplicatesRequest, run(&CSorrelmedeDlg::requestDeleteDuplicates)},
      {kVendorWebSite, run(&CSorrelmedeDlg::openVendorSite)},
      // The drop-down lists' own refill and defaults, until the monitor-log view, which owns
      // these commands, hands over its own.
      {kRefillFilters, run(&CSorrelmedeDlg::refillFilterLists)},
      {kFilterDefaults, run(&CSorrelmedeDlg::selectFilterDefaults)},
  };
}

// Replaces every handler. Ids unknown to the owner table, and commands with an empty run, are
// dropped. For a duplicate id, emplace keeps the first.
void CSorrelmedeDlg::installCommands(const WindowCommands& commands) {
  commands_.clear();
  for (const WindowCommand& command : commands) {
    if (knowsCommand(command.id) && command.run) commands_.emplace(command.id, command.run);
  }
}

// An unknown id returns false. A known id returns true even when it is refused or has no handler.
bool CSorrelmedeDlg::dispatchCommand(int id) {
  if (!knowsCommand(id)) return false;
  if (waiting()) {
    prompter_->inform(desktop::kWaitingRefusal, MessageIcon::Question);
    return true;
  }
  const auto found = commands_.find(id);
  if (found != commands_.end()) found->second();
  return true;
}

// Only whether an owner exists matters; the owner itself is discarded.
bool CSorrelmedeDlg::knowsCommand(int id) const {
  CommandOwner owner = CommandOwner::Nobody;
  return qevFindCommandOwner(id, owner);
}

bool CSorrelmedeDlg::hasCommandHandler(int id) const { return commands_.count(id) != 0; }

// The preview is emptied before the records reload.
void CSorrelmedeDlg::refresh() {
  setPreviewText({});
  showPreviewText();
  qevReloadAllRecords();
}

// The preview is emptied only from the callback passed to qevClearRecords.
void CSorrelmedeDlg::clearRecords() {
  qevClearRecords(*prompter_, [this] {
    setPreviewText({});
    showPreviewText();
  });
}

void CSorrelmedeDlg::checkAll() { records_->setAllChecked(true); }

void CSorrelmedeDlg::uncheckAll() { records_->setAllChecked(false); }

void CSorrelmedeDlg::queryRange(int rangeCode) { desktop::qevShowRecordsOfRange(*this, rangeCode); }

void CSorrelmedeDlg::reloadAll() { qevReloadAllRecords(); }

void CSorrelmedeDlg::requestCheckFiles() { qevRequestCheckFiles(*prompter_); }

// The preview is cleared only when the request went ahead.
void CSorrelmedeDlg::requestDeleteDuplicates() {
  if (!qevRequestDeleteDuplicates(*prompter_)) return;
  setPreviewText({});
  showPreviewText();
}

void CSorrelmedeDlg::openContainingFolder() { desktop::qevOpenContainingFolder(*prompter_, desktop_.showInFolder); }

// With no openAddress set, the command does nothing.
void CSorrelmedeDlg::openVendorSite() {
  // A failure to start the browser is not reported.
  if (desktop_.openAddress) desktop_.openAddress(desktop::qevVendorHomeAddress());
}
