#pragma once
#include "desktop/command_ids.h"

// Which part of the desktop program gives each command of the main window its function. A form
// of the desktop program assembles its command table once from it: every part hands over the
// {id, handler} pairs of the ids it owns, and each id takes the handler of its owner alone.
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
