// The main window: its controls, the commands by id, the layout on resize, and the commands
// around the record list that ask the operator something.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QTableView>
#include <ctime>
#include <set>

#include "common/platform/local_time.h"
#include "desktop/command_ids.h"
#include "console/help_pane.h"
#include "console/main_window_fixture.h"
#include "maintenance/cleaning/cleaning_pass.h"
#include "maintenance/records/maintenance_requests.h"

namespace {

using namespace command_id;
using MainWindowControlsTest = MainWindowTest;

// Each button is looked up by its command id and cast to QAbstractButton. A null cast means the id
// has no control or has one that is not a button, and the ASSERT ends the test before that pointer
// is used.
TEST_F(MainWindowControlsTest, VisibleControlsCarryTheirLabels) {
  struct Visible {
    int id;
    const char* label;
  };
  const Visible buttons[] = {{kScan, "扫描特殊带点文件"}, {kClean, "清理选择文件"},   {kStopCleaning, "停止清理文件"},
                             {kRefresh, "刷新记录"},       {kClearRecords, "清空记录"}, {kVendorWebSite, "官方网站"},
                             {kUncheckAll, "清除已选 √"},  {kCheckAll, "全选 √"}};
  openWindow();
  // The window is shown first because isVisible() stays false for every child until its top-level
  // window is shown, so the visibility checks below would fail otherwise.
  window->show();
  for (const Visible& b : buttons) {
    auto* button = qobject_cast<QAbstractButton*>(window->control(b.id));
    ASSERT_NE(button, nullptr) << b.id;
    EXPECT_TRUE(button->isVisible()) << b.id;
    EXPECT_EQ(button->text().toStdString(), b.label) << b.id;
  }
  EXPECT_EQ(window->windowTitle().toStdString(), "Tavernel V1.00 官方网站 www.tavernel.com");
  EXPECT_EQ(static_cast<QLabel*>(window->control(kTitleText))->text().toStdString(), "Tavernel");
  EXPECT_EQ(window->control(kTitleText)->font().pixelSize(), 22);
  EXPECT_TRUE(window->control(kProgressBar)->isVisible());

  // The headers and widths are read from the view and its model. The labels come from the model's
  // horizontal header data, not from the header widget.
  const QTableView& list = window->recordView();
  const char* headers[] = {"序号", "文件名", "文件类别", "文件大小", "时间", "状态", "路径", "fid"};
  const int widths[] = {60, 180, 80, 80, 120, 80, 800, 1};
  for (int column = 0; column < 8; ++column) {
    EXPECT_EQ(list.model()->headerData(column, Qt::Horizontal).toString().toStdString(), headers[column]);
    // The time and state columns grow to their longest texts (see below), never shrink.
    if (column == 4 || column == 5) {
      // Columns 4 and 5 are only held to a minimum width, because the window widens them to fit
      // their longest texts.
      EXPECT_GE(list.columnWidth(column), widths[column]);
    } else {
      EXPECT_EQ(list.columnWidth(column), widths[column]);
    }
  }
  EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_TRUE(list.showGrid());
}

// Every id in hidden must have a control that exists but stays invisible after show(). Of those
// ids, only the four drop-down filters are unknown to knowsCommand. All the other ids must be
// routed.
TEST_F(MainWindowControlsTest, EveryCommandIdIsRoutedAndHiddenControlsStayHidden) {
  const int hidden[] = {kCompact,     kReportSuspicious, kWhitelist,    kShowWhitelistFiles, kShowSuspiciousFiles,
                        kShowTrojanFiles, kMonitorRules, kAlarmSettings, kCheckFilesRequest, kDeleteDuplicatesRequest,
                        kToday,       kYesterday,        kLastThreeDays, kLastWeek,          kAllTime,
                        kServerFilter, kActionFilter,    kKindFilter,   kKeywordFilter,      kRefillFilters,
                        kFilterDefaults, kServerManagement, kDownloadLogs, kDownloadAgain,   kStopDownload,
                        kDownloadStatus, kNoAction};
  // These ids have no control at all, yet the window still has to know them as commands.
  const int withoutControl[] = {kShowLogRows, kReimportLogs, kOpenContainingFolder};
  openWindow();
  window->show();
  for (const int id : hidden) {
    ASSERT_NE(window->control(id), nullptr) << id;
    EXPECT_FALSE(window->control(id)->isVisible()) << id;
    const bool dropDown = id == kServerFilter || id == kActionFilter || id == kKindFilter || id == kKeywordFilter;
    EXPECT_EQ(window->knowsCommand(id), !dropDown) << id;
  }
  for (const int id : withoutControl) EXPECT_TRUE(window->knowsCommand(id)) << id;
  for (const int id : {kScan, kClean, kStopCleaning, kRefresh, kClearRecords, kVendorWebSite, kUncheckAll, kCheckAll}) {
    EXPECT_TRUE(window->knowsCommand(id)) << id;
  }
  // An id that appears in none of the lists is refused: dispatchCommand answers false.
  EXPECT_FALSE(window->dispatchCommand(4242));

  // Commands whose module has not handed over its pairs answer nothing; the assembled table
  // gives them their function.
  EXPECT_TRUE(window->dispatchCommand(kCompact));
  EXPECT_TRUE(prompter.shown().empty());
  // scans counts calls into the function handed over for kScan. A count of 1 after one button
  // click shows that the click goes through the table installed here.
  int scans = 0;
  // The window's own pairs are passed together with the ScanAndCleaning pair, so the assembled
  // table replaces the old one without losing the window's own commands.
  window->installCommands(qevAssembleWindowCommands(
      {{CommandOwner::MainWindow, window->ownCommands()}, {CommandOwner::ScanAndCleaning, {{kScan, [&] { ++scans; }}}}}));
  static_cast<QAbstractButton*>(window->control(kScan))->click();
  EXPECT_EQ(scans, 1);
}

// The time and state columns are wide enough for the recording time and the longest state.
TEST_F(MainWindowControlsTest, TimeAndStateColumnsShowTheirLongestTextsWhole) {
  // Each case pairs a column index with the longest text that column must show. Column 5 is
  // checked against two state texts.
  struct Column {
    int index;
    const char* longest;
  };
  const Column columns[] = {{4, "2026-12-13 23:59:59"}, {5, kMissingText}, {5, kMovedText}};
  openWindow();
  const QTableView& view = window->recordView();
  for (const Column& column : columns) {
    SCOPED_TRACE(column.longest);
    // The check is strictly greater than the text's advance in the view's font, so the whole text
    // fits with room to spare and is not cut at the edge.
    EXPECT_GT(view.columnWidth(column.index), view.fontMetrics().horizontalAdvance(QString::fromUtf8(column.longest)));
  }
}

// The command goes through desktop.openAddress, which the fixture records in openedAddresses
// instead of opening anything.
TEST_F(MainWindowControlsTest, VendorSiteCommandOpensTheHomeAddress) {
  openWindow();
  window->dispatchCommand(kVendorWebSite);
  ASSERT_EQ(openedAddresses.size(), 1u);
  EXPECT_EQ(openedAddresses[0], "https://www.tavernel.com/?from=Sorrelmede&version=V100");
  // The help pane's own address is checked as well. It shares the query string with the opened
  // address and differs only in its page.
  EXPECT_EQ(window->helpPane().address(), "https://www.tavernel.com/brindlehelp.asp?from=Sorrelmede&version=V100");
}

// A local HTML page is written with printf through the shell, then loaded by the help pane.
// toPlainText() gives the page text without its markup.
TEST_F(MainWindowControlsTest, HelpPaneShowsLocalPagesAndKeepsItsPageWhenALoadFails) {
  TemporaryDir pages;
  const std::string page = pages.path() + "/help.html";
  runShell("printf '<html><body><p>帮助页面</p></body></html>' > " + page);
  openWindow();
  CHelpinfo& help = window->helpPane();
  help.navigate(page);
  EXPECT_EQ(help.toPlainText().toStdString(), "帮助页面");
  // A missing local file fails to load, and so does the remote address, because the fixture sets
  // remoteHelpPages to false. After both failures the pane must still show the first page.
  help.navigate(pages.path() + "/missing.html");
  help.navigate("https://www.tavernel.com/brindlehelp.asp");  // not fetched in tests
  EXPECT_EQ(help.toPlainText().toStdString(), "帮助页面");
}

// The geometry before any resize is kept as the reference. sizeEventCount() tells whether the
// window had already seen a size event while it was being built.
TEST_F(MainWindowControlsTest, FirstSizeEventKeepsTheLayoutLaterOnesApplyIt) {
  openWindow();
  const QRect list = window->control(kRecordList)->geometry();
  const QRect preview = window->control(kPreviewPane)->geometry();
  const int before = window->sizeEventCount();

  QResizeEvent first(QSize(1200, 900), QSize(1000, 680));
  QCoreApplication::sendEvent(window.get(), &first);
  // Only when no size event came before does this first one leave the layout alone. A second event
  // is then sent so that the checks below always follow an applied layout.
  if (before == 0) {
    EXPECT_EQ(window->control(kRecordList)->geometry(), list);
    EXPECT_EQ(window->control(kPreviewPane)->geometry(), preview);
    QResizeEvent second(QSize(1200, 900), QSize(1000, 680));
    QCoreApplication::sendEvent(window.get(), &second);
  }
  // The list keeps its left and top and fills the rest, less the same margin on the right and 195
  // below. For example, a list at (10, 100) becomes 1180 wide and 605 high.
  EXPECT_EQ(window->control(kRecordList)->geometry(), QRect(list.left(), list.top(), 1200 - 2 * list.left(),
                                                            900 - list.top() - 195));
  for (const int pane : {kPreviewPane, kHelpPane}) {
    // The preview and help panes share one rectangle: 180 high, top at 900 − 190 = 710, and as
    // wide as the list.
    EXPECT_EQ(window->control(pane)->geometry(), QRect(preview.left(), 900 - 190, 1200 - 2 * preview.left(), 180));
  }
  // Other controls stay where they are.
  EXPECT_EQ(window->control(kVendorWebSite)->geometry().topLeft(), QPoint(898, 46));
  // A window smaller than the margins gives empty panes, not negative sizes.
  QResizeEvent tiny(QSize(10, 10), QSize(1200, 900));
  // With a 10 by 10 window, every computed width and height would be negative. They come out as 0
  // instead.
  QCoreApplication::sendEvent(window.get(), &tiny);
  EXPECT_EQ(window->control(kRecordList)->size(), QSize(0, 0));
  EXPECT_EQ(window->control(kPreviewPane)->width(), 0);
}

// Row 1 is checked beforehand, so kCheckAll must check the unchecked row and keep the checked one.
// kUncheckAll must then clear both rows.
TEST_F(MainWindowControlsTest, CheckAllAndUncheckAll) {
  insertRow(entryRow("a", "/srv/a.", 1));
  insertRow(entryRow("b", "/srv/b.", 1));
  openWindow();
  window->recordList().setChecked(1, true);
  window->dispatchCommand(kCheckAll);
  EXPECT_TRUE(window->recordList().isChecked(0));
  EXPECT_TRUE(window->recordList().isChecked(1));
  window->dispatchCommand(kUncheckAll);
  EXPECT_FALSE(window->recordList().isChecked(0));
  EXPECT_FALSE(window->recordList().isChecked(1));
}

// Each range narrows the list by the recording time, in calendar days back from today; all time
// shows every row, also one without a recording time.
TEST_F(MainWindowControlsTest, RangeCommandsNarrowTheListByTheRecordingTime) {
  // daysBack lets mktime normalise a day of month below 1 into the month before, so on the 1st,
  // daysBack(1) gives the last day of the previous month. Noon keeps a daylight-saving shift from
  // moving the date, and tm_isdst = -1 lets mktime decide the offset.
  const std::tm now = sorrel::platform::localTimeNow();
  const auto daysBack = [&now](int days) {
    std::tm then = now;
    then.tm_mday -= days;
    then.tm_hour = 12;
    then.tm_isdst = -1;
    std::mktime(&then);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &then);
    return std::string(text);
  };
  const struct {
    const char* id;
    std::string filetime;  // "" : none recorded
  } rows[] = {{"today", daysBack(0)}, {"yesterday", daysBack(1)}, {"two days ago", daysBack(2)},
              {"six days ago", daysBack(6)}, {"a week ago", daysBack(7)}, {"no time", ""}};
  for (const auto& row : rows) {
    insertRow(entryRow(row.id, std::string("/srv/") + row.id + ".", 1));
    // A row with an empty filetime is stored with SQL null, so that "no time" really has no
    // recording time. Any other row gets the time as a quoted text.
    const std::string value = row.filetime.empty() ? "null" : "'" + row.filetime + "'";
    ASSERT_EQ(qevExecuteSql("update fileinfo set filetime = " + value + " where filenameid = '" + row.id + "'"), 1);
  }
  struct Range {
    int id;
    int code;
    std::set<std::string> shown;
  };
  // The codes are read back through qevRangeCode. Last three days covers today and two days back,
  // so the six-day row is left out. Last week includes six days back but not seven. Only code 9999
  // keeps the row without a time.
  const Range ranges[] = {
      {kToday, 0, {"today"}},
      {kYesterday, 1, {"yesterday"}},
      {kLastThreeDays, 3, {"today", "yesterday", "two days ago"}},
      {kLastWeek, 7, {"today", "yesterday", "two days ago", "six days ago"}},
      {kAllTime, 9999, {"today", "yesterday", "two days ago", "six days ago", "a week ago", "no time"}},
  };
  openWindow();
  for (const Range& range : ranges) {
    SCOPED_TRACE(range.code);
    window->dispatchCommand(range.id);
    EXPECT_EQ(qevRangeCode(), range.code);
    std::set<std::string> shown;
    // Column 7 holds the record id written by entryRow, so the set of ids shows exactly which rows
    // the range kept.
    for (int row = 0; row < window->recordList().rows(); ++row) shown.insert(window->recordList().text(row, 7));
    EXPECT_EQ(shown, range.shown);
    // The range buttons stay enabled after each choice, so any range can be chosen again.
    EXPECT_TRUE(window->control(kToday)->isEnabled());
  }
  // A header click sorts within the range chosen last.
  window->dispatchCommand(kYesterday);
  // Clicking the time column header re-sorts the rows, but must keep only the one row from
  // yesterday.
  window->onRecordHeaderClicked(4);
  EXPECT_EQ(window->recordList().rows(), 1);
}

// Each case gets its own TemporaryProgramDir and window, and resets the window at its end, so the
// No case leaves nothing behind for the Yes case.
TEST_F(MainWindowControlsTest, ClearRecordsAsksFirst) {
  struct Case {
    PromptAnswer answer;
    int rowsAfter;
    std::vector<std::string> messages;
  };
  const std::string question = "确定清空数据库中的日志记录吗？";
  const Case cases[] = {
      {PromptAnswer::No, 1, {question}},
      {PromptAnswer::Yes, 0, {question, "数据库中的日志记录已经清空！\r\n\r\n\r\n下一步，请重新扫描网站目录中的文件。"}},
  };
  for (const Case& c : cases) {
    TemporaryProgramDir fresh;
    prompter.clear();
    insertRow(entryRow("a", "/srv/a.", 1));
    openWindow();
    // The check-files flag is set to 1 before the command. Clearing the records with Yes resets it
    // to 0, and No leaves it at 1.
    qevCheckFilesRequest().set(1);
    prompter.answerNext(c.answer);
    window->dispatchCommand(kClearRecords);
    EXPECT_EQ(window->recordList().rows(), c.rowsAfter);
    std::string count;
    qevReadFirstValue("select count(*) as n from fileinfo", "n", count);
    EXPECT_EQ(count, std::to_string(c.rowsAfter));
    ASSERT_EQ(prompter.shown().size(), c.messages.size());
    for (std::size_t i = 0; i < c.messages.size(); ++i) EXPECT_EQ(prompter.shown()[i].text, c.messages[i]);
    EXPECT_EQ(prompter.shown()[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::Question);
    // The last prompt carries the Information icon only after a clear. On No, the question is the
    // only prompt, so the last prompt is the question itself.
    EXPECT_EQ(prompter.shown().back().icon, c.rowsAfter == 0 ? MessageIcon::Information : MessageIcon::Question);
    EXPECT_EQ(qevCheckFilesRequest().get(), c.answer == PromptAnswer::Yes ? 0 : 1);
    window.reset();
  }
}

// Which question is asked depends on the flags, not on the command. While the check flag is 1,
// both commands ask the check's running question with Ok/Cancel. Cancel clears the flag, Ok keeps
// it, and Yes on a fresh start sets the command's own flag.
TEST_F(MainWindowControlsTest, MaintenanceRequestsAskAndSetTheirFlags) {
  struct Case {
    const char* what;
    int command;
    int checkBefore, duplicatesBefore;
    PromptAnswer answer;
    const char* question;
    PromptButtons buttons;
    int checkAfter, duplicatesAfter;
  };
  const Case cases[] = {
      {"check: start", kCheckFilesRequest, 0, 0, PromptAnswer::Yes, kCheckFilesQuestion, PromptButtons::YesNo, 1, 0},
      {"check: decline", kCheckFilesRequest, 0, 0, PromptAnswer::No, kCheckFilesQuestion, PromptButtons::YesNo, 0, 0},
      {"check: keep waiting", kCheckFilesRequest, 1, 0, PromptAnswer::Ok, kCheckFilesRunningQuestion,
       PromptButtons::OkCancel, 1, 0},
      {"check: give up", kCheckFilesRequest, 1, 0, PromptAnswer::Cancel, kCheckFilesRunningQuestion,
       PromptButtons::OkCancel, 0, 0},
      {"duplicates during a check", kDeleteDuplicatesRequest, 1, 0, PromptAnswer::Cancel,
       kCheckFilesRunningQuestion, PromptButtons::OkCancel, 0, 0},
      {"duplicates: keep waiting", kDeleteDuplicatesRequest, 0, 1, PromptAnswer::Ok,
       kDeleteDuplicatesRunningQuestion, PromptButtons::OkCancel, 0, 1},
      {"duplicates: give up", kDeleteDuplicatesRequest, 0, 1, PromptAnswer::Cancel,
       kDeleteDuplicatesRunningQuestion, PromptButtons::OkCancel, 0, 0},
      {"duplicates: start", kDeleteDuplicatesRequest, 0, 0, PromptAnswer::Yes, kDeleteDuplicatesQuestion,
       PromptButtons::YesNo, 0, 1},
      {"duplicates: decline", kDeleteDuplicatesRequest, 0, 0, PromptAnswer::No, kDeleteDuplicatesQuestion,
       PromptButtons::YesNo, 0, 0},
  };
  openWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompter.clear();
    qevCheckFilesRequest().set(c.checkBefore);
    qevDeleteDuplicatesRequest().set(c.duplicatesBefore);
    prompter.answerNext(c.answer);
    window->dispatchCommand(c.command);
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown()[0].text, c.question);
    EXPECT_EQ(prompter.shown()[0].buttons, c.buttons);
    EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::Question);
    EXPECT_EQ(qevCheckFilesRequest().get(), c.checkAfter);
    EXPECT_EQ(qevDeleteDuplicatesRequest().get(), c.duplicatesAfter);
  }
  // The fixture resets only the sort keys and the selected path, so both flags are cleared here by
  // hand.
  qevCheckFilesRequest().set(0);
  qevDeleteDuplicatesRequest().set(0);
}

// With no log rows imported, refilling and resetting the filters shows no prompt and leaves the
// refill control enabled.
TEST_F(MainWindowControlsTest, FilterListsStayEmptyAndUsable) {
  openWindow();
  window->dispatchCommand(kRefillFilters);
  window->dispatchCommand(kFilterDefaults);
  EXPECT_TRUE(window->control(kRefillFilters)->isEnabled());
  EXPECT_TRUE(prompter.shown().empty());
}

}  // namespace
