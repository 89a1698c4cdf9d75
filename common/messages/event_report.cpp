/*
 * Builds event messages from the event id and up to three texts, and delivers each to an optional
 * observer and to the system log under the current source name. Separate mutexes guard the source
 * name and the observer, and neither is held while the system log is written.
 */
#include "common/messages/event_report.h"

#include <mutex>

#include "common/platform/system_log.h"

namespace {
std::mutex sourceMutex;
std::string sourceName = "Sorrel";
std::mutex observerMutex;
EventReportObserver observer;
}  // namespace

void qevSetEventSource(const std::string& programName) {
  std::lock_guard lock(sourceMutex);
  sourceName = programName;
}

std::string qevEventSourceName() {
  std::lock_guard lock(sourceMutex);
  return sourceName;
}

std::string qevFormatEvent(const char* text1, const char* text2, const char* text3) {
  std::string message = std::to_string(kEventId) + ":";
  bool first = true;
  for (const char* text : {text1, text2, text3}) {
    if (text == nullptr) continue;
    // Null texts are skipped, so (a, nullptr, c) gives the id, ": a | c".
    message += first ? " " : " | ";
    message += text;
    first = false;
  }
  return message;
}

void qevSetEventReportObserver(EventReportObserver newObserver) {
  std::lock_guard lock(observerMutex);
  observer = std::move(newObserver);
}

void qevReportEvent(const char* text1, const char* text2, const char* text3) {
  const std::string identity = qevEventSourceName();
  const std::string message = qevFormatEvent(text1, text2, text3);
  {
    std::lock_guard lock(observerMutex);
    if (observer) observer(message);
  }
  sorrel::platform::writeSystemLog(identity, message);
}
