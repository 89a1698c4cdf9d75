#pragma once
#include <cstdint>
#include <string>

// The figures of one sorrel scan for node_exporter's textfile collector (the Prometheus text
// format, one gauge per figure).
struct ScanMetrics {
  bool complete = false;          // every listed directory was walked
  std::uint64_t files = 0;        // special files recorded
  std::uint64_t directories = 0;  // special directories recorded
  std::uint64_t notWalked = 0;    // directories that could not be walked
  double seconds = 0;             // how long the scanner ran
  int exitStatus = 1;             // what sorrel scan answers
  std::int64_t now = 0;           // Unix time at the end of the scan
};

// The text of the figures. The time of the last complete scan is now for a complete scan, else
// the one previousText (the file as the last scan left it) holds, else absent.
std::string qevScanMetricsText(const ScanMetrics& metrics, const std::string& previousText);

// Writes the figures to path, replacing the file atomically (a collector never reads half a
// file). 1 written, 0 not.
int qevWriteScanMetrics(const std::string& path, const ScanMetrics& metrics);
