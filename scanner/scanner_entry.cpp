/*
 * Runs the scanner from the command line. A version request prints the version and returns 0 at
 * once. Otherwise the argument and the executable's own path are checked, a banner is printed, the
 * fileinfo table is emptied and the file scan runs in a ScanSession. Failed checks answer 0 and a
 * finished scan answers 1, each after a key wait; a foreign module path returns 0 without one.
 */
#include "scanner/scanner_entry.h"

#include <cstdio>
#include <string_view>

#include "common/files/path_text.h"
#include "common/files/paths.h"
#include "common/messages/event_report.h"
#include "common/messages/operator_message.h"
#include "common/messages/program_version.h"
#include "common/platform/console.h"
#include "common/platform/system.h"
#include "common/store/datastore.h"
#include "common/text/ascii_case.h"
#include "scanner/console_output.h"
#include "scanner/console_texts.h"
#include "scanner/failure_report.h"
#include "scanner/file_scan.h"
#include "scanner/recorder.h"
#include "scanner/scan_session.h"

namespace {

// Inclusive byte bounds for the module path and for its folder.
constexpr std::size_t kMinPathBytes = 3;
constexpr std::size_t kMaxPathBytes = 260;

std::string repeated(const char* piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

void printBanner(ConsoleOutput& console) {
  const std::string line = repeated(scanner_text::kHeavyLine, scanner_text::kBannerWidth);
  console.print("\r\n");
  console.print("\r\n┏" + line + "┓");
  console.print(scanner_text::kBannerTitle);
  console.print("\r\n┗" + line + "┛");
  console.print("\r\n\r\n\r\n");
}

bool endsWithIgnoringCase(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         qevEqualsIgnoringAsciiCase(std::string_view(text).substr(text.size() - suffix.size()), suffix);
}

bool withinPathBounds(const std::string& path) {
  return path.size() >= kMinPathBytes && path.size() <= kMaxPathBytes;
}

// Flushes before waiting so every message is on screen while the key wait lasts.
int waitAndExit(ConsoleOutput& console, int exitCode) {
  console.flush();
  sorrel::platform::waitForOneKey();
  return exitCode;
}

int runAfterChecks(ConsoleOutput& console) {
  // Each run starts from an empty table. If clearing fails, nothing is scanned.
  if (qevExecuteSql("delete from fileinfo") != 1) {
    ReportFailure(console, scanner_text::kStoreFailed, MessagePlace::Second);
    return waitAndExit(console, 0);
  }
  try {
    // The session lives only inside the try block, so the Recorder destructor commits the last
    // rows before the key wait, even when the scan throws.
    ScanSession session(console, RaiseRefreshFlag);
    RunFileScan(session);
  } catch (...) {
    // The run is over either way; the operator still gets the key wait.
  }
  return waitAndExit(console, 1);
}

int runScanner(ConsoleOutput& console, int argc, const char* const* argv) {
  if (const char* failure = CheckScannerArguments(argc, argv)) {
    ReportFailure(console, failure, MessagePlace::First);
    return waitAndExit(console, 0);
  }
  WriteScannerRunLog(repeated(scanner_text::kHeavyLine, scanner_text::kRunLogSeparatorLength));
  printBanner(console);

  std::string modulePath;
  if (!sorrel::platform::executablePath(modulePath)) {
    ReportFailure(console, scanner_text::kModuleNameFailed, MessagePlace::Second);
    return waitAndExit(console, 0);
  }
  if (!IsScannerModulePath(modulePath)) {
    // Not this program: leave without a trace.
    console.flush();
    return 0;
  }
  return runAfterChecks(console);
}

}  // namespace

const char* CheckScannerArguments(int argc, const char* const* argv) {
  // Exactly one argument is accepted, the command, compared without regard to ASCII case.
  if (argc != 2) return scanner_text::kNoArgument;
  if (argv == nullptr || argv[1] == nullptr) return scanner_text::kNullArgument;
  if (!qevEqualsIgnoringAsciiCase(argv[1], scanner_text::kCommand)) return scanner_text::kUnknownCommand;
  return nullptr;
}

bool IsScannerModulePath(const std::string& modulePath) {
  if (!withinPathBounds(modulePath)) return false;
  if (!endsWithIgnoringCase(modulePath, qevExecutableFileName(scanner_text::kProgramName))) return false;
  const std::string folder = qevParentPath(modulePath);
  if (folder.empty()) return false;
  // The folder, joined with an empty name and with its separators collapsed, must also fit the
  // byte bounds.
  return withinPathBounds(qevCollapseSeparators(qevJoinPath(folder, "")));
}

int RunScanner(int argc, const char* const* argv) {
  ConsoleOutput console(stdout);
  if (qevIsVersionRequest(argc, argv)) {
    console.print(qevVersionText(scanner_text::kProgramName) + "\n");
    console.flush();
    return 0;
  }
  qevSetEventSource(scanner_text::kProgramName);
  // Messages of the shared code (a store that cannot be found...) appear on the console.
  qevSetOperatorMessageHook([&console](const std::string& text, MessageIcon) {
    console.print("\r\n" + text);
  });
  const int exitCode = runScanner(console, argc, argv);
  // The hook captures the console by reference, so it is cleared before the console goes out of
  // scope.
  qevSetOperatorMessageHook(nullptr);
  return exitCode;
}
