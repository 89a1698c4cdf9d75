// The scanner's walk against `find` on the same warm tree of 200,000 entries, once for each
// name rule set (the recording speed is measured by scanner_recording): against
// `find -printf '%s %p\n'`, which looks at every entry, against plain `find`, which only reads
// the directories, and both again with the scanner's console on a pseudo-terminal (through
// `script`) instead of /dev/null. Prints the ratios; sets no thresholds.
//
// bench_scanner_walk [OTHER_SORRELSCAN]: also measures another build of the scanner (an older
// one, say) in the same rounds, so that both meet the same load.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A program directory with the given scanner and an empty store, scanning one root with the
// given name rules.
std::string makeProgramDir(const std::string& scanner, const std::string& scanRoot, const std::string& nameRules) {
  const std::string dir = makeTemporaryDirectory("sorrel-bench-program") + "/";
  fs::create_directories(dir + "config");
  fs::copy_file(scanner, dir + "Sorrelscan");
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

// The scanner with its console on a pseudo-terminal that `script` reads as fast as it can.
std::string scannerOnTerminalCommand(const std::string& programDir) {
  return "script -qfec \"'" + programDir + "Sorrelscan' /FileScan </dev/null\" /dev/null >/dev/null 2>&1";
}

struct Measured {
  std::string scanner;
  std::string label;
  std::string programDirs[3];
  double best[3] = {1e9, 1e9, 1e9};
  double bestOnTerminal[3] = {1e9, 1e9, 1e9};
};

void walkAgainstFind(const std::vector<std::pair<std::string, std::string>>& scanners) {
  const std::string tree = makeTemporaryDirectory("sorrel-bench-tree");
  makeTree(tree, 200, 999, ".html");  // 200 + 199,800 entries
  const std::string findPrintf = "find '" + tree + "' -printf '%s %p\\n' >/dev/null";
  const std::string findPlain = "find '" + tree + "' >/dev/null";
  secondsOf(findPrintf);  // warm the tree
  const char* const sets[] = {"standard", "windows", "portable"};
  std::vector<Measured> measured;
  for (const auto& [scanner, label] : scanners) {
    Measured one;
    one.scanner = scanner;
    one.label = label;
    for (int set = 0; set < 3; ++set) one.programDirs[set] = makeProgramDir(scanner, tree, sets[set]);
    measured.push_back(std::move(one));
  }
  // Everything takes turns, round after round, so a machine that gets busier part-way weighs on
  // all alike; each keeps its best round.
  double printfSeconds = 1e9;
  double plainSeconds = 1e9;
  for (int round = 0; round < 5; ++round) {
    printfSeconds = std::min(printfSeconds, secondsOf(findPrintf));
    plainSeconds = std::min(plainSeconds, secondsOf(findPlain));
    for (Measured& one : measured) {
      for (int set = 0; set < 3; ++set) {
        one.best[set] = std::min(one.best[set], secondsOf(scannerCommand(one.programDirs[set])));
        one.bestOnTerminal[set] =
            std::min(one.bestOnTerminal[set], secondsOf(scannerOnTerminalCommand(one.programDirs[set])));
      }
    }
  }
  std::printf("walk of 200,000 entries: find -printf '%%s %%p\\n' %.3f s, plain find %.3f s (plain / -printf %.2f)\n",
              printfSeconds, plainSeconds, plainSeconds / printfSeconds);
  for (const Measured& one : measured) {
    for (int set = 0; set < 3; ++set) {
      std::printf("%s, %-8s rules: console to /dev/null %.3f s, scanner / find -printf %.2f (goal <= 0.5), "
                  "scanner / plain find %.2f (goal <= 1.3)\n",
                  one.label.c_str(), sets[set], one.best[set], one.best[set] / printfSeconds,
                  one.best[set] / plainSeconds);
      std::printf("%s, %-8s rules: console to a terminal %.3f s, scanner / find -printf %.2f, "
                  "scanner / plain find %.2f\n",
                  one.label.c_str(), sets[set], one.bestOnTerminal[set], one.bestOnTerminal[set] / printfSeconds,
                  one.bestOnTerminal[set] / plainSeconds);
      fs::remove_all(one.programDirs[set]);
    }
  }
  fs::remove_all(tree);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<std::string, std::string>> scanners = {{std::string(SORREL_DIST_DIR) + "/Sorrelscan", "this scanner"}};
  if (argc > 1) scanners.emplace_back(argv[1], "other scanner");
  walkAgainstFind(scanners);
  return 0;
}
