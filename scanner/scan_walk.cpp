#include "scanner/scan_walk.h"

#include "common/files/backup_root.h"
#include "common/platform/entry_status.h"
#include "common/platform/path_rules.h"
#include "common/platform/system.h"
#include "common/platform/volume.h"
#include "common/platform/walk.h"
#include "common/text/text_codec.h"
#include "scanner/classify_entry.h"
#include "scanner/console_texts.h"
#include "scanner/failure_report.h"

namespace {

// The byte path of a path the walk takes: within the length bounds, convertible and absolute.
bool walkPath(const std::u16string& path, std::size_t minimumLength, std::string& ansiPath) {
  return path.size() >= minimumLength && path.size() <= kMaxWalkPath && qevWideToAnsi(path, ansiPath) == 1 &&
         sorrel::platform::isAbsolutePath(ansiPath);
}

// Length in UTF-16 characters of a path given in bytes; the byte count is an upper bound, so
// the exact count is needed only for long paths.
std::size_t wideLength(const std::string& ansiPath) {
  if (ansiPath.size() <= kMaxWalkPath) return ansiPath.size();
  std::u16string wide;
  qevAnsiToWide(ansiPath, wide);
  return wide.empty() ? ansiPath.size() : wide.size();
}

// The backup tree of cleaning passes: the folder of that name directly below the root of the
// volume that holds it. The mount table is read the first time such a name is met.
class BackupTreeCheck {
 public:
  bool isBackupTree(const sorrel::platform::WalkEntry& listed) {
    if (!listed.isDirectory || listed.name != kBackupRootName) return false;
    const std::string& path = *listed.path;
    std::string parent = path.substr(0, path.size() - listed.name.size());
    if (parent.size() > 1 && sorrel::platform::isPathSeparator(parent.back())) parent.pop_back();
    if (!mountsRead_) {
      mounts_ = sorrel::platform::readMountTable();
      mountsRead_ = true;
    }
    sorrel::platform::MountPoint volume;
    return sorrel::platform::findVolume(mounts_, path, volume) && sorrel::platform::samePathText(volume.path, parent);
  }

 private:
  bool mountsRead_ = false;
  std::vector<sorrel::platform::MountPoint> mounts_;
};

}  // namespace

int ScanDirectory(ScanSession& session, const std::u16string& path) {
  std::string root;
  if (!walkPath(path, 1, root)) return 0;
  // Recorded paths then name the entries themselves, the way the cleaning pass reaches them
  // without following links. Resolved once per walk; nothing below is followed.
  std::string resolved;
  if (sorrel::platform::resolvedPath(root, resolved)) root = resolved;
  // One description for the whole walk: its texts keep their room from entry to entry.
  EntryDescription entry;
  BackupTreeCheck backupTree;
  const auto visit = [&](const sorrel::platform::WalkEntry& listed) {
    // What cleaning moved away is not part of the site: listing it again would offer to clean the
    // backups. Said once, so a volume root scan is not read as a clean one without a word.
    if (backupTree.isBackupTree(listed)) {
      session.console.print(std::string(scanner_text::kBackupTreeSkipped) + *listed.path +
                            scanner_text::kBackupTreeSkippedEnd);
      return false;
    }
    const int kind = listed.isDirectory ? EntryDescription::kDirectory : EntryDescription::kFile;
    // Hidden and system attributes do not exist here, so clearing them comes to nothing; a look
    // at every entry for it would only slow the walk.
    CountEntry(session, kind, listed.name);
    // Only a name that may be special is converted, and only a special entry's path and size are
    // taken: almost every entry costs its listing and nothing more.
    if (session.names.mayBeSpecial(listed.name)) {
      entry.kind = kind;
      entry.ansiName.assign(listed.name);
      if (qevAnsiToWide(entry.ansiName, entry.name) != 1) entry.name.clear();
      const NameRule rule = session.names.ruleOf(entry.name);
      if (rule != NameRule::None) {
        entry.ansiPath = *listed.path;
        entry.size = sorrel::platform::entrySize(listed);
        RecordSpecial(session, entry, rule);
      }
    }
    // A directory whose path is longer than the walk accepts is classified but not entered.
    return listed.isDirectory && wideLength(*listed.path) <= kMaxWalkPath;
  };
  const auto skipped = [&](const std::string& directory) {
    ReportNotWalked(session, directory, scanner_text::kDirectoryUnreadable);
  };
  // Only the portable rules look at a directory's names together; the others pay nothing for it.
  sorrel::platform::WalkListed listed;
  if (session.names.checksCaseCollisions()) {
    listed = [&](const std::string& directory, const std::vector<sorrel::platform::WalkEntry>& entries) {
      ClassifyListing(session, directory, entries);
    };
  }
  return sorrel::platform::walkTree(root, visit, skipped, listed) ? 1 : 0;
}

const char* WhyNotWalked(const std::u16string& path) {
  std::string root;
  if (!walkPath(path, 1, root)) return scanner_text::kRootRelative;
  using sorrel::platform::EntryKind;
  switch (sorrel::platform::status(root, sorrel::platform::LinkPolicy::FollowAll).kind) {
    case EntryKind::NotFound:
    case EntryKind::ParentNotFound: return scanner_text::kRootMissing;
    case EntryKind::File: return scanner_text::kRootNotDirectory;
    case EntryKind::Error: return scanner_text::kRootInaccessible;
    case EntryKind::Directory: break;
  }
  return scanner_text::kDirectoryUnreadable;
}

void ReportNotWalked(ScanSession& session, const std::string& path, const char* reason) {
  const std::string line = std::string(scanner_text::kNotWalked) + path + "（" + reason + "）";
  session.console.print(line);
  WriteScannerRunLog(WithoutLeadingLineBreak(line.c_str()));
  session.totals.countNotWalked();
}

int ClearHiddenSystem(const std::u16string& path) {
  std::string ansiPath;
  if (!walkPath(path, 2, ansiPath)) return 0;
  return sorrel::platform::status(ansiPath, sorrel::platform::LinkPolicy::FollowOnTheWay).exists() ? 1 : 0;
}
