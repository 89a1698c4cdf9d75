/*
 * Prepares the backup directory of one volume for a pass and moves entries into it.
 * qevPrepareBackupDirectory walks down from the volume root through the backup root and the date
 * level with handle-relative opens. It then takes the first time name still free, restricts the
 * mode of the three levels and passes the new directory to the access tool through
 * grantBackupAccess. The filled BackupDirectory keeps the opened time handle, and
 * qevMoveIntoBackup later starts from it to make the entry's parent levels before a move that
 * never replaces anything.
 */
#include "maintenance/cleaning/backup_directory.h"

#include "common/files/exe_dir.h"
#include "common/files/path_text.h"
#include "common/files/paths.h"
#include "common/platform/file_mode.h"
#include "common/platform/path_rules.h"
#include "common/process/companion_check.h"
#include "common/process/process.h"
#include "common/text/text_codec.h"

namespace {

using sorrel::platform::DirectoryHandle;
using SubdirectoryState = DirectoryHandle::SubdirectoryState;

const char* const kAccessToolChecksumMessage =
    "文件“qevxconfig.exe”校验值错误，或无法访问，请重试！\r\n\r\n\r\n"
    "如果多次尝试后，仍然无法启动，请联系我们的客服人员，我们将热诚为您服务。";

// Grants the administrators full access to a new backup tree through the companion tool.
// 0 only when the tool is present but fails its check value.
int grantBackupAccess(const std::string& directory, const MessageFunction& show) {
  std::string programDir;
  // Without a program directory the tool step counts as done (1), just like a missing tool, so the
  // directory is still used.
  if (qevGetExeDir(programDir) != 1) return 1;
  const CompanionCheck tool = qevCheckCompanion(programDir, qevExecutableFileName(kAccessToolName));
  if (tool.state == CompanionState::Missing) return 1;
  if (tool.state == CompanionState::CheckValueWrong) {
    show(kAccessToolChecksumMessage, MessageIcon::Question);
    return 0;
  }
  // Whatever the run answers, 1 follows: only a wrong check value stops the directory from being
  // used.
  qevRunProgram({tool.path, directory, "/T", "/C", "/G", "administrators:F", "/Y"}, 0);
  return 1;
}

}  // namespace

std::string qevBackupRootOf(const std::string& volumeRoot) {
  // Joining an empty name leaves a trailing separator, so callers can add the date by plain
  // concatenation; collapsing removes the doubled separator when volumeRoot already ends in one.
  return qevCollapseSeparators(qevJoinPath(qevJoinPath(volumeRoot, kBackupRootName), ""));
}

std::string qevQuotedDirectories(const std::vector<std::string>& directories) {
  std::string text;
  // The first directory gets only its quotes and each later one is preceded by "、", so {a, b}
  // gives “a”、“b”; an empty list gives an empty string.
  for (const std::string& directory : directories) text += (text.empty() ? "“" : "、“") + directory + "”";
  return text;
}

int qevPrepareBackupDirectory(Disk& disk, const std::string& volumeRoot, const std::string& date,
                              const std::string& time, BackupDirectory& directory,
                              const MessageFunction& show) {
  // Reset first, so a failure leaves no handle or path from an earlier call.
  directory = {};
  directory.path = qevCollapseSeparators(qevJoinPath(qevBackupRootOf(volumeRoot) + date, time));
  const std::string dateDirectory = qevCollapseSeparators(qevBackupRootOf(volumeRoot) + date);
  std::u16string wide;
  // This only tests that the path converts; the wide result is not used afterwards.
  if (qevAnsiToWide(directory.path, wide) != 1) {
    show("转换备份目录 " + directory.path + " 的编码失败，请重试！", MessageIcon::Stop);
    return 0;
  }
  DirectoryHandle level = disk.openDirectory(volumeRoot);
  if (!level.valid()) {
    show("访问备份目录 " + directory.path + " 失败，请重试！", MessageIcon::Stop);
    return 0;
  }
  // One state is shared by every open; only its value after opening a time name is read below.
  SubdirectoryState state = SubdirectoryState::NotCreated;
  // Each level is opened or made relative to the handle of the level above, never through the full
  // path text.
  for (const std::string& name : {std::string(kBackupRootName), date}) {
    level = disk.openOrMakeSubdirectory(level, name, state);
    if (!level.valid()) {
      show("建立备份目录 " + directory.path + " 失败，请重试！", MessageIcon::Stop);
      return 0;
    }
  }
  // Every pass gets a directory of its own, so restoring one pass never restores another: a
  // time another pass took already gets a suffix ("10-20-30-2").
  for (int suffix = 1; suffix <= kMaxPassesPerSecond; ++suffix) {
    const std::string name = suffix == 1 ? time : time + "-" + std::to_string(suffix);
    DirectoryHandle opened = disk.openOrMakeSubdirectory(level, name, state);
    if (!opened.valid()) {
      show("建立备份目录 " + directory.path + " 失败，请重试！", MessageIcon::Stop);
      return 0;
    }
    // An existing name belongs to another pass, so the next suffix is tried: when time and time-2
    // both exist, the third try makes time-3.
    if (state != SubdirectoryState::Created) continue;
    // Rebuilt here so that path names the suffixed directory that was made, not the time passed
    // in.
    directory.path = qevJoinPath(dateDirectory, name);
    // Only the operator running the pass may enter the backup tree: where the site's document
    // root is the volume root, the web server must not serve what was moved away.
    for (const std::string& level : {qevBackupRootOf(volumeRoot), dateDirectory, directory.path}) {
      std::string path = level;
      // A trailing separator is dropped, except on a one-character path such as the root, before
      // mode 0700 is set.
      if (path.size() > 1 && sorrel::platform::isPathSeparator(path.back())) path.pop_back();
      sorrel::platform::setPermissionBits(path, 0700);
    }
    // The handle is stored before the tool runs, so a 0 from grantBackupAccess still leaves
    // directory.handle set.
    directory.handle = std::move(opened);
    return grantBackupAccess(directory.path, show);
  }
  // Reached only when every suffix up to kMaxPassesPerSecond already existed; path still names the
  // unsuffixed time directory.
  show("建立备份目录 " + directory.path + " 失败，请重试！", MessageIcon::Stop);
  return 0;
}

DirectoryHandle::MoveResult qevMoveIntoBackup(Disk& disk, const BackupDirectory& directory,
                                              const std::vector<std::string>& levels, const DirectoryHandle& from,
                                              const std::string& name) {
  // place starts at the time directory. After the first level it points at opened, so each new
  // level replaces the handle that was just used to open it.
  const DirectoryHandle* place = &directory.handle;
  DirectoryHandle opened;
  for (const std::string& level : levels) {
    SubdirectoryState state = SubdirectoryState::NotCreated;
    opened = disk.openOrMakeSubdirectory(*place, level, state);
    if (!opened.valid()) return DirectoryHandle::MoveResult::Failed;
    place = &opened;
  }
  // With empty levels the entry lands directly in the time directory, under its own name.
  return disk.moveNoReplace(from, name, *place, name);
}
