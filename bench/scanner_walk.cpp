// The scanner's walk against `find` on the same warm tree of 200,000 entries, once for each
// name rule set (the recording speed is measured by scanner_recording). Prints the ratios and
// how far each set's lies above the standard one's; sets no thresholds.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_support.h"

namespace {

namespace fs = std::filesystem;

std::string makeTemporaryDirectory(const char* prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

// directories x filesPerDirectory files (plus the directories themselves) below root.
void makeTree(const std::string& root, int directories, int filesPerDirectory,
              const std::string& fileSuffix) {
  for (int d = 0; d < directories; ++d) {
    const std::string directory = root + "/dir" + std::to_string(d);
    fs::create_directory(directory);
    for (int f = 0; f < filesPerDirectory; ++f) {
      std::ofstream(directory + "/page" + std::to_string(f) + fileSuffix) << "x";
    }
  }
}

// A program directory with the staged scanner and an empty store, scanning one root with the
// given name rules.
std::string makeProgramDir(const std::string& scanRoot, const std::string& nameRules) {
  const std::string dir = makeTemporaryDirectory("sorrel-bench-program") + "/";
  fs::create_directories(dir + "config");
  fs::copy_file(std::string(SORREL_DIST_DIR) + "/Sorrelscan", dir + "Sorrelscan");
  bench::makeEmptyStore(dir + "config/FileInfo.dat");
  std::ofstream(dir + "config/ScanDir.txt") << scanRoot << "\r\n";
  std::ofstream(dir + "Sorrelscan.ini") << "[Sorrelscan]\r\nNameRules=" << nameRules << "\r\n";
  return dir;
}

double secondsOf(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) == -1) std::abort();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string scannerCommand(const std::string& programDir) {
  return "'" + programDir + "Sorrelscan' /FileScan </dev/null >/dev/null 2>&1";
}

void walkAgainstFind() {
  const std::string tree = makeTemporaryDirectory("sorrel-bench-tree");
  makeTree(tree, 200, 999, ".html");  // 200 + 199,800 entries
  const std::string find = "find '" + tree + "' -printf '%s %p\\n' >/dev/null";
  secondsOf(find);  // warm the tree
  // The sets take turns, round after round, so a machine that gets busier part-way weighs on
  // all of them alike; each keeps its best round.
  const char* const sets[] = {"standard", "windows", "portable"};
  std::string programDirs[3];
  double best[3] = {1e9, 1e9, 1e9};
  double findSeconds = 1e9;
  for (int set = 0; set < 3; ++set) programDirs[set] = makeProgramDir(tree, sets[set]);
  for (int round = 0; round < 5; ++round) {
    findSeconds = std::min(findSeconds, secondsOf(find));
    for (int set = 0; set < 3; ++set) best[set] = std::min(best[set], secondsOf(scannerCommand(programDirs[set])));
  }
  const double standardRatio = best[0] / findSeconds;
  for (int set = 0; set < 3; ++set) {
    const double ratio = best[set] / findSeconds;
    std::printf("walk of 200,000 entries, %-8s rules: scanner %.3f s, find %.3f s, ratio %.2f "
                "(goal <= 1.3), %+.2f over standard (goal <= +0.10)\n",
                sets[set], best[set], findSeconds, ratio, ratio - standardRatio);
    fs::remove_all(programDirs[set]);
  }
  fs::remove_all(tree);
}

}  // namespace

int main() {
  walkAgainstFind();
  return 0;
}
