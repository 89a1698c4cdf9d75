// The temporary directories of tests/support/program_dir.h for the Windows build: made below the
// Wine prefix's temporary folder, the store made by the build's own store maker.
#include "support/program_dir.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "common/files/exe_dir.h"
#include "common/platform/process.h"

namespace {

// Draws a random name below the system temporary folder and returns the first one that
// create_directory actually makes. create_directory returns false when the path already exists, so
// a name already taken is retried, up to 100 times before throwing.
std::string makeTemporaryDirectory() {
  // Seeded once per process from random_device and shared by every call, so successive directories
  // in one run draw different numbers.
  static std::mt19937 numbers{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sorrel-test-" + std::to_string(numbers()));
    if (std::filesystem::create_directory(path)) {
      // u8string yields char8_t text, which does not convert implicitly, so its bytes are copied
      // into a plain std::string.
      const std::u8string text = path.u8string();
      return std::string(text.begin(), text.end());
    }
  }
  throw std::runtime_error("cannot make a temporary directory");
}

}  // namespace

TemporaryDir::TemporaryDir() : path_(makeTemporaryDirectory()) {}

TemporaryDir::~TemporaryDir() {
  std::error_code ignored;
  // Removal errors land in the error_code and are dropped, so the destructor never throws.
  std::filesystem::remove_all(std::filesystem::u8path(path_), ignored);
}

// The trailing backslash lets path_ act as a prefix, so "config" and other names are appended to
// it directly.
TemporaryProgramDir::TemporaryProgramDir() : path_(makeTemporaryDirectory() + "\\") {
  std::filesystem::create_directories(std::filesystem::u8path(path_ + "config"));
  // The arguments follow the store maker's usage: schema file first, then the store file to
  // create.
  const std::vector<std::string> make{std::string(SORREL_BINARY_DIR) + "/tools/sorrel_make_store.exe",
                                      std::string(SORREL_SOURCE_DIR) + "/common/store/schema.sql", store()};
  int exitCode = -1;
  std::string output;
  const auto collect = [&output](const char* bytes, std::size_t count) { output.append(bytes, count); };
  // Both a process that cannot be run and a nonzero exit throw, with the collected output in the
  // message.
  if (!sorrel::platform::runCollectingOutput(make, collect, exitCode) || exitCode != 0) {
    throw std::runtime_error("cannot make the data store " + store() + " (exit " + std::to_string(exitCode) +
                             "): " + output);
  }
  // The override comes last because a constructor that throws runs no destructor, so a failed
  // setup leaves nothing overridden.
  qevOverrideExeDirForTesting(path_);
}

TemporaryProgramDir::~TemporaryProgramDir() {
  // Reset before the directory is removed.
  qevOverrideExeDirForTesting("");
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::u8path(path_), ignored);
}

int runShell(const std::string& command) { return std::system(command.c_str()); }
