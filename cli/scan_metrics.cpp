/*
 * Builds the text of the scan figures as one gauge block per figure and writes it to a file.
 * qevWriteScanMetrics first reads the file the last scan left. That lets qevScanMetricsText carry
 * the time of the last complete scan over an incomplete one, and previousLastComplete picks that
 * value out of the old text.
 */
#include "cli/scan_metrics.h"

#include <cstdio>

#include "common/files/text_files.h"

namespace {

constexpr const char* kLastCompleteName = "sorrel_scan_last_complete_timestamp_seconds";

std::string gauge(const std::string& name, const std::string& help, const std::string& samples) {
  // A block is the HELP and TYPE header followed by the already formatted sample lines, each of
  // which ends in a line break.
  return "# HELP " + name + " " + help + "\n# TYPE " + name + " gauge\n" + samples;
}

std::string sample(const std::string& name, const std::string& value) { return name + " " + value + "\n"; }

// The value of the last complete scan's time in an earlier file; "" when it has none.
std::string previousLastComplete(const std::string& text) {
  const std::string start = std::string("\n") + kLastCompleteName + " ";
  // The text is searched with a line break put in front, so a sample on the first line is found,
  // while a HELP or TYPE line, where the name follows other words, is not. from is then shifted
  // back by one to index text itself: with text "NAME 123\n" the match is at 0 and from points at
  // the 1.
  const std::size_t at = ("\n" + text).find(start);
  if (at == std::string::npos) return "";
  const std::size_t from = at + start.size() - 1;
  const std::size_t end = text.find('\n', from);
  const std::string value = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
  // Only digits, at most 20 of them (the width of the largest unsigned 64-bit number), are carried
  // over; anything else drops the gauge.
  const bool number = !value.empty() && value.size() <= 20 && value.find_first_not_of("0123456789") == std::string::npos;
  return number ? value : "";
}

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

}  // namespace

std::string qevScanMetricsText(const ScanMetrics& metrics, const std::string& previousText) {
  std::string text;
  text += gauge("sorrel_scan_entries_found", "Special entries the last scan recorded, by kind.",
                sample("sorrel_scan_entries_found{kind=\"file\"}", std::to_string(metrics.files)) +
                    sample("sorrel_scan_entries_found{kind=\"directory\"}", std::to_string(metrics.directories)));
  text += gauge("sorrel_scan_directories_not_walked", "Directories the last scan could not walk.",
                sample("sorrel_scan_directories_not_walked", std::to_string(metrics.notWalked)));
  text += gauge("sorrel_scan_complete", "1 when the last scan walked every listed directory, else 0.",
                sample("sorrel_scan_complete", metrics.complete ? "1" : "0"));
  text += gauge("sorrel_scan_duration_seconds", "How long the last scan ran.",
                sample("sorrel_scan_duration_seconds", seconds(metrics.seconds)));
  text += gauge("sorrel_scan_exit_status", "Exit status of the last sorrel scan (0, 1, 3 or 4).",
                sample("sorrel_scan_exit_status", std::to_string(metrics.exitStatus)));
  // For example, an incomplete scan after a file holding 123 writes 123 again, while an incomplete
  // scan with no earlier file writes no such gauge.
  const std::string lastComplete = metrics.complete ? std::to_string(metrics.now) : previousLastComplete(previousText);
  if (!lastComplete.empty()) {
    text += gauge(kLastCompleteName, "Unix time of the end of the last complete scan.", sample(kLastCompleteName, lastComplete));
  }
  return text;
}

int qevWriteScanMetrics(const std::string& path, const ScanMetrics& metrics) {
  std::string previous;
  // Any read result other than 1, such as a first run with no file yet, starts from an empty text;
  // at most 1 MiB is read.
  if (qevReadFileTextUnbounded(path, previous, 1 << 20) != 1) previous.clear();
  return qevWriteFileText(path, qevScanMetricsText(metrics, previous));
}
