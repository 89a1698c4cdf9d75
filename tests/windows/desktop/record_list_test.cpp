// The Win32 record list: the texts the loader's rows become (names an operator can tell apart),
// check marks, sorting by header, the preview of a clicked row, the context menu and the commands
// around the list.
#include <gtest/gtest.h>

#include "desktop/command_ids.h"
#include "desktop/main_window_controls.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/win32_text.h"
#include "desktop_fixture.h"
#include "maintenance/records/maintenance_requests.h"

namespace {

using namespace command_id;
using RecordListTest = MainWindowTest;

// One stored row with the texts the list is expected to show for it. `what` only labels the case
// in the SCOPED_TRACE output, so a failing check names its case.
struct ShownCase {
  std::string what;
  StoredRow stored;
  std::string name;  // as the list shows it
  std::string kind;
  std::string size;
  std::string path;  // as the list shows it
};

// The cases cover several behaviours. Reserved device names such as con, prn and nul are shown
// unchanged. A size of 1024 stays "1024 B", while 1025 becomes "1 KB", so kilobytes begin only
// above 1024 bytes. A row of type 2 shows "---" for its size. A name ending in a dot or a blank is
// quoted in both the name and the path column. The scanner's error text is replaced by a shorter
// fixed text in both columns.
TEST_F(RecordListTest, StoredRowsBecomeListTextsWithTrailingBlanksAndDotsInSight) {
  const ShownCase cases[] = {
      {"file", entryRow("f", "T:\\web\\con.asp", 1, 300), "con.asp", "文件", "300 B", "T:\\web\\con.asp"},
      {"directory", entryRow("d", "T:\\web\\prn", 2), "prn", "目录", "---", "T:\\web\\prn"},
      {"1024 bytes", entryRow("k0", "T:\\web\\nul", 1, 1024), "nul", "文件", "1024 B", "T:\\web\\nul"},
      {"1025 bytes", entryRow("k1", "T:\\web\\nul.txt", 1, 1025), "nul.txt", "文件", "1 KB", "T:\\web\\nul.txt"},
      {"trailing dot", entryRow("dot", "T:\\web\\a.", 1, 1), "'a.'", "文件", "1 B", "T:\\web\\'a.'"},
      {"trailing blank", entryRow("blank", "T:\\网站\\备份 ", 1, 1), "'备份 '", "文件", "1 B",
       "T:\\网站\\'备份 '"},
      {"scanner's error text", StoredRow{"e", "（读取文件名时发生错误！）", "（读取文件名时发生错误！）", "9", "1"},
       "（文件名有错误）", "文件", "9 B", "（文件名有错误）"},
  };
  // Rows go into the store before openWindow, so the window's first load reads them.
  for (const ShownCase& c : cases) insertRow(c.stored);
  // The time column shows when the scanner recorded the row.
  ASSERT_EQ(qevExecuteSql("update fileinfo set filetime = '2026-12-10 08:09:10'"), 1);
  // Opened only after the update, so the loaded rows already carry the updated time.
  openWindow();

  ASSERT_EQ(window->recordList().rows(), static_cast<int>(std::size(cases)));
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows are found by id through rowOf rather than by insertion order, since the test does not
    // depend on the order the list loads them in.
    const int row = rowOf(c.stored.id);
    ASSERT_GE(row, 0);
    // Column 0 numbers the rows from 1 by their position in the list: row 0 shows "1", row 6 shows
    // "7".
    EXPECT_EQ(window->recordList().text(row, 0), std::to_string(row + 1));
    EXPECT_EQ(window->recordList().text(row, 1), c.name);
    EXPECT_EQ(window->recordList().text(row, 2), c.kind);
    EXPECT_EQ(window->recordList().text(row, 3), c.size);
    EXPECT_EQ(window->recordList().text(row, 4), "2026-12-10 08:09:10");
    // Column 5 is the status. Every freshly inserted row shows the same untouched status text.
    EXPECT_EQ(window->recordList().text(row, 5), "未处理");
    EXPECT_EQ(window->recordList().text(row, 6), c.path);
  }
  // The control holds the same texts.
  wchar_t cell[256] = {};
  // The cell is read straight from the control with LVM_GETITEMTEXTW, so the control and
  // recordList() are checked against each other. A cchTextMax of 255 keeps the last of the 256
  // zeroed characters as the terminator.
  LVITEMW item{};
  item.iSubItem = 1;
  item.pszText = cell;
  item.cchTextMax = 255;
  const int row = rowOf("blank");
  SendMessageW(window->control(kRecordList), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(qevFromWindowText(cell), "'备份 '");
}

// Check marks live only in the list rows: a refresh reloads the rows and drops every mark.
TEST_F(RecordListTest, CheckAllAndNoneMarkEveryRowAndAReloadLosesTheMarks) {
  insertRow(entryRow("1", "T:\\web\\a.", 1));
  insertRow(entryRow("2", "T:\\web\\b.", 1));
  openWindow();
  command(kCheckAll);
  EXPECT_TRUE(window->recordList().isChecked(0));
  EXPECT_TRUE(window->recordList().isChecked(1));
  command(kUncheckAll);
  EXPECT_FALSE(window->recordList().isChecked(0));
  // Row 1 is marked by hand rather than by check-all, which shows that a reload drops marks
  // whichever way they were set.
  window->recordList().setChecked(1, true);
  command(kRefresh);
  EXPECT_FALSE(window->recordList().isChecked(1));
}

// Of the 10005 inserted rows, the list and the control each hold 10000, so 5 are left out.
// Check-all still reaches index 9999, the last loaded row.
TEST_F(RecordListTest, AReloadStopsAtTenThousandRowsAndCheckAllReachesTheLast) {
  std::vector<std::string> statements;
  for (int i = 0; i < 10005; ++i) {
    const StoredRow row = entryRow(std::to_string(i), "T:\\n" + std::to_string(i) + ".", 1, 1);
    statements.push_back("insert into fileinfo (filenameid, filename, filepath, filesize, filesize2, "
                         "CompactDatabase, fileinfo, filetype) values ('" + row.id + "', '" + row.filename +
                         "', '" + row.filepath + "', 1, 0, '0', '未处理', 1)");
  }
  // As with qevExecuteSql above, the assertion expects 1 when the whole statement list has run.
  ASSERT_EQ(qevExecuteSqlList(statements), 1);
  openWindow();
  EXPECT_EQ(window->recordList().rows(), 10000);
  EXPECT_EQ(SendMessageW(window->control(kRecordList), LVM_GETITEMCOUNT, 0, 0), 10000);
  command(kCheckAll);
  EXPECT_TRUE(window->recordList().isChecked(9999));
  command(kRefresh);
  EXPECT_FALSE(window->recordList().isChecked(9999));
}

// Sizes 10, 5000 and 700. The first click on column 3 sorts descending (5000, 700, 10); a second
// click on the same header flips to ascending.
TEST_F(RecordListTest, HeaderClicksToggleTheDirectionAndReorderTheRows) {
  insertRow(entryRow("small", "T:\\a.", 1, 10));
  insertRow(entryRow("large", "T:\\b.", 1, 5000));
  insertRow(entryRow("middle", "T:\\c.", 1, 700));
  openWindow();
  NMLISTVIEW click{};
  click.hdr.hwndFrom = window->control(kRecordList);
  click.hdr.idFrom = kRecordList;
  click.hdr.code = LVN_COLUMNCLICK;
  click.iSubItem = 3;  // filesize desc
  // The column-click notification is sent to the main window as the list would send it, so the
  // window's handler runs without a real mouse click. The same struct serves both clicks.
  SendMessageW(window->window(), WM_NOTIFY, kRecordList, reinterpret_cast<LPARAM>(&click));
  // Column 7 holds the ids given to entryRow, so the row order can be read by id.
  EXPECT_EQ(column(7), (std::vector<std::string>{"large", "middle", "small"}));
  SendMessageW(window->window(), WM_NOTIFY, kRecordList, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(column(7), (std::vector<std::string>{"small", "middle", "large"}));
  // Checked after the header-driven reorders, when the range button must be enabled.
  EXPECT_TRUE(IsWindowEnabled(window->control(kToday)));  // range buttons usable after every reload
}

// helpPaneFlag 1 means the help pane is shown. A row click switches to the preview and sets it to
// 0. A later refresh empties the preview text, but the flag stays 0.
TEST_F(RecordListTest, AClickedRowSwapsTheHelpPaneForThePreviewForGood) {
  insertRow(entryRow("d", "T:\\web\\prn", 2));
  openWindow();
  ASSERT_EQ(window->helpPaneFlag(), 1);
  // Index -1 is a click that hit no row.
  window->onRecordRowClicked(-1);  // no row hit: nothing happens
  EXPECT_EQ(window->helpPaneFlag(), 1);
  window->onRecordRowClicked(0);
  EXPECT_EQ(window->helpPaneFlag(), 0);
  EXPECT_EQ(GetWindowLongPtrW(window->control(kHelpPane), GWL_STYLE) & WS_VISIBLE, 0);
  EXPECT_NE(GetWindowLongPtrW(window->control(kPreviewPane), GWL_STYLE) & WS_VISIBLE, 0);
  // The preview text is three CRLF pairs followed by a line naming the directory row's path.
  EXPECT_EQ(qevWindowText(window->control(kPreviewPane)), "\r\n\r\n\r\n当前选择的目录名是“T:\\web\\prn”");
  command(kRefresh);
  EXPECT_EQ(qevWindowText(window->control(kPreviewPane)), "");
  EXPECT_EQ(window->helpPaneFlag(), 0);
}

// menuChoice is the entry the fixture's menu returns, and lastMenu records the entries shown. The
// chosen command is posted, so shownFolders stays empty until pumpUntil runs the queued messages.
TEST_F(RecordListTest, TheContextMenuOpensTheFolderOfTheRightClickedEntry) {
  insertRow(entryRow("f", "T:\\web\\con.asp", 1, 3));
  openWindow();
  menuChoice = kOpenContainingFolder;
  window->onRecordContextMenu(0, POINT{0, 0});
  ASSERT_EQ(lastMenu.size(), 1u);
  EXPECT_EQ(lastMenu[0].caption, "打开文件所在目录");
  // The chosen command arrives after the notification was answered.
  EXPECT_TRUE(shownFolders.empty());
  ASSERT_TRUE(pumpUntil([&] { return !shownFolders.empty(); }, std::chrono::seconds(5)));
  std::u16string expected;
  // The expected text is the entry's full path widened to UTF-16, not its parent directory.
  qevAnsiToWide("T:\\web\\con.asp", expected);
  EXPECT_EQ(shownFolders[0], expected);

  // With showing the folder made to fail, sending the command directly must show the failure
  // prompt.
  showInFolderWorks = false;
  command(kOpenContainingFolder);
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].text, "打开文件所在目录失败，请重试！");
}

// The first clear gets no queued answer and acts as No, so the one row stays. After Yes, the
// prompts are the first question, the second question and the information message at index 2.
TEST_F(RecordListTest, ClearRecordsAsksThenEmptiesTheStoreAndTheList) {
  insertRow(entryRow("f", "T:\\web\\con.asp", 1, 3));
  openWindow();
  command(kClearRecords);  // No: nothing changes
  EXPECT_EQ(window->recordList().rows(), 1);
  prompter.answerNext(PromptAnswer::Yes);
  command(kClearRecords);
  EXPECT_EQ(window->recordList().rows(), 0);
  ASSERT_EQ(prompter.shown().size(), 3u);
  EXPECT_EQ(prompter.shown()[2].text, "数据库中的日志记录已经清空！\r\n\r\n\r\n下一步，请重新扫描网站目录中的文件。");
  EXPECT_EQ(prompter.shown()[2].icon, MessageIcon::Information);
}

// The flag is zeroed first. Yes sets it to 1. The second command, with the request running, shows
// an OK/Cancel prompt (index 1); with no answer queued, the reply counts as Cancel, which clears
// the flag back to 0.
TEST_F(RecordListTest, TheMaintenanceRequestsSetTheirFlagsOnYesAndClearThemOnCancel) {
  openWindow();
  qevCheckFilesRequest().set(0);
  prompter.answerNext(PromptAnswer::Yes);
  command(kCheckFilesRequest);
  EXPECT_EQ(qevCheckFilesRequest().get(), 1);
  command(kCheckFilesRequest);  // running: Cancel gives it up
  EXPECT_EQ(qevCheckFilesRequest().get(), 0);
  EXPECT_EQ(prompter.shown()[1].buttons, PromptButtons::OkCancel);
}

// A window placed by followPlaceOf takes the list's right and bottom edges. The list keeps equal
// side margins: with a left of 10, its width is 1200 - 20 = 1180. The preview pane is placed from
// the bottom edge with a fixed height.
TEST_F(RecordListTest, OnlyTheSecondAndLaterSizeEventsLayTheListAndPanesOut) {
  openWindow();
  const auto placeOf = [this](int id) {
    RECT place{};
    GetWindowRect(window->control(id), &place);
    // Converts the screen rectangle to the main window's client coordinates, treating the RECT as
    // two POINTs.
    MapWindowPoints(nullptr, window->window(), reinterpret_cast<POINT*>(&place), 2);
    return place;
  };
  // A hidden window may be made without a size event; the first one, whenever it comes, is the
  // one of the creation and leaves the places as they are.
  const RECT before = placeOf(kRecordList);
  // Runs only when the window has seen no size event yet, so this onSize is the first one.
  if (window->sizeEventCount() == 0) {
    window->onSize(1200, 800);
    const RECT after = placeOf(kRecordList);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
  }
  // A hidden 1x1 child window stands for any window placed over the list.
  HWND follower = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, window->window(), nullptr, nullptr, nullptr);
  window->followPlaceOf(kRecordList, follower);
  window->onSize(1200, 800);
  const RECT followed = placeOf(kRecordList);
  RECT followerPlace{};
  GetWindowRect(follower, &followerPlace);
  MapWindowPoints(nullptr, window->window(), reinterpret_cast<POINT*>(&followerPlace), 2);
  EXPECT_EQ(followerPlace.right, followed.right);  // a window in the list's place follows it
  EXPECT_EQ(followerPlace.bottom, followed.bottom);
  RECT list{};
  GetWindowRect(window->control(kRecordList), &list);
  MapWindowPoints(nullptr, window->window(), reinterpret_cast<POINT*>(&list), 2);
  EXPECT_EQ(list.right - list.left, 1200 - 2 * list.left);
  EXPECT_EQ(list.bottom, 800 - desktop::kListBottomMargin);
  RECT pane{};
  GetWindowRect(window->control(kPreviewPane), &pane);
  MapWindowPoints(nullptr, window->window(), reinterpret_cast<POINT*>(&pane), 2);
  EXPECT_EQ(pane.top, 800 - desktop::kPaneTopFromBottom);
  EXPECT_EQ(pane.bottom - pane.top, desktop::kPaneHeight);
}

}  // namespace
