/*
 * Carries out the clean and stop commands of the record list. qevRequestCleaning runs
 * qevMarkForCleaning, which does the row-count check, the path filter, the program directory
 * check, the operator's confirmation and then the marking in one transaction. Only when that
 * succeeds does it raise the cleaning request and show the start notice. qevStopCleaning clears
 * the request setting and the active flag once the operator agrees.
 */
#include "maintenance/cleaning/clean_request.h"

#include <algorithm>

#include "common/files/exe_dir.h"
#include "common/files/settings.h"
#include "common/messages/operator_message.h"
#include "common/messages/prompter.h"
#include "common/platform/volume.h"
#include "common/store/datastore.h"
#include "maintenance/cleaning/backup_directory.h"
#include "maintenance/cleaning/cleaning_state.h"

namespace {

constexpr int kMaxListRows = 0x6400000;
constexpr std::size_t kMaxPathLength = 32767;

// Drops rows whose path is empty or longer than kMaxPathLength bytes, keeping list order.
std::vector<CheckedEntry> entriesWithUsablePaths(const std::vector<CheckedEntry>& checked) {
  std::vector<CheckedEntry> kept;
  for (const CheckedEntry& entry : checked) {
    if (!entry.path.empty() && entry.path.size() <= kMaxPathLength) kept.push_back(entry);
  }
  return kept;
}

std::vector<std::string> pathsOf(const std::vector<CheckedEntry>& entries) {
  std::vector<std::string> paths;
  paths.reserve(entries.size());
  for (const CheckedEntry& entry : entries) paths.push_back(entry.path);
  return paths;
}

// The reset and the marks go in one transaction: a busy or failing store leaves every row as it
// was, never old marks beside new ones nor a reset without its marks.
bool markForCleaning(const std::vector<CheckedEntry>& entries) {
  std::vector<std::string> statements;
  statements.reserve(entries.size() + 1);
  // The first statement clears every row, so rows marked by an earlier request and not chosen now
  // are no longer cleaned.
  statements.push_back("update fileinfo set CompactDatabase = '0'");
  for (const CheckedEntry& entry : entries) {
    // The record id goes through qevSqlQuote before it is placed between the quotes, and filesize2
    // is zeroed together with the mark.
    statements.push_back("update fileinfo set CompactDatabase = '2', filesize2 = '0' where filenameid = '" +
                         qevSqlQuote(entry.recordId) + "'");
  }
  return qevExecuteSqlList(statements) == 1;
}

}  // namespace

std::string qevCleaningStartedMessage(const std::vector<std::string>& paths) {
  // The mount table is read once for all paths; a path on no known volume adds no root.
  const std::vector<sorrel::platform::MountPoint> mounts = sorrel::platform::readMountTable();
  std::vector<std::string> roots;
  for (const std::string& path : paths) {
    sorrel::platform::MountPoint volume;
    if (!sorrel::platform::findVolume(mounts, path, volume)) continue;
    const std::string root = qevBackupRootOf(volume.path);
    // Several paths on one volume name its backup root once, in the order first seen.
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  return "已经开始清理选择的目录文件\r\n\r\n\r\n正在备份目录文件到" + qevQuotedDirectories(roots) +
         "目录中，请稍候……";
}

bool qevMarkForCleaning(Prompter& prompter, int listRows, const std::vector<CheckedEntry>& checked,
                        const CleaningConfirmation& confirm) {
  // When the list is empty or its count reaches kMaxListRows, the operator is told to scan first
  // and nothing else is checked.
  if (listRows <= 0 || listRows >= kMaxListRows) {
    prompter.inform("请点“扫描特殊带点文件”，先搜索网站里包含特殊字符的目录文件！", MessageIcon::Question);
    return false;
  }
  const std::vector<CheckedEntry> entries = entriesWithUsablePaths(checked);
  if (entries.empty()) {
    prompter.inform("请先选择需要进行清理目录文件！", MessageIcon::Question);
    return false;
  }
  std::string programDir;
  // Only the success of finding the program directory matters here; programDir itself is not used.
  if (qevGetExeDir(programDir) != 1) {
    prompter.inform(kExeDirFailedMessage, MessageIcon::Question);
    return false;
  }
  // The confirmation sees only the kept paths, and declining returns false without a message.
  if (!confirm(pathsOf(entries))) return false;
  if (!markForCleaning(entries)) {
    prompter.inform(kMarkingFailedMessage, MessageIcon::Question);
    return false;
  }
  return true;
}

void qevRequestCleaning(Prompter& prompter, int listRows, const std::vector<CheckedEntry>& checked,
                        const CleaningConfirmation& confirm) {
  // Every false return from qevMarkForCleaning has already told the operator why, so nothing more
  // is shown.
  if (!qevMarkForCleaning(prompter, listRows, checked, confirm)) return;
  // The request is raised only after the marks were stored, so the worker finds the new marks.
  qevRaiseCleaningRequest();
  // It stays while the pass runs; the pass's summary takes its place.
  prompter.notice(qevCleaningStartedMessage(pathsOf(entriesWithUsablePaths(checked))));
}

void qevStopCleaning(Prompter& prompter) {
  // Without an active pass nothing is asked or written.
  if (qevCleaningActive().get() != 1) {
    prompter.inform("当前未启动文件清理！", MessageIcon::Question);
    return;
  }
  if (!prompter.askYesNo("确定停止清理文件吗？")) return;
  std::string programDir;
  if (qevGetExeDir(programDir) != 1) {
    prompter.inform(kExeDirFailedMessage, MessageIcon::Question);
    return;
  }
  // The setting withdraws the raised request, and the flag is reset so qevCleaningActive no longer
  // reports a pass.
  qevWriteSetting(kCleaningRequestKey, "0");
  qevCleaningActive().set(0);
  prompter.inform("停止文件清理成功！", MessageIcon::Information);
}
