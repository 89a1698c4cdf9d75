#pragma once
#include <cstddef>
#include <string>
#include <vector>

class Terminal;

// Shows the scanner's console output through sorrel's terminal. The scanner writes every
// message as "\r\n" + text: its lines for every entry visited ("扫描目录 N - ..." and
// "扫描文件 N - ...") become the one updating progress line (nothing in a pipe); the closing
// "请关闭当前窗口..." is left out, as the scanner does not wait here; every other line (banner,
// scan list, summary) is printed, runs of blank lines folded into one. Quiet, nothing is printed
// (the caller reports in another form). Either way the warnings about directories that could
// not be walked are kept: a scan with any is incomplete.
class ScannerOutput {
 public:
  struct NotWalked {
    std::string path;
    std::string reason;
  };

  ScannerOutput(Terminal& terminal, bool quiet) : terminal_(terminal), quiet_(quiet) {}

  void take(const char* bytes, std::size_t count);
  // The rest after the scanner ended.
  void finish();

  const std::vector<NotWalked>& notWalked() const { return notWalked_; }

 private:
  void line(const std::string& text);

  Terminal& terminal_;
  const bool quiet_;
  std::vector<NotWalked> notWalked_;
  std::string pending_;
  bool printedAny_ = false;
  bool blankPending_ = false;
};
