#pragma once
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "desktop/command_ids.h"

// Which part of the desktop program gives each command of the main window its function. A form
// of the desktop program assembles its command table once from it: every part hands over the
// {id, handler} pairs of the ids it owns, and each id takes the handler of its owner alone. The
// monitor-log view, standing in the record list's place, then changes some of the record list's
// commands by one rule (qevApplyMonitorLogRule). Both are written here once, for any toolkit:
// Handler is the form's own handler type.
enum class CommandOwner {
  MainWindow,       // the record list and the window itself
  ScanAndCleaning,  // scan, clean, stop cleaning, compaction
  Settings,         // monitor rules, alarm settings
  ServerList,
  RestoreBackup,
  LogDownload,
  MonitorLog,  // the monitor-log view: its query, display filters, whitelist and report
  Nobody,      // a control that runs nothing, by design
};

struct CommandOwnership {
  int id;
  CommandOwner owner;
};

inline constexpr CommandOwnership kDesktopCommands[] = {
    {command_id::kScan, CommandOwner::ScanAndCleaning},
    {command_id::kClean, CommandOwner::ScanAndCleaning},
    {command_id::kStopCleaning, CommandOwner::ScanAndCleaning},
    {command_id::kCompact, CommandOwner::ScanAndCleaning},
    {command_id::kRefresh, CommandOwner::MainWindow},
    {command_id::kClearRecords, CommandOwner::MainWindow},
    {command_id::kCheckAll, CommandOwner::MainWindow},
    {command_id::kUncheckAll, CommandOwner::MainWindow},
    {command_id::kOpenContainingFolder, CommandOwner::MainWindow},
    {command_id::kToday, CommandOwner::MainWindow},
    {command_id::kYesterday, CommandOwner::MainWindow},
    {command_id::kLastThreeDays, CommandOwner::MainWindow},
    {command_id::kLastWeek, CommandOwner::MainWindow},
    {command_id::kAllTime, CommandOwner::MainWindow},
    {command_id::kCheckFilesRequest, CommandOwner::MainWindow},
    {command_id::kDeleteDuplicatesRequest, CommandOwner::MainWindow},
    {command_id::kVendorWebSite, CommandOwner::MainWindow},
    {command_id::kMonitorRules, CommandOwner::Settings},
    {command_id::kAlarmSettings, CommandOwner::Settings},
    {command_id::kServerManagement, CommandOwner::ServerList},
    {command_id::kRestoreBackup, CommandOwner::RestoreBackup},
    {command_id::kDownloadLogs, CommandOwner::LogDownload},
    {command_id::kDownloadAgain, CommandOwner::LogDownload},
    {command_id::kStopDownload, CommandOwner::LogDownload},
    {command_id::kDownloadStatus, CommandOwner::LogDownload},
    {command_id::kReimportLogs, CommandOwner::LogDownload},
    {command_id::kShowLogRows, CommandOwner::MonitorLog},
    {command_id::kRefillFilters, CommandOwner::MonitorLog},
    {command_id::kFilterDefaults, CommandOwner::MonitorLog},
    {command_id::kWhitelist, CommandOwner::MonitorLog},
    {command_id::kReportSuspicious, CommandOwner::MonitorLog},
    {command_id::kShowWhitelistFiles, CommandOwner::MonitorLog},
    {command_id::kShowSuspiciousFiles, CommandOwner::MonitorLog},
    {command_id::kShowTrojanFiles, CommandOwner::MonitorLog},
    {command_id::kNoAction, CommandOwner::Nobody},
};

// Whether id is a command of the main window, and its owner when it is.
constexpr bool qevFindCommandOwner(int id, CommandOwner& owner) {
  for (const CommandOwnership& command : kDesktopCommands) {
    if (command.id == id) {
      owner = command.owner;
      return true;
    }
  }
  return false;
}

// The {id, handler} pairs one part hands over.
template <typename Handler>
struct CommandPart {
  CommandOwner owner;
  std::vector<std::pair<int, Handler>> pairs;
};

template <typename Handler>
struct AssembledCommands {
  // Every id of kDesktopCommands with the handler of its owner; empty where the owner gave none
  // (a known id that does nothing).
  std::map<int, Handler> handlers;
  // Ids an owner gave more than once: the first handler is kept.
  std::vector<int> duplicates;
  // Ids a part gave that are not its own (or nobody's): left out.
  std::vector<int> notOwned;
};

template <typename Handler>
AssembledCommands<Handler> qevAssembleCommands(const std::vector<CommandPart<Handler>>& parts) {
  AssembledCommands<Handler> table;
  for (const CommandOwnership& command : kDesktopCommands) table.handlers[command.id] = {};
  for (const CommandPart<Handler>& part : parts) {
    for (const auto& [id, run] : part.pairs) {
      CommandOwner owner = CommandOwner::Nobody;
      if (!qevFindCommandOwner(id, owner) || owner != part.owner) {
        table.notOwned.push_back(id);
        continue;
      }
      Handler& handler = table.handlers[id];
      if (handler) {
        table.duplicates.push_back(id);
        continue;
      }
      handler = run;
    }
  }
  return table;
}

// What the monitor-log view does to a command of the record list while it may stand in the
// list's place: the list's own commands bring the record list back first, so they never act on
// rows the operator does not see; check all and uncheck all mark the list in place.
enum class MonitorLogRule { RecordListFirst, CheckMarksInPlace };

inline constexpr std::array kRecordListCommands = {
    command_id::kRefresh, command_id::kClearRecords,   command_id::kClean,    command_id::kScan,
    command_id::kCompact, command_id::kToday,          command_id::kYesterday, command_id::kLastThreeDays,
    command_id::kLastWeek, command_id::kAllTime};
inline constexpr std::array kCheckMarkCommands = {command_id::kCheckAll, command_id::kUncheckAll};

// Replaces each of those handlers (empty ones too) by change(rule, id, original), which the
// form answers with the handler that does the view's part and then, where the rule says so,
// the original.
template <typename Handler, typename Change>
void qevApplyMonitorLogRule(std::map<int, Handler>& handlers, const Change& change) {
  for (const int id : kRecordListCommands) {
    handlers[id] = change(MonitorLogRule::RecordListFirst, id, std::move(handlers[id]));
  }
  for (const int id : kCheckMarkCommands) {
    handlers[id] = change(MonitorLogRule::CheckMarksInPlace, id, std::move(handlers[id]));
  }
}
