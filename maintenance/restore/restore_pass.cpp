#include "maintenance/restore/restore_pass.h"

#include <map>
#include <vector>

#include "common/files/path_text.h"
#include "common/platform/file_mode.h"
#include "common/platform/path_rules.h"
#include "common/platform/volume.h"
#include "maintenance/cleaning/backup_directory.h"
#include "maintenance/journal/move_journal.h"
#include "maintenance/restore/cleaned_rows.h"

namespace {

using sorrel::platform::DirectoryHandle;
using sorrel::platform::EntryKind;

// Entries whose rows are reset in one transaction before they move: one commit (and its wait
// for the disk) serves many moves.
constexpr std::size_t kRowBatch = 1000;

// A path below a directory of the pass, relative to it: "" is the directory itself, else each
// name follows a separator ("/a/b").
std::string relativeBelow(const std::string& level, const std::string& name) {
  return level + sorrel::platform::pathSeparator() + name;
}

// The directory followed by the relative path below it.
std::string below(const std::string& root, const std::string& relative) {
  if (relative.empty()) return root;
  return qevJoinPath(root, std::string_view(relative).substr(1));
}

// An entry whose place is free, waiting for its move.
struct FreeEntry {
  std::string level;  // relative path of its directory
  std::string name;
};

class RestorePass {
 public:
  RestorePass(const BackupLocation& location, bool dryRun, const RestoreHooks& hooks, Disk& disk)
      : location_(location), dryRun_(dryRun), hooks_(hooks), disk_(disk), mounts_(disk.mountTable()),
        backupRoot_(qevJoinPath(location.volumeRoot, kBackupRootName)), reached_(hooks.only.size(), false) {}

  RestoreResult run() {
    if (!dryRun_ && !rows_.load()) return result_;
    result_.code = 1;
    std::vector<std::string> pending{""};
    std::vector<std::string> entered;
    while (!pending.empty()) {
      const std::string level = pending.back();
      pending.pop_back();
      entered.push_back(level);
      decideLevel(level, pending);
      if (free_.size() >= kRowBatch) moveFreeEntries();
    }
    moveFreeEntries();
    if (!dryRun_) removeEmptyDirectories(entered);
    for (std::size_t i = 0; i < reached_.size(); ++i) {
      if (!reached_[i]) result_.notInBackup.push_back(hooks_.only[i]);
    }
    return result_;
  }

 private:
  // Where an entry stands to the chosen places: chosen (at or below one), on the way to one (a
  // directory above it), or outside them all. Without chosen places every entry is chosen.
  enum class Choice { Chosen, OnTheWay, Outside };

  Choice choiceOf(const std::string& relative) {
    if (hooks_.only.empty()) return Choice::Chosen;
    const std::string place = placeOf(relative);
    Choice choice = Choice::Outside;
    for (std::size_t i = 0; i < hooks_.only.size(); ++i) {
      if (sorrel::platform::pathIsAtOrBelow(place, hooks_.only[i])) {
        reached_[i] = true;
        choice = Choice::Chosen;
      } else if (choice == Choice::Outside && sorrel::platform::pathIsAtOrBelow(hooks_.only[i], place)) {
        choice = Choice::OnTheWay;
      }
    }
    return choice;
  }

  // A directory on the way to chosen places that cannot be entered: they stay where they are.
  void reachedBelow(const std::string& relative) {
    const std::string place = placeOf(relative);
    for (std::size_t i = 0; i < hooks_.only.size(); ++i) {
      if (sorrel::platform::pathIsAtOrBelow(hooks_.only[i], place)) reached_[i] = true;
    }
  }

  // Decides the entries of one directory of the backup tree whose place is a directory too:
  // free places wait for their move, existing directories are entered, the rest stays.
  void decideLevel(const std::string& level, std::vector<std::string>& pending) {
    const DirectoryHandle backup = disk_.openDirectory(below(location_.directory, level));
    const DirectoryHandle place = openPlace(level);
    std::vector<DirectoryHandle::Entry> entries;
    // The level changed since it was entered (moved, replaced by a link, another mount), or it
    // cannot be read: what is in it stays.
    if (!place.valid() || !isOnVolume(backup) || !disk_.list(backup, entries)) {
      report(RestoreOutcome::NotMoved, level);
      return;
    }
    for (const DirectoryHandle::Entry& entry : entries) {
      const std::string relative = relativeBelow(level, entry.name);
      const Choice choice = choiceOf(relative);
      if (choice == Choice::Outside) continue;
      if (choice == Choice::OnTheWay) {
        enterOnTheWay(place, entry, relative, pending);
        continue;
      }
      if (entry.kind == EntryKind::Error || entry.device != location_.device || isInBackupRoot(relative)) {
        report(RestoreOutcome::NotMoved, relative);
        continue;
      }
      const sorrel::platform::EntryStatus target = disk_.look(place, entry.name);
      if (target.kind == EntryKind::Error) {
        // Nothing is known about the place: it is not reported as taken.
        report(RestoreOutcome::NotMoved, relative);
      } else if (target.kind == EntryKind::NotFound && holdsMountPoint(relative)) {
        // Moved whole, it would carry another file system into the website tree.
        report(RestoreOutcome::NotMoved, relative);
      } else if (target.kind == EntryKind::NotFound) {
        free_.push_back({level, entry.name});
      } else if (entry.kind == EntryKind::Directory && target.kind == EntryKind::Directory &&
                 target.device == location_.device) {
        pending.push_back(relative);
      } else {
        report(RestoreOutcome::PlaceTaken, relative);
      }
    }
  }

  // Only single entries below it are chosen: the directory is entered when its place is a
  // directory of the volume; anything else leaves them where they are, reported once.
  void enterOnTheWay(const DirectoryHandle& place, const DirectoryHandle::Entry& entry, const std::string& relative,
                     std::vector<std::string>& pending) {
    const sorrel::platform::EntryStatus target = disk_.look(place, entry.name);
    if (entry.kind == EntryKind::Directory && entry.device == location_.device && !isInBackupRoot(relative) &&
        target.kind == EntryKind::Directory && target.device == location_.device) {
      pending.push_back(relative);
      return;
    }
    reachedBelow(relative);
    report(RestoreOutcome::NotMoved, relative);
  }

  // Moves the waiting entries back. Their rows are reset first, in one transaction: killed
  // before a move, they already say what the next run makes true. A move that fails gives its
  // rows back their old state; when the data store refuses the reset, nothing moves, as the rows
  // could not say so.
  void moveFreeEntries() {
    if (dryRun_) {
      for (const FreeEntry& entry : free_) report(RestoreOutcome::WouldRestore, relativeBelow(entry.level, entry.name));
      free_.clear();
      return;
    }
    std::vector<std::string> places;
    for (const FreeEntry& entry : free_) places.push_back(placeOf(relativeBelow(entry.level, entry.name)));
    std::vector<std::vector<CleanedRows::Row>> reset;
    if (!rows_.resetAt(places, true, reset)) {
      for (const FreeEntry& entry : free_) report(RestoreOutcome::NotMoved, relativeBelow(entry.level, entry.name));
      free_.clear();
      return;
    }
    std::vector<CleanedRows::Row> stayed;
    DirectoryHandle backup;
    DirectoryHandle place;
    for (std::size_t i = 0; i < free_.size(); ++i) {
      const FreeEntry& entry = free_[i];
      // Entries of one level follow each other: its two directories are opened once.
      if (i == 0 || entry.level != free_[i - 1].level) {
        backup = disk_.openDirectory(below(location_.directory, entry.level));
        place = openPlace(entry.level);
      }
      giveBackMode(relativeBelow(entry.level, entry.name));
      const DirectoryHandle::MoveResult moved = isOnVolume(backup) && place.valid()
                                                    ? disk_.moveNoReplace(backup, entry.name, place, entry.name)
                                                    : DirectoryHandle::MoveResult::Failed;
      const std::string relative = relativeBelow(entry.level, entry.name);
      if (moved == DirectoryHandle::MoveResult::Moved) {
        result_.rowsReset += static_cast<unsigned>(reset[i].size());
        qevAppendJournal({"", "", "restore", location_.directory, below(location_.directory, relative), placeOf(relative),
                          "restored", ""});
        report(RestoreOutcome::Restored, relative);
        continue;
      }
      stayed.insert(stayed.end(), reset[i].begin(), reset[i].end());
      report(moved == DirectoryHandle::MoveResult::TargetExists ? RestoreOutcome::PlaceTaken
                                                                 : RestoreOutcome::NotMoved,
             relative);
    }
    rows_.undo(stayed);
    free_.clear();
  }

  // The permission bits the entry had before cleaning took group and others' away, as the
  // journal keeps them; set while it is still in the backup tree, which only its owner reaches.
  void giveBackMode(const std::string& relative) {
    if (!modesRead_) {
      for (const JournalLine& line : qevReadJournal()) {
        if (line.action == "clean" && line.pass == location_.directory) modes_[line.to] = line.mode;
      }
      modesRead_ = true;
    }
    const auto found = modes_.find(below(location_.directory, relative));
    unsigned bits = 0;
    if (found != modes_.end() && qevParseOctalMode(found->second, bits)) {
      sorrel::platform::setPermissionBits(found->first, bits);
    }
  }

  // Children before their parents: the reverse of the order the levels were entered in. A
  // directory whose contents all went back into an existing directory is itself back too: its
  // rows are reset before it goes, as for a move, and given back when it stays.
  void removeEmptyDirectories(const std::vector<std::string>& entered) {
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
      if (it->empty()) continue;
      std::vector<std::vector<CleanedRows::Row>> reset;
      if (!rows_.resetAt({placeOf(*it)}, false, reset)) continue;
      const DirectoryHandle parent = disk_.openDirectory(below(location_.directory, qevParentPath(*it)));
      if (disk_.removeEmptyDirectory(parent, qevLastComponent(*it))) {
        result_.rowsReset += static_cast<unsigned>(reset.front().size());
      } else {
        rows_.undo(reset.front());
      }
    }
    const std::string dateDirectory = qevParentPath(location_.directory);
    if (disk_.removeEmptyDirectory(disk_.openDirectory(dateDirectory), location_.time)) {
      disk_.removeEmptyDirectory(disk_.openDirectory(backupRoot_), location_.date);
    }
  }

  DirectoryHandle openPlace(const std::string& level) const {
    DirectoryHandle place = disk_.openDirectory(placeOf(level));
    return isOnVolume(place) ? std::move(place) : DirectoryHandle();
  }

  bool isOnVolume(const DirectoryHandle& directory) const {
    return directory.valid() && directory.device() == location_.device;
  }

  bool holdsMountPoint(const std::string& relative) const {
    return sorrel::platform::hasMountPointAtOrBelow(mounts_, below(location_.directory, relative));
  }

  // Cleaning never takes entries from the backup root; a restore never puts any there.
  bool isInBackupRoot(const std::string& relative) const {
    const std::string place = placeOf(relative);
    return sorrel::platform::pathIsAtOrBelow(place, backupRoot_);
  }

  std::string placeOf(const std::string& relative) const { return below(location_.volumeRoot, relative); }

  void report(RestoreOutcome outcome, const std::string& relative) {
    switch (outcome) {
      case RestoreOutcome::Restored:
      case RestoreOutcome::WouldRestore: ++result_.restored; break;
      case RestoreOutcome::PlaceTaken: ++result_.placeTaken; break;
      case RestoreOutcome::NotMoved: ++result_.notMoved; break;
    }
    if (hooks_.onItem) hooks_.onItem({outcome, below(location_.directory, relative), placeOf(relative)});
  }

  const BackupLocation& location_;
  const bool dryRun_;
  const RestoreHooks& hooks_;
  Disk& disk_;
  const std::vector<sorrel::platform::MountPoint> mounts_;
  const std::string backupRoot_;
  CleanedRows rows_;
  std::vector<bool> reached_;  // per chosen place: met in the backup tree
  bool modesRead_ = false;
  std::map<std::string, std::string> modes_;  // backup path -> the bits it had before cleaning
  std::vector<FreeEntry> free_;
  RestoreResult result_;
};

}  // namespace

RestoreResult qevRestoreBackupTree(const BackupLocation& location, bool dryRun, const RestoreHooks& hooks,
                                   Disk& disk) {
  return RestorePass(location, dryRun, hooks, disk).run();
}
