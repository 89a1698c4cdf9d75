/*
 * Splits the scanner's byte stream into lines ended by "\r\n" and sorts each line. Not-walked
 * warnings are collected, progress lines go to the terminal's progress line, the closing request
 * is dropped, and the rest is printed with runs of blank lines folded. take may be called with any
 * split of the stream: pending_ keeps an unfinished line across calls, and finish passes on what
 * is left.
 */
#include "cli/scanner_output.h"

#include "cli/terminal.h"
#include "scanner/console_texts.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

// A scanner text without the "\r\n" it starts with.
std::string withoutLineEnd(const char* text) {
  const std::string whole = text;
  // The scanner's texts start with "\r\n", which take removes when it splits lines, so it is
  // removed here too to match line starts.
  return whole.compare(0, 2, kLineEnd) == 0 ? whole.substr(2) : whole;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// "警告：未能扫描目录 <path>（<reason>）" split into path and reason.
ScannerOutput::NotWalked notWalkedOf(const std::string& text, std::size_t prefixLength) {
  static const std::string open = "（";
  static const std::string close = "）";
  ScannerOutput::NotWalked entry;
  // The last opening bracket is used, and the text must end in the closing one; otherwise the
  // whole rest is the path and reason stays empty. For example, prefix + "/a（x）" gives path "/a"
  // and reason "x".
  const std::size_t reasonAt = text.rfind(open);
  const bool closed = text.size() >= close.size() && text.compare(text.size() - close.size(), close.size(), close) == 0;
  if (reasonAt == std::string::npos || reasonAt < prefixLength || !closed) {
    entry.path = text.substr(prefixLength);
    return entry;
  }
  entry.path = text.substr(prefixLength, reasonAt - prefixLength);
  entry.reason = text.substr(reasonAt + open.size(), text.size() - close.size() - reasonAt - open.size());
  return entry;
}

}  // namespace

void ScannerOutput::take(const char* bytes, std::size_t count) {
  pending_.append(bytes, count);
  std::size_t end;
  while ((end = pending_.find(kLineEnd)) != std::string::npos) {
    line(pending_.substr(0, end));
    // A "\r" at the end of a chunk stays pending until its "\n" arrives.
    pending_.erase(0, end + 2);
  }
}

void ScannerOutput::finish() {
  if (!pending_.empty()) line(pending_);
  pending_.clear();
}

void ScannerOutput::line(const std::string& text) {
  static const std::string progressFile = withoutLineEnd(scanner_text::kProgressFile);
  static const std::string progressDirectory = withoutLineEnd(scanner_text::kProgressDirectory);
  static const std::string closeWindow = withoutLineEnd(scanner_text::kCloseWindow);
  static const std::string notWalked = withoutLineEnd(scanner_text::kNotWalked);
  // Warnings are kept before the quiet check, so a quiet run still knows it was incomplete.
  if (startsWith(text, notWalked)) notWalked_.push_back(notWalkedOf(text, notWalked.size()));
  if (quiet_) return;
  if (startsWith(text, progressFile) || startsWith(text, progressDirectory)) {
    terminal_.progress(text);
    return;
  }
  if (text == closeWindow) return;
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    // Blank lines before anything printed are dropped, a run of them becomes one blank line before
    // the next printed line, and trailing ones never print. So A, "", "", B prints A, one blank
    // line, then B.
    blankPending_ = printedAny_;
    return;
  }
  if (blankPending_) terminal_.print("");
  blankPending_ = false;
  terminal_.print(text);
  printedAny_ = true;
}
