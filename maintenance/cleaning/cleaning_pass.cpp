#include "maintenance/cleaning/cleaning_pass.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <vector>

#include "common/files/long_path.h"
#include "common/files/path_text.h"
#include "common/platform/file_mode.h"
#include "common/platform/local_time.h"
#include "common/platform/path_rules.h"
#include "common/platform/volume.h"
#include "common/store/datastore.h"
#include "common/text/stored_name.h"
#include "common/text/text_codec.h"
#include "common/messages/event_report.h"
#include "maintenance/cleaning/outcome_rows.h"
#include "maintenance/journal/move_journal.h"
#include "maintenance/records/sort_keys.h"

namespace {

using sorrel::platform::DirectoryHandle;
using sorrel::platform::EntryKind;

constexpr std::size_t kMaxStoredPath = 0x6400000;
constexpr std::size_t kMaxDecodedPathUnits = 102400 / 2;

enum class EntryOutcome { Moved, Missing, Skipped, EndPass };

// What became of an entry; the reason is kept when it was not moved.
struct Decision {
  EntryOutcome outcome;
  NotCleanedReason reason = NotCleanedReason::MoveFailed;
};

Decision skipped(NotCleanedReason reason) { return {EntryOutcome::Skipped, reason}; }

bool decodeSourcePath(const std::string& storedPath, std::u16string& source) {
  if (storedPath.empty() || storedPath.size() >= kMaxStoredPath) return false;
  if (!qevDecodeStoredName(storedPath, source)) return false;
  std::string path;
  return source.size() < kMaxDecodedPathUnits && source.size() >= 2 && qevWideToAnsi(source, path) == 1 &&
         sorrel::platform::isAbsolutePath(path);
}

// The components of the entry's path below its volume root ("web", "a", "con." for
// /srv/web/a/con. on /srv); false when one is "." or "..", or there is none.
bool componentsBelowVolume(const std::string& source, const std::string& volumeRoot,
                           std::vector<std::string>& components) {
  components = qevPathComponents(std::string_view(source).substr(std::min(volumeRoot.size(), source.size())));
  return !components.empty() && !qevHasDotComponent(components);
}

std::string joinedBelow(const std::string& volumeRoot, const std::vector<std::string>& components, std::size_t count) {
  return qevJoinComponents(volumeRoot, components, count);
}

unsigned markedRows() {
  std::string count;
  if (qevReadFirstValue("select count(*) as marked from fileinfo where CompactDatabase = '2'", "marked", count) != 1 ||
      count.empty() || count.find_first_not_of("0123456789") != std::string::npos || count.size() > 9) {
    return 0;
  }
  return static_cast<unsigned>(std::stoul(count));
}

std::string summaryText(const CleaningPassResult& result) {
  std::string text = "清理文件完成。成功清理 " + std::to_string(result.moved) + " 个；未清理 " +
                     std::to_string(std::max(result.marked, result.taken) - result.moved) + " 个。";
  if (!result.backupDirectories.empty()) {
    text += "\r\n\r\n\r\n当前已清理的文件，已经备份到" + qevQuotedDirectories(result.backupDirectories) + " 目录中";
  }
  return text;
}

class CleaningPass {
 public:
  CleaningPass(const CleaningPassHooks& hooks, std::string date, std::string time, Disk& disk)
      : hooks_(hooks), date_(std::move(date)), time_(std::move(time)), disk_(disk), mounts_(disk.mountTable()) {}

  CleaningPassResult run() {
    std::vector<std::string> storedPaths;
    result_.marked = markedRows();
    const int read = qevReadColumnValues("fileinfo", "CompactDatabase", "2", "filepath", kRecordListRows, storedPaths);
    if (read == 0) {
      hooks_.show("未读取到需要清理的目录文件记录，请先“扫描文件”！", MessageIcon::Stop);
      return result_;
    }
    if (read != 1 || storedPaths.empty()) {
      hooks_.show("获取到的需要清理的目录文件记录数为0，请先扫描文件！", MessageIcon::Stop);
      return result_;
    }
    result_.taken = static_cast<unsigned>(storedPaths.size());
    hooks_.setProgressRange(static_cast<int>(storedPaths.size()));
    for (std::size_t i = 0; i < storedPaths.size(); ++i) {
      hooks_.setProgressPosition(static_cast<int>(i + 1));
      if (!hooks_.isActive()) break;
      shownPath_.clear();
      const Decision decision = cleanEntry(storedPaths[i]);
      if (decision.outcome == EntryOutcome::EndPass) return result_;
      if (decision.outcome == EntryOutcome::Moved) ++result_.moved;
      if (decision.outcome != EntryOutcome::Moved) report(storedPaths[i], decision);
    }
    outcomes_.flush();  // the reload and the summary show every recorded outcome
    result_.rowsNotUpdated = outcomes_.notWritten();
    hooks_.reloadRecords();
    const std::string summary = summaryText(result_);
    // The same summary for whoever reads the system log instead of the window.
    qevReportEvent(summary.c_str(), nullptr, nullptr);
    hooks_.show(summary, MessageIcon::Information);
    result_.summarized = true;
    return result_;
  }

 private:
  // The backup directory of a volume, prepared once per pass: a volume whose preparation failed
  // was reported once and has none for the rest of the pass.
  const BackupDirectory* backupFor(const std::string& volumeRoot) {
    auto found = backups_.find(volumeRoot);
    if (found == backups_.end()) {
      BackupDirectory directory;
      const bool ready = qevPrepareBackupDirectory(disk_, volumeRoot, date_, time_, directory, hooks_.show) == 1 &&
                         !directory.path.empty() && directory.path.size() <= 259;
      if (ready) result_.backupDirectories.push_back(directory.path);
      found = backups_.emplace(volumeRoot, ready ? std::move(directory) : BackupDirectory{}).first;
    }
    return found->second.handle.valid() ? &found->second : nullptr;
  }

  // Takes every permission bit for group and others from a moved entry (a link has none), so
  // the web server cannot read it even where the backup tree lies in its document root; answers
  // the bits it had, in octal, for the journal.
  static std::string quarantine(const std::string& target) {
    unsigned bits = 0;
    if (!sorrel::platform::permissionBits(target, bits)) return "";
    sorrel::platform::setPermissionBits(target, bits & ~077u);
    return qevOctalMode(bits);
  }

  void report(const std::string& storedPath, const Decision& decision) {
    if (decision.outcome == EntryOutcome::Missing && decision.reason == NotCleanedReason::MovedAlong) {
      ++result_.movedAlong;
    }
    if (hooks_.onNotCleaned) hooks_.onNotCleaned({shownPath_.empty() ? storedPath : shownPath_, decision.reason});
  }

  // Gone: moved by this pass already (under another row, or along with its directory), or gone
  // before it.
  Decision missing(const std::string& storedPath, const std::string& sourceBytes) {
    outcomes_.record(storedPath, kMissingText);
    for (const std::string& moved : movedEntries_) {
      if (sorrel::platform::pathIsAtOrBelow(sourceBytes, moved)) return {EntryOutcome::Missing, NotCleanedReason::MovedAlong};
    }
    return {EntryOutcome::Missing, NotCleanedReason::Gone};
  }

  Decision cleanEntry(const std::string& storedPath) {
    std::u16string source;
    if (!decodeSourcePath(storedPath, source)) return skipped(NotCleanedReason::UnreadableRecord);
    std::string sourceBytes;
    if (qevWideToAnsi(source, sourceBytes) != 1) {
      hooks_.show("转换备份目录  的编码失败，请重试！", MessageIcon::Stop);
      return {EntryOutcome::EndPass};
    }
    shownPath_ = sourceBytes;
    sorrel::platform::MountPoint volume;
    std::vector<std::string> components;
    // An entry that is itself a volume root has no path below a volume to move it to.
    if (!sorrel::platform::findVolume(mounts_, sourceBytes, volume) ||
        !componentsBelowVolume(sourceBytes, volume.path, components)) {
      return skipped(NotCleanedReason::NoVolume);
    }
    const BackupDirectory* backup = backupFor(volume.path);
    if (backup == nullptr) return skipped(NotCleanedReason::NoBackupDirectory);

    if (source.size() > kMaxLongPath) return skipped(NotCleanedReason::PathTooLong);
    const EntryKind kind = disk_.status(sourceBytes).kind;
    if (kind == EntryKind::NotFound || kind == EntryKind::ParentNotFound) return missing(storedPath, sourceBytes);
    if (kind != EntryKind::File && kind != EntryKind::Directory) return skipped(NotCleanedReason::NotLookedAt);
    return moveEntry(storedPath, components, volume.path, *backup);
  }

  Decision moveEntry(const std::string& storedPath, std::vector<std::string> components,
                     const std::string& volumeRoot, const BackupDirectory& backup) {
    // Already backed up (the name compared as the system compares names).
    if (sorrel::platform::samePathText(components.front(), kBackupRootName)) {
      return skipped(NotCleanedReason::InBackupTree);
    }
    const std::string entry = joinedBelow(volumeRoot, components, components.size());
    // The entry is moved from its own directory, reached without following a link and on the
    // volume of the backup directory.
    const std::string name = components.back();
    components.pop_back();
    const DirectoryHandle from = disk_.openDirectory(joinedBelow(volumeRoot, components, components.size()));
    if (!from.valid()) return skipped(NotCleanedReason::DirectoryNotOpened);
    if (from.device() != backup.handle.device()) return skipped(NotCleanedReason::OtherVolume);
    const sorrel::platform::EntryStatus status = disk_.look(from, name);
    if (status.kind != EntryKind::File && status.kind != EntryKind::Directory) {
      return skipped(NotCleanedReason::NotLookedAt);
    }
    // Mounts below a directory may have come since the pass began: it is checked against the
    // table as it is now.
    const bool directory = status.kind == EntryKind::Directory;
    if (status.device != from.device() ||
        sorrel::platform::hasMountPointAtOrBelow(directory ? disk_.mountTable() : mounts_, entry)) {
      return skipped(NotCleanedReason::MountBelow);
    }
    switch (qevMoveIntoBackup(disk_, backup, components, from, name)) {
      case DirectoryHandle::MoveResult::Moved: break;
      case DirectoryHandle::MoveResult::TargetExists: return skipped(NotCleanedReason::TargetExists);
      case DirectoryHandle::MoveResult::Failed: return skipped(NotCleanedReason::MoveFailed);
    }
    outcomes_.record(storedPath, kMovedText);
    movedEntries_.push_back(entry);
    const std::string target = qevJoinPath(qevJoinComponents(backup.path, components, components.size()), name);
    qevAppendJournal({"", "", "clean", backup.path, entry, target, "moved", quarantine(target)});
    return {EntryOutcome::Moved};
  }

  const CleaningPassHooks& hooks_;
  const std::string date_;
  const std::string time_;
  Disk& disk_;
  const std::vector<sorrel::platform::MountPoint> mounts_;
  std::map<std::string, BackupDirectory> backups_;
  OutcomeRows outcomes_;
  CleaningPassResult result_;
  std::string shownPath_;  // the decoded path of the entry at hand
  std::vector<std::string> movedEntries_;  // entries this pass moved, as they were named
};

}  // namespace

CleaningPassTime qevCleaningPassTimeNow() {
  const std::tm local = sorrel::platform::localTimeNow();
  char date[32] = {};
  char time[32] = {};
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  std::strftime(time, sizeof time, "%H-%M-%S", &local);
  return {date, time};
}

std::string qevRowsNotUpdatedText(unsigned rows) {
  return "有 " + std::to_string(rows) + " 个文件已经处理，但数据库没有记下处理结果，这些记录的状态还是处理前的";
}

CleaningPassResult qevRunCleaningPass(const CleaningPassHooks& hooks, const std::string& date,
                                      const std::string& time, Disk& disk) {
  return CleaningPass(hooks, date, time, disk).run();
}
