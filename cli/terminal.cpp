/*
 * Terminal writes to the streams of its Streams: print and write go to out, fail and the prompts
 * go to err, and progress redraws one line on out only when out is a terminal. Each output method
 * first clears a shown progress line, so text never lands on top of it. Text that may hold control
 * bytes passes through qevPrintableText, which turns them into '?'. fail counts failures, which is
 * what lets failOnce report only the first.
 */
#include "cli/terminal.h"

#include "common/platform/console.h"
#include "common/platform/interrupt_echo.h"
#include "common/text/utf8.h"

namespace {

// Progress is redrawn at most once per interval; calls in between are dropped, except the first
// one after a clear.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr const char* kProgram = "sorrel";

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so one pass of "  " to " " over three blanks
  // leaves two; fail therefore repeats it until none are left.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The code point at text[at] and the length of its sequence; a byte that starts no valid
// sequence stands for itself, one column wide.
std::size_t decodeAt(const std::string& text, std::size_t at, char32_t& code) {
  const std::size_t length = qevDecodeUtf8(text, at, code);
  if (length != 0) return length;
  code = static_cast<unsigned char>(text[at]);
  return 1;
}

// Code points in these ranges take two columns; every other one, and every undecodable byte, takes
// one.
bool isWide(char32_t code) {
  return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
         (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
         (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
         (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
}

// The longest start of text that fits in columns.
std::string fitted(const std::string& text, std::size_t columns) {
  std::size_t width = 0;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const std::size_t length = decodeAt(text, at, code);
    width += isWide(code) ? 2 : 1;
    // The character that overflows is left out whole, so a wide one is never split: with 3
    // columns, "a" plus two wide characters reaches widths 1, 3 and 5, and the answer is "a" and
    // the first wide one.
    if (width > columns) return text.substr(0, at);
    at += length;
  }
  return text;
}

}  // namespace

std::size_t qevDisplayWidth(const std::string& text) {
  std::size_t width = 0;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    at += decodeAt(text, at, code);
    width += isWide(code) ? 2 : 1;
  }
  return width;
}

std::string qevPrintableText(const std::string& text, bool keepLines) {
  std::string printable;
  printable.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const std::size_t length = decodeAt(text, at, code);
    const bool kept = keepLines && (code == '\n' || code == '\t');
    // A valid two-byte U+0085 becomes a single '?', and so does a lone 0x85 byte, because decodeAt
    // hands it back as itself.
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);  // C0, DEL, C1 (or raw C1 bytes)
    if (control && !kept) {
      printable += '?';
    } else {
      printable.append(text, at, length);
    }
    at += length;
  }
  return printable;
}

Terminal::Streams Terminal::standardStreams() {
  Streams streams;
  // Descriptors 1 and 0 are standard output and standard input.
  streams.outIsTerminal = sorrel::platform::isTerminal(1);
  streams.inIsTerminal = sorrel::platform::isTerminal(0);
  streams.columns = sorrel::platform::terminalColumns(1);
  return streams;
}

Terminal::Terminal(std::string command, Streams streams) : command_(std::move(command)), streams_(streams) {}

void Terminal::print(const std::string& text) {
  clearProgress();
  std::string lines = text;
  // CRLF is turned into LF first, so that the kept line breaks carry no CR that would otherwise
  // become '?'.
  replaceAll(lines, "\r\n", "\n");
  lines = qevPrintableText(lines, true) + "\n";
  sorrel::platform::writeText(streams_.out, lines);
  std::fflush(streams_.out);
}

// The bytes go out unfiltered; the help and version texts are written this way.
void Terminal::write(const std::string& bytes) {
  clearProgress();
  sorrel::platform::writeText(streams_.out, bytes);
  std::fflush(streams_.out);
}

void Terminal::fail(const std::string& text) {
  clearProgress();
  std::string line = text;
  // Every line break becomes a blank, runs of blanks shrink to one and trailing blanks go: "a\r\nb
  // \n" becomes "a b". A leading blank stays.
  for (const char* lineEnd : {"\r\n", "\n", "\r"}) replaceAll(line, lineEnd, " ");
  while (line.find("  ") != std::string::npos) replaceAll(line, "  ", " ");
  const std::size_t last = line.find_last_not_of(' ');
  line = qevPrintableText(line.substr(0, last == std::string::npos ? 0 : last + 1), false);
  const std::string prefix = command_.empty() ? std::string(kProgram) : std::string(kProgram) + " " + command_;
  sorrel::platform::writeText(streams_.err, prefix + ": " + line + "\n");
  std::fflush(streams_.err);
  ++failures_;
}

// Writes only when nothing has failed on this terminal yet; the answer is always 1.
int Terminal::failOnce(const std::string& text) {
  if (failures_ == 0) fail(text);
  return 1;
}

void Terminal::progress(const std::string& text) {
  if (!streams_.outIsTerminal) return;
  const auto now = std::chrono::steady_clock::now();
  if (progressShown_ && now - lastProgress_ < kProgressInterval) return;
  lastProgress_ = now;
  // One column is kept free so the line never wraps; an unknown width of 0 or 1 falls back to 79.
  const std::size_t columns = streams_.columns > 1 ? static_cast<std::size_t>(streams_.columns - 1) : 79;
  // "\r" returns to the start of the line and "\033[K" erases what a longer earlier line left
  // behind.
  const std::string line = "\r" + fitted(qevPrintableText(text, false), columns) + "\033[K";
  sorrel::platform::writeText(streams_.out, line);
  std::fflush(streams_.out);
  progressShown_ = true;
}

void Terminal::clearProgress() {
  if (!progressShown_) return;
  std::fputs("\r\033[K", streams_.out);
  std::fflush(streams_.out);
  progressShown_ = false;
}

std::string Terminal::ask(const std::string& question, const std::string& hint) {
  clearProgress();
  std::string text = question;
  replaceAll(text, "\r\n", "\n");
  text = qevPrintableText(text, true);
  // The prompt goes to standard error, so a redirected out holds no prompts.
  sorrel::platform::writeText(streams_.err, text + " " + hint + " ");
  std::fflush(streams_.err);
  return readLine();
}

std::string Terminal::askSecret(const std::string& question) {
  clearProgress();
  sorrel::platform::writeText(streams_.err, qevPrintableText(question, false) + " ");
  std::fflush(streams_.err);
  const int input = fileno(streams_.in);
  // This puts echo back if the read is interrupted while echo is off; afterwards echo is turned on
  // again only when it was really turned off.
  const sorrel::platform::TerminalModeOnInterrupt echoBackOnInterrupt(input);
  const bool hidden = sorrel::platform::setTerminalEcho(input, false);
  std::string answer = readLine();
  if (hidden) sorrel::platform::setTerminalEcho(input, true);
  // The Enter key was not echoed, so the line is ended here.
  std::fputs("\n", streams_.err);
  std::fflush(streams_.err);
  return answer;
}

// Reads up to a newline or end of input and drops the newline and one trailing CR; end of input
// with nothing read gives "", the same as an empty line.
std::string Terminal::readLine() {
  std::string line;
  for (int c = std::fgetc(streams_.in); c != EOF && c != '\n'; c = std::fgetc(streams_.in)) {
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}
