// Starting, watching, listing and ending processes: every child is reaped, whether it was
// waited for or not, and every wait can be given up.
#include "common/platform/process.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include "support/eventually.h"
#include "support/files.h"
#include "support/program_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace sorrel::platform;

// The state letter and parent of a process from /proc/<pid>/stat; false when there is none.
bool processState(ProcessId pid, char& state, ProcessId& parent) {
  // The command name in parentheses may hold spaces or ')', so fields are read after the last ')';
  // for "812 (sh) S 800 ..." that gives state 'S' and parent 800, and text with no ')' gives
  // false.
  const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(stat.substr(close + 1));
  return static_cast<bool>(fields >> state >> parent);
}

// True once our child pid has ended and been reaped: no process of that id is ours any more
// (neither running nor a zombie).
bool reaped(ProcessId pid) {
  char state = 0;
  ProcessId parent = 0;
  // An id missing from /proc, or now held by a process with another parent, counts as reaped; a
  // zombie still names this process as parent and does not.
  return !processState(pid, state, parent) || parent != getpid();
}

bool noZombieChildren() {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Only all-digit entries are processes; names such as "self" are skipped.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    char state = 0;
    ProcessId parent = 0;
    if (processState(std::stoll(name), state, parent) && parent == getpid() && state == 'Z') return false;
  }
  return true;
}

bool running(ProcessId pid) {
  char state = 0;
  ProcessId parent = 0;
  // A zombie ('Z') or dead ('X') process counts as not running while its entry still exists.
  return processState(pid, state, parent) && state != 'Z' && state != 'X';
}

// A child that says it has started, then runs until told to stop, then says it has ended.
class ControlledChild {
 public:
  // Only the path is kept; the directory must outlive the child, which writes its marker files
  // there.
  explicit ControlledChild(const TemporaryDir& dir) : dir_(dir.path()) {}
  std::vector<std::string> argv() const {
    // The directory goes in as $0, so the script text needs no quoted path; "ended" is written
    // only when the loop ends after "stop" appears, never when a signal ends the shell.
    return {"/bin/sh", "-c",
            R"(: > "$0/started"; while [ ! -e "$0/stop" ]; do sleep 0.02; done; : > "$0/ended")", dir_};
  }
  bool started() const { return fs::exists(dir_ + "/started"); }
  bool ended() const { return fs::exists(dir_ + "/ended"); }
  void stop() const { writeFile(dir_ + "/stop", ""); }

 private:
  std::string dir_;
};

TEST(SpawnProcess, WithWaitTheChildHasEndedAndIsReapedOnReturn) {
  TemporaryDir dir;
  const std::string done = dir.path() + "/done";
  ProcessId pid = 0;
  // With wait set, the file written as the script's last step must exist on return and the child
  // must already be reaped.
  ASSERT_TRUE(spawnProcess({"/bin/sh", "-c", "sleep 0.1; : > \"$0\"", done}, true, pid));
  EXPECT_GT(pid, 0);
  EXPECT_TRUE(fs::exists(done));
  EXPECT_TRUE(reaped(pid));
}

TEST(SpawnProcess, WithoutWaitTheChildRunsOnAndIsReapedWhenItEnds) {
  TemporaryDir dir;
  const ControlledChild child(dir);
  ProcessId pid = 0;
  ASSERT_TRUE(spawnProcess(child.argv(), false, pid));
  ASSERT_TRUE(eventually([&] { return child.started(); }));
  EXPECT_TRUE(running(pid));
  EXPECT_FALSE(child.ended());
  child.stop();
  ASSERT_TRUE(eventually([&] { return child.ended(); }));
  // Nothing here waits for the child, so its disappearance shows that reaping happens by itself.
  EXPECT_TRUE(eventually([&] { return reaped(pid); })) << "the ended child stays a zombie";
}

TEST(SpawnProcess, WithoutWaitTheChildReadsNoInputAndHasASessionOfItsOwn) {
  TemporaryDir dir;
  const std::string out = dir.path() + "/out";
  ProcessId pid = 0;
  // cat returns only once its input ends, so the script gets past it only if standard input gives
  // nothing; field 6 of stat is the session id, and the file is written under another name and
  // then moved, so it never shows half written.
  ASSERT_TRUE(spawnProcess({"/bin/sh", "-c", R"(cat; cut -d' ' -f6 /proc/$$/stat > "$0.part"; mv "$0.part" "$0")", out},
                           false, pid));
  ASSERT_TRUE(eventually([&] { return fs::exists(out); }));
  // A session id equal to the child's pid means the child leads its own session.
  EXPECT_EQ(std::stol(readFile(out)), pid);  // the session is led by the child itself
  EXPECT_TRUE(eventually([&] { return reaped(pid); }));
}

TEST(SpawnProcess, RefusesWhatCannotBeStarted) {
  TemporaryDir dir;
  writeFile(dir.path() + "/plain", "text");
  // An empty argv, an empty name, a missing file, a file with no execute permission, a directory,
  // a name not found on the path and an argument holding a NUL byte (nine characters).
  const std::vector<std::string> cases[] = {
      {}, {""}, {dir.path() + "/missing"}, {dir.path() + "/plain"}, {dir.path()},
      {"sorrel-no-such-program-anywhere"}, {"/bin/true", std::string("cut\0short", 9)},
  };
  for (const auto& argv : cases) {
    for (bool wait : {false, true}) {
      // The pid starts at 1 so the check shows that a failed start sets it to 0.
      ProcessId pid = 1;
      EXPECT_FALSE(spawnProcess(argv, wait, pid)) << (argv.empty() ? "(none)" : argv[0]) << ", wait " << wait;
      EXPECT_EQ(pid, 0);
    }
    int exitCode = 0;
    EXPECT_FALSE(runCollectingOutput(argv, [](const char*, std::size_t) {}, exitCode));
    EXPECT_EQ(spawnAndWaitUnless(argv, {}), WaitOutcome::notStarted);
    EXPECT_EQ(spawnAndWatch(argv, 1000), EarlyOutcome::notStarted);
  }
}

TEST(RunCollectingOutput, CollectsOutputAndErrorAndTheExitCode) {
  struct Case {
    const char* script;
    std::string output;
    int exitCode;
  };
  const Case cases[] = {
      {"echo out; echo err >&2; exit 3", "out\nerr\n", 3},
      {"cat; echo read-nothing", "read-nothing\n", 0},  // standard input is /dev/null
      {"printf 'no newline'", "no newline", 0},
      {"kill -9 $$", "", -1},                          // ended by a signal
  };
  for (const Case& c : cases) {
    std::string output;
    int exitCode = 99;
    // Standard output and standard error both reach the one callback, in the order the script
    // wrote them.
    ASSERT_TRUE(runCollectingOutput({"/bin/sh", "-c", c.script},
                                    [&](const char* bytes, std::size_t count) { output.append(bytes, count); },
                                    exitCode))
        << c.script;
    EXPECT_EQ(output, c.output) << c.script;
    EXPECT_EQ(exitCode, c.exitCode) << c.script;
  }
}

TEST(RunCollectingOutput, CollectsALargeOutputWhole) {
  std::size_t total = 0;
  int chunks = 0;
  int exitCode = -1;
  // Three million bytes are more than one read returns, so the callback must be called more than
  // once and the counts must add up.
  ASSERT_TRUE(runCollectingOutput({"head", "-c", "3000000", "/dev/zero"},
                                  [&](const char*, std::size_t count) {
                                    total += count;
                                    ++chunks;
                                  },
                                  exitCode));
  EXPECT_EQ(total, 3'000'000u);
  EXPECT_GT(chunks, 1);
  EXPECT_EQ(exitCode, 0);
}

TEST(SpawnAndWaitUnless, WaitsForTheChildToEnd) {
  TemporaryDir dir;
  const std::string done = dir.path() + "/done";
  int asked = 0;
  // The callback is asked while the child runs; false keeps waiting, and asked above zero shows it
  // was consulted during the 0.2 s sleep.
  EXPECT_EQ(spawnAndWaitUnless({"/bin/sh", "-c", "sleep 0.2; : > \"$0\"", done},
                               [&] {
                                 ++asked;
                                 return false;
                               }),
            WaitOutcome::ended);
  EXPECT_TRUE(fs::exists(done));
  EXPECT_GT(asked, 0);
  // An empty callback is accepted and waits to the end.
  EXPECT_EQ(spawnAndWaitUnless({"/bin/true"}, {}), WaitOutcome::ended);
}

TEST(SpawnAndWaitUnless, GivesUpWhenAskedAndTheChildIsStillReapedLater) {
  TemporaryDir dir;
  const ControlledChild child(dir);
  // Given up only once the child is known to run: it cannot have ended by itself.
  EXPECT_EQ(spawnAndWaitUnless(child.argv(), [&] { return child.started(); }), WaitOutcome::gaveUp);
  EXPECT_FALSE(child.ended());
  child.stop();
  EXPECT_TRUE(eventually([&] { return child.ended(); }));
  // Its id was not handed out: look for any zombie child of this process.
  EXPECT_TRUE(eventually(noZombieChildren)) << "the child given up on stays a zombie";
}

TEST(SpawnAndWatch, TellsAnEarlyEndFromAChildThatRuns) {
  // A child that ends within the watch span is endedWell on exit 0 and endedBadly on a nonzero
  // exit or a signal.
  EXPECT_EQ(spawnAndWatch({"/bin/true"}, 20'000), EarlyOutcome::endedWell);
  EXPECT_EQ(spawnAndWatch({"/bin/false"}, 20'000), EarlyOutcome::endedBadly);
  EXPECT_EQ(spawnAndWatch({"/bin/sh", "-c", "kill -9 $$"}, 20'000), EarlyOutcome::endedBadly);
  TemporaryDir dir;
  const ControlledChild child(dir);
  // The child is still looping when the short span runs out, so it is reported as stillRunning and
  // left to run.
  EXPECT_EQ(spawnAndWatch(child.argv(), 100), EarlyOutcome::stillRunning);
  EXPECT_TRUE(eventually([&] { return child.started(); }));
  child.stop();
  EXPECT_TRUE(eventually([&] { return child.ended(); }));
  EXPECT_TRUE(eventually(noZombieChildren)) << "the child left to run stays a zombie";
}

TEST(KillProcess, EndsARunningChildAndAGoneOneIsAlreadyGone) {
  TemporaryDir dir;
  const ControlledChild child(dir);
  ProcessId pid = 0;
  ASSERT_TRUE(spawnProcess(child.argv(), false, pid));
  ASSERT_TRUE(eventually([&] { return child.started(); }));
  // The child never reaches the line that writes "ended", so a false ended() below shows the
  // signal ended it.
  EXPECT_EQ(killProcess(pid), KillResult::killed);
  ASSERT_TRUE(eventually([&] { return reaped(pid); }));
  EXPECT_FALSE(child.ended());  // ended by the signal, not by itself
  // Once reaped, the id answers alreadyGone rather than killed.
  EXPECT_EQ(killProcess(pid), KillResult::alreadyGone);

  ProcessId waited = 0;
  ASSERT_TRUE(spawnProcess({"/bin/true"}, true, waited));
  EXPECT_EQ(killProcess(waited), KillResult::alreadyGone);
  // 0 and -1 are not the id of one process, and 1 << 40 lies beyond any Linux process id, so each
  // is refused.
  for (ProcessId bad : {ProcessId{0}, ProcessId{-1}, ProcessId{1} << 40}) {
    EXPECT_EQ(killProcess(bad), KillResult::refused) << bad;
  }
}

TEST(ListProcesses, NamesLiveProcessesByTheirExecutable) {
  std::vector<ProcessEntry> entries;
  ASSERT_EQ(listProcesses(entries), ProcessListResult::listed);
  // The link names this test binary, whose file name and directory the listing must report for
  // this process.
  const fs::path self = fs::read_symlink("/proc/self/exe");
  bool foundSelf = false;
  for (const ProcessEntry& entry : entries) {
    if (entry.pid != getpid()) continue;
    foundSelf = true;
    EXPECT_EQ(entry.name, self.filename().string());
    EXPECT_EQ(entry.directory, self.parent_path().string());
  }
  EXPECT_TRUE(foundSelf);

  TemporaryDir dir;
  const ControlledChild child(dir);
  ProcessId pid = 0;
  ASSERT_TRUE(spawnProcess(child.argv(), false, pid));
  ASSERT_TRUE(eventually([&] { return child.started(); }));
  ASSERT_EQ(listProcesses(entries), ProcessListResult::listed);
  // Exactly one entry for a live child; after it is reaped, none.
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [&](const ProcessEntry& e) { return e.pid == pid; }), 1);
  child.stop();
  ASSERT_TRUE(eventually([&] { return reaped(pid); }));
  ASSERT_EQ(listProcesses(entries), ProcessListResult::listed);
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [&](const ProcessEntry& e) { return e.pid == pid; }), 0);
}

TEST(ProcessEnvironment, ProgramsOnPathAndSetVariables) {
  EXPECT_TRUE(isOnPath("sh"));
  EXPECT_FALSE(isOnPath("sorrel-no-such-program-anywhere"));
  // Text containing a slash is taken as a path, not a program name, and is not looked up.
  EXPECT_FALSE(isOnPath("/bin/sh"));  // a name, not a path
  EXPECT_FALSE(isOnPath(""));
  setenv("SORREL_PLATFORM_TEST_SET", "1", 1);
  setenv("SORREL_PLATFORM_TEST_EMPTY", "", 1);
  unsetenv("SORREL_PLATFORM_TEST_UNSET");
  EXPECT_TRUE(environmentHas("SORREL_PLATFORM_TEST_SET"));
  // A variable set to the empty string counts as not set.
  EXPECT_FALSE(environmentHas("SORREL_PLATFORM_TEST_EMPTY"));
  EXPECT_FALSE(environmentHas("SORREL_PLATFORM_TEST_UNSET"));
}

}  // namespace
