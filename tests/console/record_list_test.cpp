// The record list: what the loader makes of stored rows, the query order and the header clicks.
#include <gtest/gtest.h>

#include "desktop/command_ids.h"
#include "console/main_window_fixture.h"
#include "maintenance/records/record_query.h"
#include "maintenance/records/record_table.h"

namespace {

using RecordListTest = MainWindowTest;

// One stored row together with the texts expected in its name, kind, size and path columns.
struct LoaderCase {
  std::string what;
  StoredRow stored;
  std::string name;
  std::string kind;
  std::string size;
  std::string path;
};

TEST_F(RecordListTest, LoaderTurnsStoredRowsIntoListTexts) {
  // A 0xff byte is never valid UTF-8; the expected name keeps it byte for byte instead of
  // replacing it.
  const std::string invalidUtf8Name = std::string("bad\xff") + "name";
  // Kind 1 is a file and 2 a directory; any other kind shows "（未知）" and, like a directory, "---"
  // as its size. Sizes up to 1024 show in bytes and larger ones in whole KB, so 1025 gives "1 KB"
  // and 3221225472 / 1024 gives 3145728 KB.
  const LoaderCase cases[] = {
      {"file", entryRow("f", "/srv/www/con.asp", 1, 300), "con.asp", "文件", "300 B", "/srv/www/con.asp"},
      {"directory", entryRow("d", "/srv/www/prn", 2), "prn", "目录", "---", "/srv/www/prn"},
      {"unknown kind", entryRow("u", "/srv/www/aux", 7, 5000), "aux", "（未知）", "---", "/srv/www/aux"},
      {"1024 bytes", entryRow("k0", "/srv/www/nul", 1, 1024), "nul", "文件", "1024 B", "/srv/www/nul"},
      {"1025 bytes", entryRow("k1", "/srv/www/nul.txt", 1, 1025), "nul.txt", "文件", "1 KB", "/srv/www/nul.txt"},
      // A size past 2 GiB keeps its value instead of stopping at 2,147,483,647 bytes.
      {"3 GiB", entryRow("g", "/srv/www/big.", 1, 3221225472ULL), "big.", "文件", "3145728 KB", "/srv/www/big."},
      {"name outside ASCII", entryRow("c", "/srv/网站/备份 ", 1, 1), "备份 ", "文件", "1 B", "/srv/网站/备份 "},
      {"name that is not UTF-8", entryRow("b", "/srv/" + invalidUtf8Name, 1, 2), invalidUtf8Name, "文件", "2 B",
       "/srv/" + invalidUtf8Name},
      {"scanner's error text", StoredRow{"e", "（读取文件名时发生错误！）", "（读取文件名时发生错误！）", "9", "1"},
       "（文件名有错误）", "文件", "9 B", "（文件名有错误）"},
  };
  // The rows go in before openWindow, so the window's first load already lists them.
  for (const LoaderCase& c : cases) insertRow(c.stored);
  // The time column shows when the scanner recorded the row.
  ASSERT_EQ(qevExecuteSql("update fileinfo set filetime = '2026-12-10 08:09:10'"), 1);
  openWindow();

  ASSERT_EQ(window->recordList().rows(), static_cast<int>(std::size(cases)));
  for (const LoaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int row = rowOf(c.stored.id);
    ASSERT_GE(row, 0);
    // Column 0 holds the 1-based position of the row in the list, not the stored id.
    EXPECT_EQ(window->recordList().text(row, 0), std::to_string(row + 1));
    EXPECT_EQ(window->recordList().text(row, 1), c.name);
    EXPECT_EQ(window->recordList().text(row, 2), c.kind);
    EXPECT_EQ(window->recordList().text(row, 3), c.size);
    EXPECT_EQ(window->recordList().text(row, 4), "2026-12-10 08:09:10");
    EXPECT_EQ(window->recordList().text(row, 5), "未处理");
    EXPECT_EQ(window->recordList().text(row, 6), c.path);
  }
}

// Today starts at the current date. Yesterday is the half-open day before it, so 2026-03-01 goes
// back to 02-28 and leap-year 2028-03-01 goes back to 02-29. Three days starting 2027-01-01 reach
// 2026-12-30, and a week starting 2027-01-03 reaches 2026-12-28. All time gives no condition at
// all.
TEST(RangeCondition, DaysAreCountedBackOverMonthAndYearEnds) {
  struct Case {
    int year, month, day;
    int range;
    std::string condition;
  };
  const Case cases[] = {
      {2026, 12, 13, kRangeToday, "filetime >= '2026-12-13'"},
      {2026, 3, 1, kRangeYesterday, "filetime >= '2026-02-28' and filetime < '2026-03-01'"},
      {2028, 3, 1, kRangeYesterday, "filetime >= '2028-02-29' and filetime < '2028-03-01'"},
      {2027, 1, 1, kRangeThreeDays, "filetime >= '2026-12-30'"},
      {2027, 1, 3, kRangeWeek, "filetime >= '2026-12-28'"},
      {2027, 1, 3, kRangeAll, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    // Only the date and a late hour are set, so an hour near midnight must not move the counted
    // day.
    std::tm now{};
    now.tm_year = c.year - 1900;
    now.tm_mon = c.month - 1;
    now.tm_mday = c.day;
    now.tm_hour = 23;
    EXPECT_EQ(qevRangeCondition(c.range, now), c.condition);
  }
}

TEST(RecordRowTexts, NameBoundAndSizeTextsOfOddValues) {
  // 102,399 decoded bytes is the longest name that is shown; the odd last byte is dropped.
  const std::string longest = std::string(51199, 'a') + "b";
  // The stored encoding of 51199 'a' plus 'b' is cut to 136532 characters and yields only the
  // 51199 'a's. A full 51200-byte name and an empty stored text both give the error text.
  EXPECT_EQ(qevRecordNameText(storedText(longest).substr(0, 136532)), std::string(51199, 'a'));
  EXPECT_EQ(qevRecordNameText(storedText(std::string(51200, 'a'))), "（文件名有错误）");
  EXPECT_EQ(qevRecordNameText(""), "（文件名有错误）");

  struct Size {
    const char* type;
    const char* stored;
    const char* shown;
  };
  // Only a type of exactly "1" shows a size, so "01" and "" give "---". Zero, negative and
  // non-numeric sizes give "0 B", and leading digits are used, so "2048x" gives 2 KB. The largest
  // 64-bit value / 1024 is 18014398509481983 KB, and a larger number is held at that same value.
  const Size sizes[] = {
      {"1", "0", "0 B"},       {"1", "-5", "0 B"},     {"1", "abc", "0 B"}, {"1", "2048x", "2 KB"},
      {"1", "18446744073709551615", "18014398509481983 KB"}, {"1", "99999999999999999999999", "18014398509481983 KB"},
      {"2", "4096", "---"},    {"", "4096", "---"},    {"01", "4096", "---"},
  };
  for (const Size& size : sizes) {
    EXPECT_EQ(qevRecordSizeText(size.type, size.stored), size.shown) << size.type << " " << size.stored;
  }
}

// Loading an empty store succeeds with no rows. Later, a result without the list's columns and a
// refused statement both return 0 and leave the one listed row in place.
TEST_F(RecordListTest, EmptyStoreGivesEmptyListAndAFailedLoadKeepsTheRows) {
  openWindow();
  EXPECT_EQ(window->recordList().rows(), 0);
  EXPECT_EQ(qevLoadRecordTable(qevSortKeys().listQuery()), 1);

  insertRow(entryRow("a", "/srv/a.", 1, 1));
  window->dispatchCommand(command_id::kRefresh);
  ASSERT_EQ(window->recordList().rows(), 1);

  // Rows without the list's columns, and a statement the store refuses: the list stays.
  EXPECT_EQ(qevLoadRecordTable("select id from fileinfo"), 0);
  EXPECT_EQ(qevLoadRecordTable("select * from nosuchtable"), 0);
  qevQueryRecords(kRangeAll);
  EXPECT_EQ(window->recordList().rows(), 1);
}

// Files of kind 1 come first, "a." before "b.", then the directory; column 7 holds each row's
// stored id.
TEST_F(RecordListTest, RowsComeByKindThenName) {
  insertRow(entryRow("1", "/srv/b.", 1));
  insertRow(entryRow("2", "/srv/prn", 2));
  insertRow(entryRow("3", "/srv/a.", 1));
  openWindow();
  EXPECT_EQ(column(7), (std::vector<std::string>{"3", "1", "2"}));
}

// Each click toggles the first direction, whatever column it is on, and the first key follows
// the clicked column; columns 0, 6 and 7 sort by the stored path.
TEST_F(RecordListTest, HeaderClicksToggleDirectionAcrossColumns) {
  struct Click {
    int column;
    const char* key;
    const char* direction;
  };
  // Directions alternate desc, asc, desc… across clicks on different columns, starting with desc.
  // Column 9, like 0, 6 and 7, sorts by filepath, and the earlier keys shift down behind each new
  // first key.
  const Click clicks[] = {{1, "filename", "desc"}, {3, "filesize", "asc"}, {0, "filepath", "desc"},
                          {6, "filepath", "asc"},  {7, "filepath", "desc"}, {4, "filetime", "asc"},
                          {5, "fileinfo", "desc"}, {2, "filetype", "asc"}, {9, "filepath", "desc"}};
  openWindow();
  for (const Click& click : clicks) {
    window->onRecordHeaderClicked(click.column);
    EXPECT_EQ(qevSortKeys().key(0).column, click.key) << "column " << click.column;
    EXPECT_EQ(qevSortKeys().key(0).direction, click.direction) << "column " << click.column;
  }
  EXPECT_EQ(qevSortKeys().key(1).column, "filename");
  EXPECT_EQ(qevSortKeys().key(2).direction, "asc");
}

TEST_F(RecordListTest, HeaderClickReordersTheList) {
  insertRow(entryRow("small", "/srv/a.", 1, 10));
  insertRow(entryRow("large", "/srv/b.", 1, 5000));
  insertRow(entryRow("middle", "/srv/c.", 1, 700));
  openWindow();
  window->onRecordHeaderClicked(3);  // filesize desc
  EXPECT_EQ(column(7), (std::vector<std::string>{"large", "middle", "small"}));
  window->onRecordHeaderClicked(3);  // filesize asc
  EXPECT_EQ(column(7), (std::vector<std::string>{"small", "middle", "large"}));
  // The range buttons are usable again after every reload.
  EXPECT_TRUE(window->control(command_id::kToday)->isEnabled());
}

// 10005 rows in one batch: the reload keeps only the first 10000, and a refresh rebuilds the rows,
// so the check mark on the last row does not survive.
TEST_F(RecordListTest, ReloadStopsAtTenThousandRowsAndLosesCheckMarks) {
  std::vector<std::string> statements;
  for (int i = 0; i < 10005; ++i) {
    const StoredRow row = entryRow(std::to_string(i), "/srv/n" + std::to_string(i) + ".", 1, 1);
    statements.push_back("insert into fileinfo (filenameid, filename, filepath, filesize, filesize2, "
                         "CompactDatabase, fileinfo, filetype) values ('" + row.id + "', '" + row.filename +
                         "', '" + row.filepath + "', 1, 0, '0', '未处理', 1)");
  }
  ASSERT_EQ(qevExecuteSqlList(statements), 1);
  openWindow();
  EXPECT_EQ(window->recordList().rows(), 10000);
  window->dispatchCommand(command_id::kCheckAll);
  EXPECT_TRUE(window->recordList().isChecked(9999));
  window->dispatchCommand(command_id::kRefresh);
  EXPECT_FALSE(window->recordList().isChecked(9999));
}

// The reason column after the eight of old: the rule's text, nothing for rows of older scans, and
// its header sorts by the stored rule.
TEST_F(RecordListTest, TheReasonColumnShowsTheRuleAndItsHeaderSortsByIt) {
  insertRow(entryRow("old", "/srv/aux", 1));
  insertRow(entryRow("collision", "/srv/Readme", 1));
  insertRow(entryRow("device", "/srv/con", 1));
  ASSERT_EQ(qevExecuteSql("update fileinfo set namerule = 'case-collision' where filenameid = 'collision'"), 1);
  ASSERT_EQ(qevExecuteSql("update fileinfo set namerule = 'device' where filenameid = 'device'"), 1);
  openWindow();
  ASSERT_EQ(window->recordList().rows(), 3);
  EXPECT_EQ(window->recordList().text(rowOf("old"), 8), "");
  EXPECT_EQ(window->recordList().text(rowOf("collision"), 8), "与同目录的名称仅大小写不同");
  EXPECT_EQ(window->recordList().text(rowOf("device"), 8), "设备名");
  // "device" sorts above "case-collision" in descending order, and the old row with no stored rule
  // comes last.
  window->onRecordHeaderClicked(8);  // namerule desc: codes in reverse order, null last
  EXPECT_EQ(qevSortKeys().key(0).column, "namerule");
  EXPECT_EQ(column(7), (std::vector<std::string>{"device", "collision", "old"}));
}

}  // namespace
