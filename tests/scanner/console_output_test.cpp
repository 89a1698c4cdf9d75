// The scanner's console keeps every text, in order, while it writes them out in large pieces,
// and a text shows up without waiting for the end of the run.
#include "scanner/console_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/program_dir.h"

namespace {

std::string contentOf(std::FILE* file) {
  std::fflush(file);
  std::string content;
  std::rewind(file);
  char chunk[65536];
  for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, file)) > 0;) content.append(chunk, read);
  std::fseek(file, 0, SEEK_END);
  return content;
}

TEST(ConsoleOutput, EveryTextComesOutWholeAndInOrderAcrossManyBufferLoads) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::string expected;
  {
    ConsoleOutput console(file);
    for (int i = 0; i < 20000; ++i) {
      const std::string number = std::to_string(i);
      console.print({"\r\n扫描文件 ", number, " - ", "page", number, ".html ..."});
      expected += "\r\n扫描文件 " + number + " - page" + number + ".html ...";
    }
    console.print("\r\n请关闭当前窗口...");
    expected += "\r\n请关闭当前窗口...";
  }
  EXPECT_EQ(contentOf(file), expected);
  std::fclose(file);
}

TEST(ConsoleOutput, ATextShowsUpWithoutAFlushWhileTheProgramGoesOn) {
  TemporaryDir dir;
  const std::string path = dir.path() + "/console";
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  {
    ConsoleOutput console(file);
    console.print("\r\n扫描目录 1 - www ...");
    // The writer sends it out within its delay; the wait is bounded far above that.
    std::string shown;
    for (int wait = 0; wait < 500 && shown.empty(); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::ifstream in(path, std::ios::binary);
      shown.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(shown, "\r\n扫描目录 1 - www ...");
  }
  std::fclose(file);
}

}  // namespace
