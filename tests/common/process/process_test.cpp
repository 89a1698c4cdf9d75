/*
 * Tests the process helpers: starting programs with qevRunProgram, its UTF-16 form and its
 * terminal form, and counting and ending processes by name and program directory with
 * qevGetProcessList and qevTerminateProcess. The children are shell commands, or copies of
 * /bin/sleep and /bin/true, that write what they saw to a ".part" file and then rename it into
 * place, so polling with eventually never reads half a result. uniqueName and copyProgram give
 * each test its own executable. zombieChildren scans /proc to check that ended children were
 * reaped. The tests expect the list helpers to answer 1 when a match is running, 2 when none is,
 * and 0 when the list cannot be read, and expect a zero from the run helpers to mean nothing was
 * started.
 */
#include "common/process/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "support/eventually.h"
#include "support/files.h"
#include "support/mount_namespace.h"
#include "support/program_dir.h"

namespace {

namespace fs = std::filesystem;

// Splits the text at each NUL and drops whatever follows the last one: "a\0\0b\0" gives "a", ""
// and "b".
std::vector<std::string> splitAtNul(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  return parts;
}

// A child that writes each argument it received, NUL-terminated, to <out> (renamed into place
// when complete, so a reader never sees half of it).
std::vector<std::string> recordArguments(const std::string& out) {
  // The output path reaches the script as $0 and every later argument as $@, so each argument is
  // printed as it arrived, empty ones included, with no reinterpretation by the shell.
  return {"/bin/sh", "-c", R"(for a in "$@"; do printf '%s\0' "$a"; done > "$0.part" && mv "$0.part" "$0")",
          out};
}

// Writes an executable shell script.
void writeScript(const std::string& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(path, fs::perms::owner_all);
}

// Each test copy of a program gets a name no other process on the machine carries, so tests
// running side by side never see or end each other's processes.
std::string uniqueName(const std::string& base) {
  // counter is shared by every test in the process, and the pid keeps other processes apart, as in
  // Sorrelscan_4321_3.
  static int counter = 0;
  return base + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

std::string copyProgram(const TemporaryDir& dir, const std::string& from, const std::string& name) {
  const std::string to = dir.path() + "/" + name;
  // With default options, copy_file fails if the target already exists, which unique names avoid.
  fs::copy_file(from, to);
  fs::permissions(to, fs::perms::owner_all);
  return to;
}

// Children of this test process that have ended but were never reaped.
int zombieChildren() {
  int zombies = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string stat = readFile(entry.path().string() + "/stat");
    // The command name in parentheses may contain spaces or parentheses, so the fixed fields,
    // state and then parent pid, begin after the last ')'; text with no ')' is skipped.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    if (fields >> state >> parent && state == 'Z' && parent == getpid()) ++zombies;
  }
  return zombies;
}

TEST(RunProgram, ArgumentsReachTheChildUnchangedAndNothingIsInjected) {
  TemporaryDir dir;
  const std::string out = dir.path() + "/args";
  const std::string injected = dir.path() + "/injected";
  const std::vector<std::string> awkward = {
      "plain",           "with blank",          "\"double quoted\"", "it's",
      "",                "back\\slash",         "*",                  "$HOME",
      "; touch " + injected, "$(touch " + injected + ")", "`touch " + injected + "`", "tab\there",
      "line\nbreak",     "\xff\xfe not UTF-8",  "中文 目录"};
  std::vector<std::string> argv = recordArguments(out);
  argv.insert(argv.end(), awkward.begin(), awkward.end());

  // With wait set, the call returns after the child ends, so out is complete without polling.
  ASSERT_NE(qevRunProgram(argv, 1), 0);

  EXPECT_EQ(splitAtNul(readFile(out)), awkward);
  // Shell syntax inside arguments must never run; if it did, the touch target would exist.
  EXPECT_FALSE(fs::exists(injected));
}

TEST(RunProgram, WaitFlagWaitsForTheChildToEnd) {
  TemporaryDir dir;
  const std::string done = dir.path() + "/done";
  // done appears only after the 0.3 s sleep, so finding it at once shows the call waited.
  ASSERT_NE(qevRunProgram({"/bin/sh", "-c", "sleep 0.3; : > \"$0\"", done}, 1), 0);
  EXPECT_TRUE(fs::exists(done));
}

TEST(RunProgram, RefusesWhatCannotBeStarted) {
  TemporaryDir dir;
  const std::string notExecutable = dir.path() + "/plain.txt";
  std::ofstream(notExecutable) << "text";
  const struct {
    const char* what;
    std::vector<std::string> argv;
  } cases[] = {
      {"no argument vector", {}},
      {"empty program", {""}},
      {"missing program", {dir.path() + "/missing"}},
      {"program not on PATH", {"sorrel-no-such-program-anywhere"}},
      {"not executable", {notExecutable}},
      {"directory", {dir.path()}},
      {"NUL inside an argument", {"/bin/true", std::string("cut\0short", 9)}},
  };
  for (const auto& c : cases) {
    // Every case must answer 0, both with and without waiting; the explicit length of 9 keeps the
    // NUL inside the last argument.
    for (int wait : {0, 1}) EXPECT_EQ(qevRunProgram(c.argv, wait), 0) << c.what << ", wait " << wait;
  }
}

TEST(RunProgram, ProgramsAreFoundOnPath) {
  // A bare name without a slash must be looked up along PATH.
  EXPECT_NE(qevRunProgram({"true"}, 1), 0);
}

TEST(RunProgram, ChildWithoutWaitReadsEndOfInputAndIsReaped) {
  TemporaryDir dir;
  const std::string out = dir.path() + "/stdin";
  // `cat` ends at once on /dev/null; with this program's standard input it could block.
  ASSERT_NE(qevRunProgram({"/bin/sh", "-c", "cat > \"$0.part\"; mv \"$0.part\" \"$0\"", out}, 0), 0);
  // Without wait, the call can return before the child has written anything, so the file is polled
  // for.
  ASSERT_TRUE(eventually([&] { return fs::exists(out); }));
  EXPECT_EQ(readFile(out), "");
  // The helper must reap a child it did not wait for once that child ends.
  EXPECT_TRUE(eventually([] { return zombieChildren() == 0; })) << "an ended child was not reaped";
}

TEST(RunProgram, ChildWithoutWaitRunsInItsOwnSession) {
  TemporaryDir dir;
  const std::string out = dir.path() + "/session";
  // Field 6 of /proc/<pid>/stat is the session id, and sh's command name has no spaces to shift
  // the fields; the child's session must differ from this test's.
  ASSERT_NE(qevRunProgram({"/bin/sh", "-c", "cut -d' ' -f6 /proc/$$/stat > \"$0.part\"; mv \"$0.part\" \"$0\"", out}, 0),
            0);
  ASSERT_TRUE(eventually([&] { return fs::exists(out); }));
  EXPECT_NE(std::stol(readFile(out)), static_cast<long>(getsid(0)));
}

TEST(RunProgramW, WideArgumentsArriveAsTheirBytes) {
  TemporaryDir dir;
  const std::string out = dir.path() + "/args";
  std::vector<std::u16string> argv;
  // Each char of the recorder's strings is widened to one char16_t.
  for (const std::string& argument : recordArguments(out)) argv.emplace_back(argument.begin(), argument.end());
  // U+DCFF is the escape of the byte 0xFF that is not valid UTF-8.
  argv.push_back(u"中文 \"目录\"");
  argv.push_back(std::u16string(u"raw ") + char16_t(0xDCFF));
  argv.push_back(u"");

  ASSERT_NE(qevRunProgramW(argv), 0);

  ASSERT_TRUE(eventually([&] { return fs::exists(out); }));
  // Expected: the UTF-8 form of the Chinese text with its quotes kept, the lone 0xFF byte back
  // again, and the empty argument kept.
  EXPECT_EQ(splitAtNul(readFile(out)), (std::vector<std::string>{"中文 \"目录\"", "raw \xff", ""}));
}

TEST(RunProgramW, RefusesAnEmptyVector) { EXPECT_EQ(qevRunProgramW({}), 0); }

// Restores an environment variable at the end of a test.
class ScopedEnvironment {
 public:
  // name_ keeps only the pointer, so the caller's string must outlive the object; string literals
  // are used here. old_ stays empty when the variable was unset, and the destructor then unsets it
  // rather than restoring a value.
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(RunProgramInTerminal, UsesTheTerminalOnlyWithADisplayAndAnInstalledTerminal) {
  enum Terminal { none, working, failing };  // failing: cannot open its display, ends at once
  const struct {
    const char* display;
    const char* wayland;
    Terminal terminal;
    bool expectTerminal;
  } cases[] = {
      {":99", "", working, true},  {"", "wayland-9", working, true}, {"", "", working, false},
      {":99", "", none, false},    {"", "", none, false},            {":99", "", failing, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("DISPLAY=") + c.display + " WAYLAND_DISPLAY=" + c.wayland + " terminal " +
                 std::to_string(c.terminal));
    TemporaryDir dir;
    const std::string bin = dir.path() + "/bin";
    fs::create_directory(bin);
    const std::string terminalOut = dir.path() + "/terminal";
    if (c.terminal == working) {
      // The fake terminal records its own arguments the same way recordArguments does, into
      // terminalOut.
      writeScript(bin + "/x-terminal-emulator",
                  "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + terminalOut + ".part' && mv '" +
                      terminalOut + ".part' '" + terminalOut + "'");
    } else {
      // Also hides a terminal the machine may have installed.
      writeScript(bin + "/x-terminal-emulator", "echo 'cannot open display' >&2; exit 1");
    }
    // bin comes first, so this fake x-terminal-emulator is found before any installed one; the
    // three variables are restored in reverse order when the scope ends.
    const ScopedEnvironment path("PATH", bin + ":" + std::getenv("PATH"));
    const ScopedEnvironment display("DISPLAY", c.display);
    const ScopedEnvironment wayland("WAYLAND_DISPLAY", c.wayland);
    const std::string directOut = dir.path() + "/direct";
    const std::vector<std::string> program = recordArguments(directOut);
    std::vector<std::string> argv = program;
    argv.push_back("a b");

    // A nonzero answer is required in every case, whether the program runs through the terminal or
    // directly.
    ASSERT_NE(qevRunProgramInTerminal(argv), 0);

    if (c.expectTerminal) {
      ASSERT_TRUE(eventually([&] { return fs::exists(terminalOut); }));
      // The terminal must receive -e followed by the whole argument vector, unchanged.
      std::vector<std::string> expected{"-e"};
      expected.insert(expected.end(), argv.begin(), argv.end());
      EXPECT_EQ(splitAtNul(readFile(terminalOut)), expected);
    } else {
      ASSERT_TRUE(eventually([&] { return fs::exists(directOut); }));
      // When run directly, the recorder writes only "a b", because the output path is its $0.
      EXPECT_EQ(splitAtNul(readFile(directOut)), std::vector<std::string>{"a b"});
      EXPECT_FALSE(fs::exists(terminalOut));
    }
  }
}

TEST(ProcessList, FindsAndEndsEveryProcessOfTheNameIgnoringCase) {
  TemporaryDir dir;
  const std::string name = uniqueName("Sorrelscan");
  const std::string program = copyProgram(dir, "/bin/sleep", name);
  // Before anything is started, the answer 2 means no such process.
  ASSERT_EQ(qevGetProcessList(dir.path(), name), 2);
  ASSERT_NE(qevRunProgram({program, "60"}, 0), 0);
  ASSERT_NE(qevRunProgram({program, "60"}, 0), 0);
  // Polled because starting without wait can return before the copies show up in the process list.
  ASSERT_TRUE(eventually([&] { return qevGetProcessList(dir.path(), name) == 1; }));

  const struct {
    std::string asked;
    int expected;
  } lookups[] = {
      {name, 1},
      {"SORRELSCAN" + name.substr(10), 1},
      {"sorrelscan" + name.substr(10), 1},
      {name.substr(0, name.size() - 1), 2},
      {name + "x", 2},
      {"", 2},
  };
  for (const auto& lookup : lookups) {
    EXPECT_EQ(qevGetProcessList(dir.path(), lookup.asked), lookup.expected) << lookup.asked;
  }

  // Both copies carry the name; 1 means at least one process was ended.
  EXPECT_EQ(qevTerminateProcess(dir.path(), name), 1);
  EXPECT_TRUE(eventually([&] { return qevGetProcessList(dir.path(), name) == 2; })) << "a killed process is still listed";
  // With nothing left to end, the answer is 2.
  EXPECT_EQ(qevTerminateProcess(dir.path(), name), 2);
  EXPECT_TRUE(eventually([] { return zombieChildren() == 0; })) << "a killed child was not reaped";
}

// Two installations run a scanner of the same name: each program directory sees and ends only
// its own, also when it is named through a link.
TEST(ProcessList, OnlyTheProgramStartedFromThatDirectoryCountsAndIsEnded) {
  TemporaryDir base;
  const std::string ours = base.path() + "/programs";
  const std::string theirs = base.path() + "/other-installation";
  fs::create_directories(ours);
  fs::create_directories(theirs);
  // link points at ours, so both names of that directory must pick out the same installation.
  fs::create_directory_symlink(ours, base.path() + "/link");
  const std::string name = uniqueName("Sorrelscan");
  for (const std::string& directory : {ours, theirs}) {
    const std::string program = directory + "/" + name;
    fs::copy_file("/bin/sleep", program);
    ASSERT_NE(qevRunProgram({program, "60"}, 0), 0);
  }
  // Each directory must see exactly its own copy.
  ASSERT_TRUE(eventually([&] { return qevGetProcessList(ours, name) == 1 && qevGetProcessList(theirs, name) == 1; }));

  const struct {
    std::string programDir;
    int expected;
  } lookups[] = {
      {ours, 1},
      {ours + "/", 1},
      {base.path() + "/link/", 1},
      {base.path() + "//programs/./", 1},
      {base.path() + "/", 2},
      {base.path() + "/missing/", 2},
  };
  for (const auto& lookup : lookups) {
    EXPECT_EQ(qevGetProcessList(lookup.programDir, name), lookup.expected) << lookup.programDir;
  }

  // Ending the processes through the link must end only ours.
  EXPECT_EQ(qevTerminateProcess(base.path() + "/link/", name), 1);
  EXPECT_TRUE(eventually([&] { return qevGetProcessList(ours, name) == 2; }));
  EXPECT_EQ(qevGetProcessList(theirs, name), 1) << "the other installation's scanner was ended";
  EXPECT_EQ(qevTerminateProcess(ours, name), 2);
  EXPECT_EQ(qevTerminateProcess(theirs, name), 1);
}

TEST(ProcessList, EndedChildStartedWithoutWaitIsNotCounted) {
  // Visits each test's directory through walkTree's callbacks and checks the visit order, which
  // entries are reported, and how the tree changing during the walk is handled.
  TemporaryDir dir;
  const std::string name = uniqueName("Sorrelscan");
  const std::string program = copyProgram(dir, "/bin/sleep", name);
  // The 0.2 s sleep soon ends; after that it must no longer be counted, and the helper must have
  // reaped it.
  ASSERT_NE(qevRunProgram({program, "0.2"}, 0), 0);
  EXPECT_TRUE(eventually([&] { return qevGetProcessList(dir.path(), name) == 2; }));
  EXPECT_TRUE(eventually([] { return zombieChildren() == 0; }));
}

TEST(ProcessList, ZombieIsNotCounted) {
  TemporaryDir dir;
  const std::string name = uniqueName("Sorrelscan");
  const std::string program = copyProgram(dir, "/bin/true", name);
  // Started behind the helpers' back and deliberately not reaped yet.
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  // Nothing waits for this child, so once /bin/true exits it stays a zombie until the waitpid
  // below.
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
  ASSERT_TRUE(eventually([] { return zombieChildren() == 1; }));

  // The zombie is not counted, and terminating finds nothing to end.
  EXPECT_EQ(qevGetProcessList(dir.path(), name), 2);
  EXPECT_EQ(qevTerminateProcess(dir.path(), name), 2);

  int status = 0;
  // Reaping it here keeps it from showing up in later zombieChildren checks.
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
}

TEST(ProcessList, ProcessWhoseExecutableWasRemovedStillCounts) {
  TemporaryDir dir;
  const std::string name = uniqueName("Sorrelscan");
  const std::string program = copyProgram(dir, "/bin/sleep", name);
  ASSERT_NE(qevRunProgram({program, "60"}, 0), 0);
  ASSERT_TRUE(eventually([&] { return qevGetProcessList(dir.path(), name) == 1; }));
  // The running process keeps its name and directory even though its file is gone.
  fs::remove(program);

  EXPECT_EQ(qevGetProcessList(dir.path(), name), 1);
  EXPECT_EQ(qevTerminateProcess(dir.path(), name), 1);
  EXPECT_TRUE(eventually([&] { return qevGetProcessList(dir.path(), name) == 2; }));
}

TEST(ProcessList, UnreadableProcessListAnswersZero) {
  // Outside a private mount namespace, the test hands over to RerunInPrivateMountNamespace and
  // checks nothing itself.
  if (!InPrivateMountNamespace()) {
    RerunInPrivateMountNamespace();
    return;
  }
  // An empty file system over /proc: the list has no first entry.
  ASSERT_TRUE(MountTmpfs("/proc"));
  // Both answers are taken while /proc is empty and checked only after it is unmounted.
  const int listed = qevGetProcessList("/opt/sorrel/", "Sorrelscan");
  const int terminated = qevTerminateProcess("/opt/sorrel/", "Sorrelscan");
  // The leak checker of sanitized builds reads /proc when the program ends.
  ASSERT_EQ(runShell("umount /proc"), 0);
  EXPECT_EQ(listed, 0);
  EXPECT_EQ(terminated, 0);
}

}  // namespace
