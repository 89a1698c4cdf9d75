// The monitor-log view of the Win32 window, hidden: command 1003 puts the imported rows in the
// record list's place with the log query below, the query and the display filters narrow them,
// a header click sorts them, the record list's commands bring the record list back, and the
// whitelist and report commands work on the checked rows through their dialogs.
#include <gtest/gtest.h>

#include "common/files/path_text.h"
#include "common/platform/files.h"
#include "common/text/check_value.h"
#include "desktop/command_ids.h"
#include "desktop/monitor_log_view_texts.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/monitor_log_commands.h"
#include "desktop_win32/monitor_log_view.h"
#include "desktop_win32/report_list.h"
#include "desktop_win32/win32_text.h"
#include "desktop_fixture.h"
#include "maintenance/report/report_command.h"
#include "maintenance/report/whitelist_command.h"
#include "support/monitor_log_rows.h"
#include "windows_fixture.h"

namespace {

using namespace command_id;
namespace column = monitor_log_column;

// Sets only the four fields these tests filter and sort on. The other fields keep LogRowFields'
// defaults.
LogRowFields logRow(const std::string& ip, const std::string& time, const std::string& category,
                    const std::string& path) {
  LogRowFields fields;
  fields.serverIp = ip;
  fields.time = time;
  fields.category = category;
  fields.path = path;
  return fields;
}

// Shown in the window: the window itself is hidden in these tests.
bool shown(HWND control) { return control != nullptr && (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0; }

// GetWindowRect gives screen coordinates. Mapping both corners, as two POINTs, into the parent's
// client coordinates makes places comparable between controls under the same parent.
RECT placeOf(HWND control) {
  RECT place{};
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// Two controls share a place only when their rectangles are equal in parent coordinates. This is
// how a frame is shown to cover exactly the record list's area.
bool samePlace(HWND a, HWND b) {
  const RECT first = placeOf(a);
  const RECT second = placeOf(b);
  return EqualRect(&first, &second) != FALSE;
}

class MonitorLogViewTest : public MainWindowTest {
 protected:
  // The view is an attachment of the window, made the first time it is asked for.
  MonitorLogView& view() { return window->attachment<MonitorLogView>(); }

  // Reads one column for every row the view shows, top to bottom, so the tests check order as well
  // as content.
  std::vector<std::string> viewColumn(int index) {
    std::vector<std::string> texts;
    for (int row = 0; row < view().rows(); ++row) texts.push_back(view().text(row, index));
    return texts;
  }

  // A choice in a list of the query, as the operator makes it.
  void choose(int id, const std::string& text) {
    // CB_FINDSTRINGEXACT with a start of -1 searches the whole list. A text that is not present
    // gives a negative index and stops the test.
    HWND list = view().choiceList(id);
    const auto index = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(qevToWindowText(text).c_str()));
    ASSERT_GE(index, 0) << text;
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Setting the selection by message sends no notification, so the CBN_SELCHANGE an operator's
    // choice would cause is sent to the query panel here.
    SendMessageW(view().queryPanel(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }
  // A keyword typed into 1028, then the focus moves on.
  void typeKeyword(const std::string& text) {
    HWND list = view().choiceList(kKeywordFilter);
    qevSetWindowText(list, text);
    // The kill-focus notification is what the view is expected to act on after typing. Setting the
    // text alone changes nothing.
    SendMessageW(view().queryPanel(), WM_COMMAND, MAKEWPARAM(kKeywordFilter, CBN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(list));
  }
  // A keyword typed into 1028 and Enter pressed, the key going through the window's dialog keys
  // as the program's message loop sends it.
  void typeKeywordAndEnter(const std::string& text) {
    HWND list = view().choiceList(kKeywordFilter);
    qevSetWindowText(list, text);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // The key must go to the combo box's edit child, found through GetComboBoxInfo, because that
    // is the window a real key press reaches.
    ASSERT_TRUE(GetComboBoxInfo(list, &info));
    for (const UINT message : {WM_KEYDOWN, WM_CHAR, WM_KEYUP}) {
      MSG key{info.hwndItem, message, message == WM_CHAR ? WPARAM{L'\r'} : WPARAM{VK_RETURN}, 0, 0, {}};
      // IsDialogMessageW gives the window its dialog key handling, which may act on Enter itself.
      // Only keys it does not take are translated and dispatched.
      if (!IsDialogMessageW(window->window(), &key)) {
        TranslateMessage(&key);
        DispatchMessageW(&key);
      }
    }
  }
  // A click on the check box of a display filter.
  void clickBox(int id) {
    // BM_CLICK toggles the box and notifies its parent, as a mouse click does.
    SendMessageW(window->control(id), BM_CLICK, 0, 0);
  }
  void clickHeader(int index) {
    NMLISTVIEW click{};
    click.hdr.hwndFrom = view().list();
    click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(view().list()));
    click.hdr.code = LVN_COLUMNCLICK;
    // A header click concerns no row, so iItem is -1. The notification goes to the list's parent,
    // where a list view sends its notifications.
    click.iItem = -1;
    click.iSubItem = index;
    SendMessageW(GetParent(view().list()), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
  }
  // The confirmation dialog answers: its title and texts are kept, its confirm button is clicked
  // with a Yes to its question.
  void confirmDialogs() {
    // Replaces the operator for every modal dialog. It keeps the title and item 1046's text, and
    // queues a Yes for the question the confirmation asks. It then clicks 1077 and then IDOK, each
    // only if the dialog has that item and has not already ended.
    dialogScript = [this](ModalDialog& dialog) {
      dialogTitle = qevWindowText(dialog.window());
      dialogTexts = qevItemText(dialog.window(), 1046);
      prompter.answerNext(PromptAnswer::Yes);
      for (const int id : {1077, IDOK}) {
        if (dialog.item(id) != nullptr && !dialog.ended()) dialog.click(id);
      }
    };
  }

  std::string dialogTitle;
  std::string dialogTexts;
  // A temporary directory for the files the report test makes.
  TemporaryDir site;
};

TEST_F(MonitorLogViewTest, CommandShowsTheLogRowsInTheListsPlaceAndTheRecordListComesBack) {
  // One record-list row, so the record list has something to show when it comes back.
  insertRow(entryRow("1_a", "C:\\www\\con.asp", 1, 10));
  insertMonitorLogRow(logRow("10.0.0.1", "09:00:00", "正常文件", "C:\\www\\old.php"));
  const std::string key =
      insertMonitorLogRow(logRow("10.0.0.2", "10:00:00", kSuspiciousCategoryText, "C:\\www\\new.php"));
  openWindow();
  EXPECT_EQ(window->findAttachment<MonitorLogView>(), nullptr);  // made on first use

  command(kShowLogRows);
  ASSERT_TRUE(view().inPlace());
  EXPECT_TRUE(shown(GetParent(view().list())));
  EXPECT_FALSE(shown(window->control(kRecordList)));
  // The view's frame must cover exactly the area the record list had.
  EXPECT_TRUE(samePlace(GetParent(view().list()), window->control(kRecordList)));
  EXPECT_TRUE(shown(view().queryPanel()));
  EXPECT_FALSE(shown(window->control(kHelpPane)));
  for (const int id : {kServerFilter, kActionFilter, kKindFilter, kKeywordFilter}) {
    EXPECT_TRUE(shown(view().choiceList(id))) << id;
  }
  for (const int id : {kRefillFilters, kFilterDefaults, kShowWhitelistFiles, kShowSuspiciousFiles, kShowTrojanFiles,
                       kWhitelist, kReportSuspicious}) {
    EXPECT_TRUE(shown(window->control(id))) << id;
  }
  EXPECT_EQ(qevItemText(window->window(), kWhitelist), "加入白名单");
  EXPECT_EQ(qevItemText(window->window(), kReportSuspicious), "上报可疑文件");

  const char* headers[] = {"序号", "服务器IP", "时间", "动作", "文件路径", "文件类别", "说明", "文件大小", "id"};
  for (int c = 0; c < column::kCount; ++c) {
    wchar_t title[32] = {};
    LVCOLUMNW definition{};
    definition.mask = LVCF_TEXT;
    definition.pszText = title;
    definition.cchTextMax = 31;
    ASSERT_TRUE(SendMessageW(view().list(), LVM_GETCOLUMNW, c, reinterpret_cast<LPARAM>(&definition)));
    EXPECT_EQ(qevFromWindowText(title), headers[c]);
  }
  const auto extended = SendMessageW(view().list(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  EXPECT_TRUE(extended & LVS_EX_CHECKBOXES);
  // Newest first without any header click: the 10:00 row comes before the 09:00 row.
  EXPECT_EQ(viewColumn(column::kPath), (std::vector<std::string>{"C:\\www\\new.php", "C:\\www\\old.php"}));
  EXPECT_EQ(view().text(0, column::kNumber), "1");
  EXPECT_EQ(view().text(0, column::kCategory), kSuspiciousCategoryText);
  EXPECT_EQ(view().text(0, column::kKey), key);
  // Rows load unchecked.
  EXPECT_FALSE(view().isChecked(0));

  // The view follows the list's place when the window is resized (a size event as the system
  // sends it; a hidden window may be made without one, and the first leaves the places alone).
  const RECT before = placeOf(GetParent(view().list()));
  const auto resize = [this](int width, int height) {
    SendMessageW(window->window(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  };
  // A first size event may leave the places alone, so one is sent if none has come yet. The 1300
  // by 900 event is then a real change of size.
  if (window->sizeEventCount() == 0) resize(1000, 680);
  resize(1300, 900);
  const RECT after = placeOf(GetParent(view().list()));
  EXPECT_FALSE(EqualRect(&before, &after));
  EXPECT_TRUE(samePlace(GetParent(view().list()), window->control(kRecordList)));
  // The query panel takes the help pane's top edge, since the help pane is hidden while the view
  // is in place.
  EXPECT_EQ(placeOf(view().queryPanel()).top, placeOf(window->control(kHelpPane)).top);

  // "返回记录列表" in the query gives the refresh.
  HWND back = GetDlgItem(view().queryPanel(), kRefresh);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(qevWindowText(back), "返回记录列表");
  SendMessageW(back, BM_CLICK, 0, 0);
  EXPECT_FALSE(view().inPlace());
  EXPECT_TRUE(shown(window->control(kRecordList)));
  EXPECT_FALSE(shown(GetParent(view().list())));
  EXPECT_FALSE(shown(view().queryPanel()));
  EXPECT_FALSE(shown(window->control(kWhitelist)));
  EXPECT_TRUE(shown(window->control(kHelpPane)));
  // The record list comes back with its own one row, not the log rows.
  EXPECT_EQ(window->recordList().rows(), 1);
}

TEST_F(MonitorLogViewTest, TheLogQueryAndTheDisplayFiltersNarrowTheView) {
  insertMonitorLogRow(logRow("10.0.0.1", "09:00:00", "正常文件", "C:\\www\\index.php"));
  insertMonitorLogRow(logRow("10.0.0.1", "09:30:00", kSuspiciousCategoryText, "C:\\www\\up\\shell.php"));
  insertMonitorLogRow(logRow("10.0.0.2", "10:00:00", "白名单文件", "C:\\www\\O'Brien.asp"));
  openWindow();
  command(kShowLogRows);
  EXPECT_EQ(qevDropDownCount(view().choiceList(kServerFilter)), 3);  // "（全部）" and the two ips
  EXPECT_EQ(qevWindowText(view().choiceList(kServerFilter)), desktop::kAnyChoiceText);

  choose(kServerFilter, "10.0.0.1");
  EXPECT_EQ(viewColumn(column::kPath), (std::vector<std::string>{"C:\\www\\up\\shell.php", "C:\\www\\index.php"}));
  choose(kKindFilter, "正常文件");
  // The kind filter narrows within the server choice, so both conditions hold at once.
  EXPECT_EQ(viewColumn(column::kPath), (std::vector<std::string>{"C:\\www\\index.php"}));

  command(kFilterDefaults);
  EXPECT_EQ(view().rows(), 3);

  typeKeyword("o'brien");
  // The lower-case keyword matches the path written with capitals, apostrophe included.
  EXPECT_EQ(viewColumn(column::kPath), (std::vector<std::string>{"C:\\www\\O'Brien.asp"}));
  command(kFilterDefaults);
  EXPECT_EQ(view().rows(), 3);
  // Enter runs the query; the window's default button (the scan) is not pressed.
  typeKeywordAndEnter("shell");
  EXPECT_EQ(viewColumn(column::kPath), (std::vector<std::string>{"C:\\www\\up\\shell.php"}));
  // No dialog ran and no message appeared, so Enter ran the query without pressing the scan
  // button.
  EXPECT_EQ(dialogsRun, 0);
  EXPECT_TRUE(prompter.shown().empty());
  command(kFilterDefaults);

  clickBox(kShowSuspiciousFiles);
  EXPECT_EQ(viewColumn(column::kPath), (std::vector<std::string>{"C:\\www\\up\\shell.php"}));
  clickBox(kShowWhitelistFiles);
  // Each box adds its category to what is shown: with both boxes on, the whitelisted 10:00 row
  // comes before the suspicious 09:30 row.
  EXPECT_EQ(viewColumn(column::kPath), (std::vector<std::string>{"C:\\www\\O'Brien.asp", "C:\\www\\up\\shell.php"}));
  EXPECT_TRUE(IsWindowEnabled(window->control(kAllTime)));

  // Rows imported later: their values appear once the lists are refilled.
  insertMonitorLogRow(logRow("10.0.0.3", "11:00:00", "木马文件", "C:\\www\\x.asp"));
  command(kRefillFilters);
  // Refilling reads the servers again: the any-choice text plus three ips now.
  EXPECT_EQ(qevDropDownCount(view().choiceList(kServerFilter)), 4);
  EXPECT_TRUE(IsWindowEnabled(window->control(kRefillFilters)));
}

TEST_F(MonitorLogViewTest, AHeaderClickSortsTheViewAndAgainTurnsItRound) {
  insertMonitorLogRow(logRow("10.0.0.1", "09:00:00", "正常文件", "C:\\b.php"));
  insertMonitorLogRow(logRow("10.0.0.1", "10:00:00", "正常文件", "C:\\a.php"));
  insertMonitorLogRow(logRow("10.0.0.1", "11:00:00", "正常文件", "C:\\c.php"));
  openWindow();
  command(kShowLogRows);
  // Before any click, the view is ordered by time, newest first.
  EXPECT_EQ(viewColumn(column::kPath), (std::vector<std::string>{"C:\\c.php", "C:\\a.php", "C:\\b.php"}));
  clickHeader(column::kPath);
  // The first click sorts the clicked column ascending, and a second click on the same column
  // turns it descending.
  EXPECT_EQ(viewColumn(column::kPath), (std::vector<std::string>{"C:\\a.php", "C:\\b.php", "C:\\c.php"}));
  clickHeader(column::kPath);
  EXPECT_EQ(viewColumn(column::kPath), (std::vector<std::string>{"C:\\c.php", "C:\\b.php", "C:\\a.php"}));
  EXPECT_EQ(view().order().column, column::kPath);
  EXPECT_TRUE(view().order().descending);
}

TEST_F(MonitorLogViewTest, RecordListCommandsBringTheRecordListBackAndCheckMarksFollowTheListInPlace) {
  insertRow(entryRow("1_a", "C:\\www\\con.asp", 1, 10));
  insertMonitorLogRow(logRow("10.0.0.1", "09:00:00", "正常文件", "C:\\a.php"));
  openWindow();
  // Each of these record-list commands must take the view out of place, even when its question is
  // answered No.
  for (const int id : {kRefresh, kClearRecords, kClean, kAllTime, kToday, kLastWeek}) {
    command(kShowLogRows);
    ASSERT_TRUE(view().inPlace());
    prompter.clear();
    command(id);  // every question is answered No
    EXPECT_FALSE(view().inPlace()) << id;
  }
  EXPECT_EQ(window->recordList().rows(), 1);

  command(kShowLogRows);
  command(kCheckAll);
  EXPECT_TRUE(view().isChecked(0));
  // Check marks go to the list in place, so the record list's row stays unchecked.
  EXPECT_FALSE(window->recordList().isChecked(0));
  command(kUncheckAll);
  EXPECT_FALSE(view().isChecked(0));
  command(kRefresh);
  command(kCheckAll);
  // After kRefresh the record list is back in place, so the same command now checks its row.
  EXPECT_TRUE(window->recordList().isChecked(0));
}

TEST_F(MonitorLogViewTest, WhitelistCommandAddsTheCheckedPathsAfterItsDialog) {
  insertMonitorLogRow(logRow("10.0.0.1", "09:00:00", "正常文件", "C:\\www\\upload\\a.php"));
  insertMonitorLogRow(logRow("10.0.0.1", "10:00:00", "正常文件", "C:\\www\\b.php"));
  openWindow();

  // From the record list, the command brings the view and asks for a choice.
  command(kWhitelist);
  // Run from the record list, the command first brings the view into place. With nothing checked
  // it only shows its message, and no dialog opens.
  EXPECT_TRUE(view().inPlace());
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].text, kWhitelistNothingChosenMessage);
  EXPECT_EQ(dialogsRun, 0);

  // Row 1 is upload\a.php, because the view lists the 10:00 b.php row first.
  view().setChecked(1, true);
  confirmDialogs();
  prompter.clear();
  command(kWhitelist);
  EXPECT_EQ(dialogTitle, "白名单文件");
  EXPECT_EQ(dialogTexts, "C:\\www\\upload\\a.php\r\n");
  std::string saved;
  // The whitelist is read back from the program directory's configuration file, with a read limit
  // of 1 << 20 bytes.
  ASSERT_TRUE(sorrel::platform::readFileUnlocked(programDir.path() + "config\\FMExDir.txt", 1 << 20, saved));
  EXPECT_EQ(saved, "C:\\www\\upload\\a.php\r\n");
  ASSERT_EQ(prompter.shown().size(), 2u);
  EXPECT_EQ(prompter.shown()[0].text, "确定对选择的文件进行批量加入白名单吗？");
  EXPECT_EQ(prompter.shown()[1].text, kWhitelistAddedMessage);
  EXPECT_EQ(prompter.shown()[1].icon, MessageIcon::Information);
  // The check mark is gone because the view was loaded again after saving.
  EXPECT_FALSE(view().isChecked(1));  // the view was loaded again
}

TEST_F(MonitorLogViewTest, ReportCommandSendsTheCheckedSuspiciousFiles) {
  // Any program serves as the report sender here: it is started, not waited for.
  std::string sender;
  // Reads the built program's bytes, with a limit of 1u << 30, so they can be written under the
  // sender's expected name.
  ASSERT_TRUE(sorrel::platform::readFileUnlocked(qevJoinPath(SORREL_DIST_DIR, "sorrel.exe"), 1u << 30, sender));
  ASSERT_TRUE(sorrel::windows_test::makeFile(programDir.path() + std::string(kReportSenderExeName) + ".exe", sender));
  const std::string path = qevJoinPath(site.path(), "shell.php");
  ASSERT_TRUE(sorrel::windows_test::makeFile(path, "<?php eval($_POST['x']); ?>"));
  LogRowFields fields = logRow("10.0.0.1", "09:00:00", kSuspiciousCategoryText, path);
  // Fills fields.checkValue for the file. A result other than 1 stops the test before the row is
  // stored.
  ASSERT_EQ(qevFileCheckValue(path, kCheckName, fields.checkValue), 1);
  insertMonitorLogRow(fields);
  openWindow();
  command(kShowLogRows);
  view().setChecked(0, true);

  confirmDialogs();
  command(kReportSuspicious);
  EXPECT_EQ(dialogTitle, "上报文件确认");
  EXPECT_EQ(dialogTexts, path + "\r\n");
  ASSERT_EQ(prompter.shown().size(), 2u);
  EXPECT_EQ(prompter.shown()[0].text, "确定上报选择的可疑文件吗？");
  EXPECT_EQ(prompter.shown()[1].text, kReportStartedMessage);
  EXPECT_EQ(prompter.shown()[1].icon, MessageIcon::Information);
  std::vector<sorrel::platform::DirectoryEntry> copies;
  ASSERT_TRUE(sorrel::platform::listDirectory(programDir.path() + "ReportFile", copies));
  // The report leaves exactly one copy of the checked file in ReportFile.
  EXPECT_EQ(copies.size(), 1u);
}

TEST_F(MonitorLogViewTest, TheirMenuEntriesAreEnabled) {
  openWindow();
  command(kMoreCommandsButtonId);
  for (const int id : {kShowLogRows, kWhitelist, kReportSuspicious, kShowWhitelistFiles, kShowSuspiciousFiles,
                       kShowTrojanFiles}) {
    // The menu is searched by id, since these entries' positions are not fixed here.
    const auto entry = std::find_if(lastMenu.begin(), lastMenu.end(), [id](const MenuEntry& e) { return e.id == id; });
    ASSERT_NE(entry, lastMenu.end()) << id;
    EXPECT_TRUE(entry->enabled) << id;
  }
}

TEST_F(MonitorLogViewTest, TheViewsRuleAppliesToTheRecordListsHandlerWhateverTheModuleOrder) {
  // Static, so the captureless lambda below can record into it.
  static std::vector<std::string> ran;
  static const CommandModule modules[] = {
      {CommandOwner::MonitorLog, qevMonitorLogCommands},
      {CommandOwner::MainWindow,
       [] { return std::vector<CommandPair>{{kRefresh, [](CSorrelmedeDlg&) { ran.push_back("refresh"); }}}; }},
  };
  ran.clear();
  CommandTable table = qevAssembleCommands(modules);
  // No duplicate is reported, so the monitor-log module does not give kRefresh itself. Its rule
  // must still apply to the MainWindow handler that comes after it.
  EXPECT_TRUE(table.duplicates.empty());
  openWindow();
  MonitorLogView& view = window->attachment<MonitorLogView>();
  view.bringIntoPlace();
  ASSERT_TRUE(view.inPlace());
  // The recording handler must run only after the view has been taken out of place.
  table.handlers[kRefresh](*window);
  EXPECT_FALSE(view.inPlace()) << "the record list did not come back first";
  EXPECT_EQ(ran, std::vector<std::string>{"refresh"});
}

}  // namespace
