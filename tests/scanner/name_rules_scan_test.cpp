// Whole runs of the built scanner with each rule set: the reason stored with every row, the
// case-collision rule over one directory (every member once, a directory before its contents),
// and the totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/files/settings.h"
#include "common/names/name_rules.h"
#include "scanner_fixture.h"

namespace {

using scanner_test::decodedPath;
using scanner_test::ScannerProgramDir;
using scanner_test::touch;

// Path below the root -> stored rule code, in insertion order of the rows.
std::vector<std::pair<std::string, std::string>> recordedRules(const std::string& root) {
  std::vector<std::pair<std::string, std::string>> rows;
  // Rows in id order; the callback returns true to go on, and each path is decoded and stripped of
  // the root, so it reads like /Data/x?.txt.
  qevQueryRows("select * from fileinfo order by id", [&](const StoreRow& row) {
    std::string path, rule;
    row.text("filepath", path);
    row.text("namerule", rule);
    rows.emplace_back(decodedPath(path).substr(root.size()), rule);
    return true;
  });
  return rows;
}

// A key seen twice keeps its first rule, so a doubled row would hide here; the row count is
// checked separately.
std::map<std::string, std::string> asMap(const std::vector<std::pair<std::string, std::string>>& rows) {
  return {rows.begin(), rows.end()};
}

class NameRulesScanTest : public ::testing::Test {
 protected:
  // CON and con differ only in case, as do the file data and the directory Data; x?.txt and
  // CONOUT$ lie one and two levels down.
  NameRulesScanTest() {
    root_ = site_.path();
    std::filesystem::create_directories(root_ + "/Data/deep");
    touch(root_ + "/CON", "a");
    touch(root_ + "/con", "b");
    touch(root_ + "/data", "c");
    touch(root_ + "/Data/x?.txt", "d");
    touch(root_ + "/Data/deep/CONOUT$", "e");
    touch(root_ + "/Data/deep/ok.txt", "f");
    touch(root_ + "/index.html", "g");
    dir_.writeScanList({root_});
  }

  scanner_test::ScannerRun scanWith(const std::string& rules) {
    // The rule set is written to the settings before each run.
    qevWriteSetting(kNameRulesKey, rules);
    return dir_.run();
  }

  ScannerProgramDir dir_;
  TemporaryDir site_;
  std::string root_;
};

TEST_F(NameRulesScanTest, PortableRecordsEveryGroupMemberOnceWithTheFirstRuleItsNameMatches) {
  const scanner_test::ScannerRun run = scanWith("portable");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("其中包含特殊字符或带点的目录 1 个，文件 5 个"), std::string::npos) << run.output;
  const auto rows = recordedRules(root_);
  // Six rows, each name once, even though CON/con and Data/data each form a group.
  EXPECT_EQ(rows.size(), 6u);
  EXPECT_EQ(asMap(rows), (std::map<std::string, std::string>{{"/CON", "device"},
                                                             {"/con", "device"},
                                                             {"/Data", "case-collision"},
                                                             {"/data", "case-collision"},
                                                             {"/Data/x?.txt", "forbidden-character"},
                                                             {"/Data/deep/CONOUT$", "console-device"}}));
  // Index of a path in insertion order; a missing path gives rows.size().
  const auto at = [&](const std::string& path) {
    return std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first == path; }) - rows.begin();
  };
  EXPECT_LT(at("/Data"), at("/Data/x?.txt")) << "a directory is recorded before its contents";
  // Every entry is still visited and counted once.
  EXPECT_NE(run.output.find("累计扫描 2 个目录，7 个文件"), std::string::npos) << run.output;
}

TEST_F(NameRulesScanTest, StandardAndWindowsStoreTheirReasonsAndLookAtNoGroup) {
  // Only the device names are recorded; neither collision group is looked at.
  scanWith("standard");
  EXPECT_EQ(asMap(recordedRules(root_)),
            (std::map<std::string, std::string>{{"/CON", "device"}, {"/con", "device"}}));
  // Adds the console device in deep, but still no collision group.
  scanWith("windows");
  EXPECT_EQ(asMap(recordedRules(root_)), (std::map<std::string, std::string>{{"/CON", "device"},
                                                                             {"/con", "device"},
                                                                             {"/Data/deep/CONOUT$", "console-device"}}));
}

}  // namespace
