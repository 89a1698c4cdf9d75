/*
 * Runs the restore command. It checks the directory with qevLocateBackupDirectory and tells the
 * operator why a refused one is refused. It asks for confirmation except on a dry run, restores
 * the tree, and records a summary event after a real run. The text helpers build the summary, one
 * line per entry, and a capped list of the entries left in the backup tree, all from the counts
 * and outcomes of a RestoreResult.
 */
#include "maintenance/restore/restore_command.h"

#include "common/messages/event_report.h"
#include "common/messages/prompter.h"

namespace {

std::string notABackupDirectoryMessage(const std::string& directory) {
  return "“" + directory +
         "”不是清理文件时建立的备份目录！\r\n\r\n\r\n"
         "请选择“卷根目录/qev_dot_file_backup/日期/时间”形式的目录，例如“/qev_dot_file_backup/2012-05-01/10-20-30”。";
}

std::string missingMessage(const std::string& directory) {
  return "备份目录“" + directory + "”不存在或无法访问，请重试！";
}

std::string question(const std::string& directory) {
  return "确定将备份目录“" + directory +
         "”中的目录文件恢复到原来的位置吗？\r\n\r\n\r\n原来的位置已被占用的目录文件，将留在备份目录中。";
}

}  // namespace

int qevRunRestoreCommand(Prompter& prompter, const std::string& directory, bool dryRun, const RestoreHooks& hooks,
                         RestoreResult& result, Disk& disk) {
  // Cleared first, so a refusal or a declined question leaves zero counts.
  result = {};
  BackupLocation location;
  switch (qevLocateBackupDirectory(directory, location, disk)) {
    case BackupLocationCheck::Usable: break;
    case BackupLocationCheck::Missing:
      prompter.inform(missingMessage(directory), MessageIcon::Question);
      return 0;
    case BackupLocationCheck::NotABackupDirectory:
      prompter.inform(notABackupDirectoryMessage(directory), MessageIcon::Question);
      return 0;
  }
  // The question shows the normalized directory, not the path as typed.
  if (!dryRun && !prompter.askYesNo(question(location.directory))) return 2;
  result = qevRestoreBackupTree(location, dryRun, hooks, disk);
  // Any code other than 1 is told to the operator as a data store failure.
  if (result.code != 1) {
    prompter.inform(kRestoreStoreFailedMessage, MessageIcon::Stop);
    return 0;
  }
  if (!dryRun) {
    // The event always carries the real run's wording, since a dry run never gets here.
    const std::string summary = qevRestoreSummaryText(result, false);
    qevReportEvent(summary.c_str(), location.directory.c_str(), nullptr);
  }
  return 1;
}

std::string qevRestoreSummaryText(const RestoreResult& result, bool dryRun) {
  // Both kinds of entries that stayed are counted: placeTaken 2 and notMoved 3 give 5, with 2
  // named in the parentheses.
  const unsigned left = result.placeTaken + result.notMoved;
  if (dryRun) {
    return "试运行，未做任何改动：可以恢复 " + std::to_string(result.restored) + " 个；不能恢复 " + std::to_string(left) +
           " 个（原来的位置已被占用 " + std::to_string(result.placeTaken) + " 个）。";
  }
  std::string text = "恢复文件完成。成功恢复 " + std::to_string(result.restored) + " 个；未恢复 " + std::to_string(left) +
                     " 个（原来的位置已被占用 " + std::to_string(result.placeTaken) + " 个）。";
  // The note about the backup directory appears only when something stayed.
  if (left > 0) text += "\r\n\r\n\r\n未恢复的目录文件仍在备份目录中。";
  return text;
}

std::string qevRestoreItemText(const RestoreItem& item) {
  switch (item.outcome) {
    case RestoreOutcome::Restored: return "已恢复：" + item.place;
    case RestoreOutcome::WouldRestore: return "将恢复：" + item.backupPath + " → " + item.place;
    case RestoreOutcome::PlaceTaken: return "原来的位置已被占用，留在备份目录中：" + item.backupPath;
    case RestoreOutcome::NotMoved: return "无法恢复，留在备份目录中：" + item.backupPath;
  }
  // Reached only for an outcome outside the four cases.
  return {};
}

std::string qevRestoreLeftText(const std::vector<RestoreItem>& items, std::size_t limit) {
  std::string text;
  std::size_t listed = 0;
  std::size_t left = 0;
  for (const RestoreItem& item : items) {
    if (item.outcome != RestoreOutcome::PlaceTaken && item.outcome != RestoreOutcome::NotMoved) continue;
    ++left;
    // Past the limit, entries are still counted for the tail. With limit 2 and 5 left, that is 2
    // lines plus "……另有 3 个". With limit 0, the text is only the tail, starting with "\r\n".
    if (listed == limit) continue;
    // Lines are joined by "\r\n", with none before the first.
    text += (text.empty() ? "" : "\r\n") + qevRestoreItemText(item);
    ++listed;
  }
  if (left > listed) text += "\r\n……另有 " + std::to_string(left - listed) + " 个";
  return text;
}
