#pragma once
#include <functional>
#include <optional>
#include <string>

#include "common/messages/operator_message.h"
#include "common/platform/disk_space.h"
#include "maintenance/logs/download_events.h"
#include "maintenance/logs/download_limits.h"
#include "maintenance/logs/tcp_exchange.h"

// One download run over every server of table serverip: for each server a session, its list of
// log files, then every listed file that is new or has grown since it was fetched: fetched and
// verified, stored in the download directory, recorded in downloadinfo and imported into fmlog.
// A file fetched before whose import failed is imported again from its stored copy.
//
// Up to limits.jobs servers are served at once, each server's turn its steps in order; the
// bookkeeping and the imports of all turns go one at a time. Events reach onEvent in server
// order (ip order), a whole turn at a time, so the report reads as if the servers were visited
// one after the other.
//
// Nothing waits without a bound: every exchange ends by its time-outs, and a server's turn by
// limits.serverSeconds. What a run leaves for the next one: files beyond the run's 9,999
// requests, files a turn had no time left for, and every file once the disk of the download
// directory would drop below its floor. A kill at any moment leaves no part file under a final
// name and no row for a file that is not stored; the next run finishes the work.
struct DownloadHooks {
  // Asked before each server and each file (by every worker of the run, one call at a time);
  // false ends the run there (the exchanges under way finish first). Empty: the run goes on to
  // the end.
  std::function<bool()> keepRunning;
  // The run's own messages: the server list could not be read or holds no server; the disk is
  // down to its floor.
  std::function<void(const std::string& text, MessageIcon icon)> show;
  std::function<void(const DownloadEvent& event)> onEvent;  // may be empty
  AgentTimeouts timeouts;
  std::optional<DownloadLimits> limits;  // empty: read from Sorrelscan.ini
  // The room on the file system of a directory; empty: asked of the system. False: unknown (the
  // floor is then not looked at; a store that fails says so).
  std::function<bool(const std::string& directory, sorrel::platform::DiskSpace& space)> diskSpace;
};

struct DownloadSummary {
  bool serverListRead = false;  // false: the run ended at once (the operator was told)
  bool stopped = false;         // keepRunning ended the run before its end
  int servers = 0;              // servers whose turn came
  int serversFailed = 0;        // of them, those without a session or a list, or out of time
  int filesFetched = 0;
  int filesFailed = 0;          // fetch, checks or store failed (tried again by the next run)
  int filesAlreadyFetched = 0;
  int filesImportedAgain = 0;   // fetched by an earlier run, imported now
  int filesNotStored = 0;       // fetched or imported again, but fmlog did not take the rows
  int filesLeft = 0;            // not requested: no request, time or disk left in this run
  bool diskFull = false;        // the disk's floor stopped the fetching
};

// A run requests at most this many files over all its servers, and takes at most this many
// lines of one server's list; the rest wait for the next run.
inline constexpr std::size_t kListedFileSlots = 9'999;

DownloadSummary qevDownloadLogFiles(const DownloadHooks& hooks);
