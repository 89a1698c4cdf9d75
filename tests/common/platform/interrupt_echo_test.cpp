// A process interrupted while the terminal's echo is off (a password being typed) leaves the
// terminal as it found it.
#include "common/platform/interrupt_echo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "common/platform/console.h"

namespace {

// A failed tcgetattr counts as echo off, so an unusable descriptor fails the check instead of
// passing it.
bool echoIsOn(int terminal) {
  termios mode{};
  return tcgetattr(terminal, &mode) == 0 && (mode.c_lflag & ECHO) != 0;
}

TEST(TerminalModeOnInterrupt, EchoIsBackAfterAnInterruptOrAKillWhileItWasOff) {
  // Each signal gets a fresh pseudo-terminal pair, so the second case never starts from a terminal
  // the first left behind.
  for (const int signalNumber : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signalNumber);
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    // The terminal must start with echo on, so the final check shows a restored mode and not an
    // untouched one.
    ASSERT_TRUE(echoIsOn(terminal));

    const pid_t child = fork();
    if (child == 0) {
      const sorrel::platform::TerminalModeOnInterrupt guard(terminal);
      // Exit status 3 marks echo failing to go off; the parent then sees a normal exit, not a
      // signal.
      if (!sorrel::platform::setTerminalEcho(terminal, false) || echoIsOn(terminal)) _exit(3);
      raise(signalNumber);
      _exit(4);  // not reached: the signal ends the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the signal still ends the process";
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signalNumber);
    }
    // The parent reads the mode through its own descriptor of the terminal the killed child
    // changed.
    EXPECT_TRUE(echoIsOn(terminal));
    close(terminal);
    close(master);
  }
}

TEST(TerminalModeOnInterrupt, LeavingTheScopeGivesBackTheHandlersThatWereThere) {
  // Ignoring SIGTERM beforehand lets the check tell the earlier handler apart from the default
  // one.
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction before{};
  ASSERT_EQ(sigaction(SIGTERM, &ignore, &before), 0);
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  { const sorrel::platform::TerminalModeOnInterrupt guard(terminal); }
  struct sigaction after{};
  // Puts back the handler from before the test and reads the one left once the guard's scope
  // ended.
  ASSERT_EQ(sigaction(SIGTERM, &before, &after), 0);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  close(terminal);
  close(master);
}

}  // namespace
