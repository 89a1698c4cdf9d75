// Shared settings and list files between processes: a lock held elsewhere is a sharing
// violation after the given attempts, a released lock is taken, a replacement is atomic, and
// read-modify-writes of several processes lose no update although each replaces the file.
#include "common/platform/locked_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/files.h"
#include "support/lock_holder.h"
#include "support/program_dir.h"

namespace {

namespace fs = std::filesystem;
using sorrel::platform::FileError;
using sorrel::platform::LockedFile;
using sorrel::platform::LockRetry;

constexpr LockRetry kThreeQuickAttempts{3, 10};
// Long enough for any lock in these tests to be let go; only a fault uses it up.
constexpr LockRetry kPatient{2000, 5};

// Whether another process gets the lock at once (flock(1), a program of its own).
bool otherProcessCanLock(const std::string& path, bool exclusive) {
  return runShell(std::string("flock --nonblock ") + (exclusive ? "" : "--shared ") + "'" + path + "' true") == 0;
}

std::string contentOf(const LockedFile& file) {
  std::string bytes;
  EXPECT_TRUE(file.readAll(1 << 20, bytes));
  return bytes;
}

const char* errorName(FileError error) {
  switch (error) {
    case FileError::None: return "None";
    case FileError::NotFound: return "NotFound";
    case FileError::BadPath: return "BadPath";
    case FileError::TooManyOpen: return "TooManyOpen";
    case FileError::AccessDenied: return "AccessDenied";
    case FileError::SharingViolation: return "SharingViolation";
    case FileError::Other: return "Other";
  }
  return "?";
}

enum class Access { Read, Update, Append };

LockedFile openWith(Access access, const std::string& path, const LockRetry& retry) {
  switch (access) {
    case Access::Read: return LockedFile::openForReading(path, retry);
    case Access::Update: return LockedFile::openForUpdate(path, retry);
    case Access::Append: return LockedFile::openForAppend(path, retry);
  }
  return {};
}

TEST(LockedFile, ALockHeldByAnotherProcessIsASharingViolationUntilItIsReleased) {
  TemporaryDir tree;
  const std::string path = tree.path() + "/settings.ini";
  writeFile(path, "[a]\r\nb=1\r\n");
  struct Case {
    bool otherExclusive;
    Access access;
    bool opensWhileHeld;
  };
  const Case cases[] = {
      {true, Access::Read, false},   {true, Access::Update, false},  {true, Access::Append, false},
      {false, Access::Read, true},   {false, Access::Update, false}, {false, Access::Append, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "other exclusive " << c.otherExclusive << ", access "
                                    << static_cast<int>(c.access));
    LockHolder other(path, c.otherExclusive, 60'000);
    {
      const LockedFile file = openWith(c.access, path, kThreeQuickAttempts);
      EXPECT_EQ(file.isOpen(), c.opensWhileHeld);
      if (c.opensWhileHeld) {
        EXPECT_EQ(file.sharingViolations(), 0);
        EXPECT_EQ(file.error(), FileError::None);
      } else {
        EXPECT_STREQ(errorName(file.error()), "SharingViolation");
        EXPECT_EQ(file.sharingViolations(), kThreeQuickAttempts.attempts);
      }
    }
    other.release();
    const LockedFile file = openWith(c.access, path, kThreeQuickAttempts);
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.sharingViolations(), 0);
  }
  EXPECT_EQ(readFile(path), "[a]\r\nb=1\r\n");
}

TEST(LockedFile, ReadersShareTheLockAndWritersHoldItAlone) {
  TemporaryDir tree;
  const std::string path = tree.path() + "/list.txt";
  writeFile(path, "one\r\n");
  {
    const LockedFile reader = LockedFile::openForReading(path, kThreeQuickAttempts);
    ASSERT_TRUE(reader.isOpen());
    EXPECT_EQ(contentOf(reader), "one\r\n");
    EXPECT_TRUE(otherProcessCanLock(path, false));
    EXPECT_FALSE(otherProcessCanLock(path, true));
  }
  for (Access access : {Access::Update, Access::Append}) {
    {
      const LockedFile writer = openWith(access, path, kThreeQuickAttempts);
      ASSERT_TRUE(writer.isOpen());
      EXPECT_FALSE(otherProcessCanLock(path, false));
      EXPECT_FALSE(otherProcessCanLock(path, true));
    }
    EXPECT_TRUE(otherProcessCanLock(path, true));  // the lock went with the object
  }
}

TEST(LockedFile, OpensAnswerWhyTheyFailed) {
  TemporaryDir tree;
  writeFile(tree.path() + "/file", "x");
  fs::create_directory(tree.path() + "/dir");
  struct Case {
    const char* below;
    Access access;
    FileError error;
  };
  const Case cases[] = {
      {"/missing", Access::Read, FileError::NotFound},
      {"/missing/file", Access::Update, FileError::NotFound},
      {"/file/below", Access::Read, FileError::BadPath},
      {"/file/below", Access::Append, FileError::BadPath},
      {"/dir", Access::Read, FileError::AccessDenied},
      {"/dir", Access::Update, FileError::AccessDenied},
  };
  for (const Case& c : cases) {
    const LockedFile file = openWith(c.access, tree.path() + c.below, kThreeQuickAttempts);
    EXPECT_FALSE(file.isOpen()) << c.below;
    EXPECT_STREQ(errorName(file.error()), errorName(c.error)) << c.below;
  }
  EXPECT_FALSE(fs::exists(tree.path() + "/missing"));
}

TEST(LockedFile, UpdateAndAppendCreateAMissingFile) {
  TemporaryDir tree;
  {
    const LockedFile update = LockedFile::openForUpdate(tree.path() + "/new.ini", kThreeQuickAttempts);
    ASSERT_TRUE(update.isOpen());
    EXPECT_EQ(contentOf(update), "");
    const LockedFile log = LockedFile::openForAppend(tree.path() + "/new.log", kThreeQuickAttempts);
    ASSERT_TRUE(log.isOpen());
    EXPECT_TRUE(log.append("first\n"));
    EXPECT_TRUE(log.append("second\n"));
  }
  EXPECT_TRUE(fs::is_regular_file(tree.path() + "/new.ini"));
  EXPECT_EQ(readFile(tree.path() + "/new.log"), "first\nsecond\n");
  const LockedFile log = LockedFile::openForAppend(tree.path() + "/new.log", kThreeQuickAttempts);
  EXPECT_TRUE(log.append("third\n"));  // at the end, whatever was read or written before
  EXPECT_EQ(readFile(tree.path() + "/new.log"), "first\nsecond\nthird\n");
}

TEST(LockedFile, ReadAllRefusesAFileLargerThanItsLimit) {
  TemporaryDir tree;
  const std::string path = tree.path() + "/file";
  writeFile(path, "12345");
  const LockedFile file = LockedFile::openForReading(path, kThreeQuickAttempts);
  std::string bytes = "stale";
  EXPECT_FALSE(file.readAll(4, bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(file.readAll(5, bytes));
  EXPECT_EQ(bytes, "12345");
}

TEST(LockedFile, ALinkLeadsToTheFileWhereTheOperatorKeepsIt) {
  TemporaryDir tree;
  fs::create_directory(tree.path() + "/kept");
  writeFile(tree.path() + "/kept/settings.ini", "kept");
  fs::create_symlink("kept/settings.ini", tree.path() + "/settings.ini");
  const LockedFile file = LockedFile::openForReading(tree.path() + "/settings.ini", kThreeQuickAttempts);
  ASSERT_TRUE(file.isOpen());
  EXPECT_EQ(contentOf(file), "kept");
  EXPECT_FALSE(otherProcessCanLock(tree.path() + "/kept/settings.ini", true));
}

TEST(LockedFile, ReplaceIsWholeForEveryReaderAndKeepsTheMode) {
  TemporaryDir tree;
  const std::string path = tree.path() + "/settings.ini";
  const std::string versions[] = {std::string(200'000, 'a'), std::string(100'000, 'b'), std::string(300'000, 'c')};
  writeFile(path, versions[0]);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A reader that never locks sees one whole version or another, never a mixture or a part.
  std::atomic<bool> done{false};
  std::atomic<int> partial{0};
  std::thread reader([&] {
    while (!done) {
      const std::string seen = readFile(path);
      if (seen != versions[0] && seen != versions[1] && seen != versions[2]) ++partial;
    }
  });
  for (int round = 1; round <= 30; ++round) {
    const LockedFile file = LockedFile::openForUpdate(path, kPatient);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(contentOf(file), versions[(round - 1) % 3]);
    EXPECT_TRUE(file.replace(versions[round % 3]));
  }
  done = true;
  reader.join();
  EXPECT_EQ(partial.load(), 0);
  EXPECT_EQ(readFile(path), versions[0]);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  for (const auto& entry : fs::directory_iterator(tree.path())) {
    EXPECT_EQ(entry.path().filename(), "settings.ini");  // no temporary file left behind
  }
}

TEST(LockedFile, AReadOnlyFileCanBeReplaced) {
  TemporaryDir tree;
  const std::string path = tree.path() + "/list.txt";
  writeFile(path, "old");
  fs::permissions(path, fs::perms::owner_read);
  {
    const LockedFile file = LockedFile::openForUpdate(path, kThreeQuickAttempts);
    ASSERT_TRUE(file.isOpen());
    EXPECT_TRUE(file.replace("new"));
  }
  EXPECT_EQ(readFile(path), "new");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read);
}

TEST(LockedFile, AFileReplacedWhileWaitingForItsLockIsOpenedAgain) {
  // Another process holds the lock of the file; meanwhile a new file takes the name and then
  // the old lock is let go. The waiting reader ends up with the new file, and its lock is on
  // the file that has the name.
  TemporaryDir tree;
  const std::string path = tree.path() + "/settings.ini";
  writeFile(path, "old");
  writeFile(tree.path() + "/incoming", "new");
  LockHolder other(path, true, 60'000);
  std::thread replacer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    fs::rename(tree.path() + "/incoming", path);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    other.release();
  });
  const LockedFile file = LockedFile::openForReading(path, kPatient);
  replacer.join();
  ASSERT_TRUE(file.isOpen());
  EXPECT_EQ(contentOf(file), "new");
  EXPECT_FALSE(otherProcessCanLock(path, true));
}

// Runs rounds of read, append one line, replace in a child process of its own; answers the
// child's exit status (the number of rounds that failed).
pid_t startUpdater(const std::string& path, char mark, int rounds) {
  const pid_t child = fork();
  if (child != 0) return child;
  int failed = 0;
  for (int round = 0; round < rounds; ++round) {
    const LockedFile file = LockedFile::openForUpdate(path, kPatient);
    std::string text;
    if (!file.isOpen() || !file.readAll(1 << 20, text) || !file.replace(text + mark + "\n")) ++failed;
  }
  _exit(failed);
}

TEST(LockedFile, ReadModifyWritesOfSeveralProcessesLoseNoUpdate) {
  // Each update replaces the file, so an updater that waited on the old file must not go on
  // with it once it gets its lock: it would write back what it read before the others' updates.
  TemporaryDir tree;
  const std::string path = tree.path() + "/list.txt";
  writeFile(path, "");
  constexpr int kRounds = 25;
  const pid_t updaters[] = {startUpdater(path, 'a', kRounds), startUpdater(path, 'b', kRounds),
                            startUpdater(path, 'c', kRounds)};
  for (pid_t updater : updaters) {
    ASSERT_GT(updater, 0);
    int status = 0;
    ASSERT_EQ(waitpid(updater, &status, 0), updater);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed rounds: " << WEXITSTATUS(status);
  }
  const std::string text = readFile(path);
  for (char mark : {'a', 'b', 'c'}) {
    EXPECT_EQ(std::count(text.begin(), text.end(), mark), kRounds) << mark;
  }
  EXPECT_EQ(text.size(), 3u * kRounds * 2);
}

}  // namespace
