#pragma once
#include <cstdint>

// How much one download run may take, read from Sorrelscan.ini (section Sorrelscan) so both
// front ends use the same figures:
//   DownloadJobs           servers talked to at once, 1..256 (default 40)
//   DownloadServerMinutes  the longest turn of one server in a run, 1..1,440 (default 10)
//   DownloadMinFreeMB      the free space the run leaves on the file system of the download
//                          directory, in MiB (default: 1 GiB, or 5% of a file system smaller
//                          than 20 GiB)
// A missing key or a value of 0 gives the default; a value beyond the range gives its bound.
struct DownloadLimits {
  // 40 and not fewer: a tenth of a fleet of 1,000 silent at the real idle time-out (30 s) keeps
  // a worker waiting ceil(100 / jobs) time-outs in a row, and the run is to end within four.
  int jobs = 40;
  int serverSeconds = 600;
  std::uint64_t minFreeBytes = 0;  // 0: the default floor
};

inline constexpr int kMaxDownloadJobs = 256;

DownloadLimits qevReadDownloadLimits();

// The free space a run must leave on a file system of totalBytes.
std::uint64_t qevFreeSpaceFloor(const DownloadLimits& limits, std::uint64_t totalBytes);
