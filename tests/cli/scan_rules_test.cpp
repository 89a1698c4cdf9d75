// sorrel scan --rules: which entries each rule set records and with which reason, the set kept
// for later scans, and entries of every set cleaned and restored alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/text/json_text.h"
#include "cli/sorrel_fixture.h"
#include "common/files/settings.h"
#include "common/names/name_rules.h"
#include "support/tree_snapshot.h"

namespace fs = std::filesystem;
using namespace sorrel_test;

namespace {

// Names only the wider sets record, with the reason each gets from portable, and one name the
// standard rules match.
const std::map<std::string, std::string> kPortableReasons = {
    {"what?.html", "含 Windows 禁用的字符"},
    {"a:b.log", "含 Windows 禁用的字符"},
    {"Readme", "与同目录的名称仅大小写不同"},
    {"README", "与同目录的名称仅大小写不同"},
    {"COM¹", "带上标数字的端口名"},
    {"CONOUT$", "控制台设备名"},
    {"con.asp", "设备名加扩展名"},
};

class ScanRulesTest : public ::testing::Test {
 protected:
  // Each test starts from a site holding every name in kPortableReasons plus three ordinary files.
  ScanRulesTest() { makeSite(work_.path() + "/site"); }

  void makeSite(const std::string& site) {
    site_ = site;
    fs::create_directories(site_ + "/docs");
    // Each file's content is its own name.
    for (const auto& [name, reason] : kPortableReasons) writeFile(site_ + "/" + name, name);
    // Ordinary names, one in a subdirectory beside a name that differs from it in more than case.
    writeFile(site_ + "/index.html", "home");
    writeFile(site_ + "/docs/readme", "lower");
    // readme and readme.txt differ in more than case, so neither counts as a case collision.
    writeFile(site_ + "/docs/readme.txt", "other");
  }

  // The recorded rows as path -> reason text, read through sorrel list --json.
  std::map<std::string, std::string> listedReasons() const {
    const SorrelRun list = program_.run({"list", "--json"});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    std::map<std::string, std::string> reasons;
    // Only names from kPortableReasons are looked up; names absent from the list output are left
    // out of the map.
    for (const auto& [name, reason] : kPortableReasons) {
      const std::string path = "\"path\": " + qevJsonString(site_ + "/" + name);
      const std::size_t at = list.out.find(path);
      if (at == std::string::npos) continue;
      // Backs up to the opening brace of the object holding the path. The next "reason" key after
      // it belongs to the same object.
      const std::size_t object = list.out.rfind('{', at);
      const std::size_t key = list.out.find("\"reason\": ", object);
      const std::size_t end = list.out.find(',', key);
      // 10 is the length of "\"reason\": ". The kept value still carries its JSON quotes, hence
      // the qevJsonString on the expected side.
      reasons[name] = list.out.substr(key + 10, end - key - 10);
    }
    return reasons;
  }

  TemporaryDir work_;
  SorrelProgramDir program_;
  std::string site_;
};

TEST_F(ScanRulesTest, PortableRecordsEachNameWithItsReasonAndStandardOnlyWhatItsRulesMatch) {
  const SorrelRun portable = program_.run({"scan", "--rules", "portable", site_});
  EXPECT_EQ(portable.exitCode, 3) << portable.err;
  EXPECT_EQ(portable.err, "");
  EXPECT_NE(portable.out.find("名称规则 portable"), std::string::npos) << portable.out;
  std::map<std::string, std::string> expected;
  for (const auto& [name, reason] : kPortableReasons) expected[name] = qevJsonString(reason);
  EXPECT_EQ(listedReasons(), expected);
  // All seven names are recorded, and the ordinary files are not.
  EXPECT_EQ(rowCount(), static_cast<int>(kPortableReasons.size()));
  // Readme and README are each recorded as a case collision.
  EXPECT_EQ(rowCount("namerule = 'case-collision'"), 2);
  EXPECT_EQ(qevReadSetting(kNameRulesKey), "portable");

  // The standard scan replaces the earlier rows: only con.asp remains, and no rule-set line is
  // printed.
  const SorrelRun standard = program_.run({"scan", "--rules", "standard", site_});
  EXPECT_EQ(standard.exitCode, 3) << standard.err;
  EXPECT_EQ(standard.out.find("名称规则"), std::string::npos) << "the standard scan prints as it always has";
  EXPECT_EQ(listedReasons(), (std::map<std::string, std::string>{{"con.asp", qevJsonString("设备名加扩展名")}}));
  EXPECT_EQ(rowCount(), 1);
}

// The windows set records the device names but neither the forbidden characters nor the case
// collisions.
TEST_F(ScanRulesTest, WindowsRecordsTheDeviceNamesButNotWhatWindowsMerelyCannotHold) {
  ASSERT_EQ(program_.run({"scan", "--rules", "windows", site_}).exitCode, 3);
  EXPECT_EQ(listedReasons(), (std::map<std::string, std::string>{{"COM¹", qevJsonString("带上标数字的端口名")},
                                                                  {"CONOUT$", qevJsonString("控制台设备名")},
                                                                  {"con.asp", qevJsonString("设备名加扩展名")}}));
}

TEST_F(ScanRulesTest, TheChosenSetStaysForTheNextScansAndTheListShowsTheReason) {
  // The set name is accepted in any case. The second scan gives no set and no site, and still
  // records the 3 windows rows.
  ASSERT_EQ(program_.run({"scan", "--rules", "WINDOWS", site_}).exitCode, 3);
  ASSERT_EQ(program_.run({"scan"}).exitCode, 3);
  EXPECT_EQ(rowCount(), 3) << "the saved windows set was used again";

  const SorrelRun list = program_.run({"list"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_NE(list.out.find("原因"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("控制台设备名"), std::string::npos) << list.out;
  // The text list shows the reason; only the JSON carries the rule code.
  EXPECT_EQ(list.out.find("console-device"), std::string::npos) << "the text shows reasons, not codes";
  EXPECT_NE(program_.run({"list", "--json"}).out.find("\"rule\": \"console-device\""), std::string::npos);
}

TEST_F(ScanRulesTest, AnUnknownSetIsAUsageErrorAndAnUnknownSavedSetScansWithTheStandardRules) {
  const SorrelRun wrong = program_.run({"scan", "--rules", "strict", site_});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_NE(wrong.err.find("unknown rule set 'strict' (standard, windows or portable)"), std::string::npos)
      << wrong.err;
  // An unknown set is refused before anything starts, so no ScanDir.txt is written.
  EXPECT_FALSE(fs::exists(program_.path() + "config/ScanDir.txt")) << "nothing was started or saved";

  // An unknown set already saved in the settings only warns, and the scan falls back to standard,
  // which records con.asp alone.
  ASSERT_EQ(qevWriteSetting(kNameRulesKey, "strict"), 1);
  const SorrelRun scan = program_.run({"scan", site_});
  EXPECT_EQ(scan.exitCode, 3) << scan.err;
  EXPECT_NE(scan.out.find("警告：名称规则“strict”未知（可选 standard、windows、portable），按 standard 规则扫描"),
            std::string::npos)
      << scan.out;
  EXPECT_EQ(rowCount(), 1);
}

// When the set cannot be saved, the scan exits 1 with one error line and prints nothing.
TEST_F(ScanRulesTest, ARuleSetThatCannotBeSavedStartsNoScan) {
  // The settings file's place is taken by a directory, so the set cannot be written.
  fs::create_directory(program_.path() + "Sorrelscan.ini");
  const SorrelRun scan = program_.run({"scan", "--rules", "portable", site_});
  EXPECT_EQ(scan.exitCode, 1);
  EXPECT_EQ(scan.errorLines(), 1u) << scan.err;
  EXPECT_NE(scan.err.find("保存名称规则失败，设置文件“" + program_.path() + "Sorrelscan.ini”无法写入，请重试！"),
            std::string::npos)
      << scan.err;
  EXPECT_EQ(scan.out, "");
}

TEST_F(ScanRulesTest, EntriesOfEverySetAreCleanedAndRestoredAlike) {
  // Mounting a tmpfs needs private mount and pid namespaces; the site is rebuilt on that volume.
  RUN_IN_PRIVATE_MOUNT_AND_PID_NAMESPACES();
  const std::string volume = work_.path() + "/vol";
  fs::create_directories(volume);
  ASSERT_TRUE(MountTmpfs(volume));
  makeSite(volume + "/site");
  const TreeSnapshot before = snapshotTree(site_);
  ASSERT_EQ(program_.run({"scan", "--rules", "portable", site_}).exitCode, 3);

  const SorrelRun clean = program_.run({"clean", "--yes", "--all"});
  EXPECT_EQ(clean.exitCode, 0) << clean.err;
  // All 7 recorded entries are cleaned, whatever rule recorded them, and their rows are marked
  // CompactDatabase 1.
  EXPECT_NE(clean.out.find("成功清理 7 个；未清理 0 个"), std::string::npos) << clean.out;
  const TreeSnapshot left = snapshotTree(site_);
  for (const auto& [name, reason] : kPortableReasons) EXPECT_EQ(left.count("/" + name), 0u) << name;
  EXPECT_EQ(rowCount("CompactDatabase = '1'"), 7);

  const std::size_t at = clean.out.find("Backup directory: ");
  ASSERT_NE(at, std::string::npos) << clean.out;
  // 18 is the length of "Backup directory: ". The rest of that line is the backup path passed to
  // restore.
  const std::string backup = clean.out.substr(at + 18, clean.out.find('\n', at) - at - 18);
  const SorrelRun restore = program_.run({"restore", "--yes", backup});
  EXPECT_EQ(restore.exitCode, 0) << restore.err;
  EXPECT_EQ(snapshotTree(site_), before);
  // Restore brings the tree back exactly and sets the case-collision rows back to CompactDatabase
  // 0.
  EXPECT_EQ(rowCount("namerule = 'case-collision' and CompactDatabase = '0'"), 2);
}

}  // namespace
