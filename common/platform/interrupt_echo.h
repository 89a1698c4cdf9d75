#pragma once

// Typing a secret switches the terminal's echo off; Ctrl-C or a kill in the middle must not
// leave the operator's shell without it.
namespace sorrel::platform {

// While the object lives, SIGINT and SIGTERM first put the terminal behind stream back into the
// mode it had when the object was made (echo on, as a shell leaves it), then end the process as
// the signal does by default. Nothing happens when stream is no terminal. Leaving the scope
// restores the signal handlers that were there before. One object at a time.
class TerminalModeOnInterrupt {
 public:
  explicit TerminalModeOnInterrupt(int stream);
  ~TerminalModeOnInterrupt();
  TerminalModeOnInterrupt(const TerminalModeOnInterrupt&) = delete;
  TerminalModeOnInterrupt& operator=(const TerminalModeOnInterrupt&) = delete;

 private:
  bool armed_ = false;
};

}  // namespace sorrel::platform
