#pragma once
#include <functional>
#include <string>
#include <vector>

#include "maintenance/cleaning/backup_directory.h"

// Why an entry of a pass was not moved into the backup tree.
enum class NotCleanedReason {
  UnreadableRecord,    // the stored path cannot be decoded to an absolute path
  NoVolume,            // no volume holds it, or it is a volume root itself
  NoBackupDirectory,   // the backup directory of its volume could not be prepared
  PathTooLong,         // longer than a long path may be
  Gone,                // nothing is at its path any more
  NotLookedAt,         // its status cannot be read, or it is neither file nor directory now
  InBackupTree,        // it lies in the backup tree itself
  DirectoryNotOpened,  // its directory cannot be opened without following a link
  OtherVolume,         // a mount point on its way puts it on another volume than its backup tree
  MountBelow,          // a mount point lies at or below it
  TargetExists,        // its place in the backup tree is taken
  MoveFailed,          // the disk refused the move (or a level of its backup place)
  MovedAlong,          // gone because this pass moved it already, itself or a directory above it
};

// One marked entry that the pass did not move itself.
struct NotCleanedEntry {
  std::string path;  // the entry's path, or the stored text when it cannot be decoded
  NotCleanedReason reason = NotCleanedReason::MoveFailed;
};

// What a cleaning pass needs from the main window. The pass runs on the cleaning worker's
// thread; the window decides how each call reaches its own thread.
struct CleaningPassHooks {
  std::function<void(int maximum)> setProgressRange;
  std::function<void(int position)> setProgressPosition;
  std::function<bool()> isActive;  // the cleaning-active flag, read under the cleaning lock
  MessageFunction show;
  std::function<void()> reloadRecords;
  // Each marked entry that the pass did not move itself, as it is decided; may be empty.
  std::function<void(const NotCleanedEntry& entry)> onNotCleaned;
};

struct CleaningPassResult {
  unsigned marked = 0;  // rows marked '2' when the pass started
  unsigned taken = 0;   // marked rows read for the pass
  unsigned moved = 0;   // entries moved into the backup tree
  unsigned movedAlong = 0;  // rows whose entry this pass moved already (itself or with its directory)
  unsigned rowsNotUpdated = 0;  // outcomes the data store refused: entries handled, rows still marked
  bool summarized = false;
  // The backup directory of each volume the pass prepared, in the order they were first needed.
  std::vector<std::string> backupDirectories;
};

// The statement the desktop program shows after the summary when the data store refused
// outcome rows: the entries were handled as the summary says, only their rows still say marked.
// sorrel says the same in its own (English) line.
std::string qevRowsNotUpdatedText(unsigned rows);

inline constexpr const char* kMovedText = "已清理；已移动到备份目录";
inline constexpr const char* kMissingText = "已清理；文件或路径不存在，可能在这之前已经动到备份目录";

// The date ("%Y-%m-%d") and time ("%H-%M-%S") of a pass starting now, in local time.
struct CleaningPassTime {
  std::string date;
  std::string time;
};
CleaningPassTime qevCleaningPassTimeNow();

// Moves every entry whose row is marked '2' (as many as the record list shows, in insertion
// order) into <volume root>/qev_dot_file_backup/<date>/<time>/<path below the volume root>,
// records each outcome in its row and shows the summary, which names the backup directories and
// counts every marked row that was not cleaned. date is "%Y-%m-%d", time "%H-%M-%S", taken once.
// A volume whose backup directory cannot be prepared is reported once and its entries skipped.
// An entry is skipped when a link or a mount point lies on its way or at or below it, and when
// the disk fails a call on its way: its row stays '2' and it counts as not cleaned.
CleaningPassResult qevRunCleaningPass(const CleaningPassHooks& hooks, const std::string& date,
                                      const std::string& time, Disk& disk = qevRealDisk());
