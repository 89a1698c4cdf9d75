// The Win32 main window: its controls and ids, the one dispatch table, the hidden commands
// reached by id with their texts and icons, the "更多功能" menu and the message boxes' styles.
#include <gtest/gtest.h>

#include "desktop/command_ids.h"
#include "desktop/main_window_controls.h"
#include "desktop/more_commands.h"
#include "desktop/record_columns.h"
#include "desktop/vendor_site.h"
#include "desktop_win32/command_table.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/message_box_prompter.h"
#include "desktop_win32/win32_text.h"
#include "desktop_fixture.h"
#include "maintenance/cleaning/cleaning_pass.h"

namespace {

using namespace command_id;

// Walks the shared layout table, so each control the window creates is checked against its own
// definition. A missing handle stops the checks for that control. Visibility is read from the
// WS_VISIBLE bit of the style. Captions are compared for every kind except drop-down lists, so a
// drop-down list's window text is never checked against the table's label.
TEST_F(MainWindowTest, EveryControlOfTheLayoutExistsWithItsIdCaptionAndVisibility) {
  openWindow();
  for (const desktop::ControlDefinition& definition : desktop::kMainWindowControls) {
    HWND control = window->control(definition.id);
    ASSERT_NE(control, nullptr) << definition.id;
    EXPECT_EQ((GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0, definition.visible) << definition.id;
    if (definition.kind != desktop::ControlKind::DropDown) {
      EXPECT_EQ(qevWindowText(control), definition.label);
    }
  }
  // These controls are not in the layout table but must still exist. Only their handles are
  // checked here.
  for (const int id : {kRecordList, kPreviewPane, kHelpPane, kProgressBar, kTitleText}) {
    EXPECT_NE(window->control(id), nullptr) << id;
  }
  EXPECT_EQ(qevWindowText(window->control(kTitleText)), "Tavernel");
  EXPECT_EQ(qevWindowText(window->window()), desktop::qevMainWindowTitle());
  EXPECT_EQ(qevWindowText(window->control(kMoreCommandsButtonId)), desktop::kMoreCommandsCaption);
  // BS_TYPEMASK keeps only the button-type bits, so the scan button must be the window's default
  // push button.
  EXPECT_EQ(GetWindowLongPtrW(window->control(kScan), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

TEST_F(MainWindowTest, TheRecordListIsAReportWithCheckBoxesGridLinesAndTheColumnsOfBothForms) {
  openWindow();
  HWND list = window->control(kRecordList);
  // The extended style is read back whole and then masked. Other extended bits the window sets
  // cannot fail the test, but all three named bits must be present.
  const auto extended = static_cast<DWORD>(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  EXPECT_EQ(extended & (LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT),
            static_cast<DWORD>(LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
  EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  // The header's item count must equal the column table's size before columns are read by index.
  // Otherwise the loop below could ask for a column the list does not have.
  ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(desktop::kRecordColumns.size()));
  for (std::size_t i = 0; i < desktop::kRecordColumns.size(); ++i) {
    wchar_t text[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = text;
    // One less than the 64-character buffer, so the zero-initialised buffer always keeps a
    // terminating null.
    column.cchTextMax = 63;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(qevFromWindowText(text), desktop::kRecordColumns[i].header);
    // The time and state columns grow to their longest texts (see below), never shrink.
    const bool fitted =
        static_cast<int>(i) == desktop::kTimeColumn || static_cast<int>(i) == desktop::kStateColumn;
    if (fitted) {
      // Fitted columns may only widen. A column defined 120 wide that ends up 150 wide passes, but
      // one that ends up 100 wide fails.
      EXPECT_GE(column.cx, desktop::kRecordColumns[i].width) << i;
    } else {
      EXPECT_EQ(column.cx, desktop::kRecordColumns[i].width) << i;
    }
  }
}

// The time and state columns are wide enough for the recording time and the longest state.
TEST_F(MainWindowTest, TimeAndStateColumnsShowTheirLongestTextsWhole) {
  // Each case pairs a column index with the longest text it must show. The state column appears
  // twice, once for each state text.
  struct Column {
    int index;
    const char* longest;
  };
  // The time sample uses the full date-and-time form, with every field written at full width.
  const Column columns[] = {{desktop::kTimeColumn, "2026-12-13 23:59:59"},
                            {desktop::kStateColumn, kMissingText},
                            {desktop::kStateColumn, kMovedText}};
  openWindow();
  HWND list = window->control(kRecordList);
  for (const Column& column : columns) {
    SCOPED_TRACE(column.longest);
    const std::wstring text = qevToWindowText(column.longest);
    // LVM_GETSTRINGWIDTHW measures the text in the list's own font, so the check holds whatever
    // font the system gives the list. A result of 0 stops the case at the next assertion.
    const auto textWidth = SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ASSERT_GT(textWidth, 0);
    // Strictly greater, so a column exactly as wide as its text does not pass.
    EXPECT_GT(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column.index), 0), textWidth);
  }
}

// Assembles the real modules' table without a window. Ids given twice are collected in duplicates,
// and ids given by a module whose owner does not own them are collected in notOwned. Both must
// stay empty.
TEST(MainWindowCommands, EveryIdIsInTheOneTableAndEachModuleGivesOnlyItsOwnIdsOnce) {
  const CommandTable table = qevAssembleCommands(qevMainDialogModules());
  EXPECT_TRUE(table.duplicates.empty());
  EXPECT_TRUE(table.notOwned.empty());
  // Every command with an owner has its handler.
  for (const CommandOwnership& command : kDesktopCommands) {
    // Each listed id has exactly one entry, even an id owned by Nobody. The table itself is
    // therefore what separates a known id from an unknown one.
    ASSERT_EQ(table.handlers.count(command.id), 1u) << command.id;
    // A function is set only for ids with an owner. An id owned by Nobody keeps an empty function,
    // so it is known but does nothing.
    EXPECT_EQ(static_cast<bool>(table.handlers.at(command.id)), command.owner != CommandOwner::Nobody) << command.id;
  }
  for (const desktop::ControlDefinition& control : desktop::kMainWindowControls) {
    EXPECT_EQ(table.handlers.count(control.id), 1u) << control.id;
  }
  // Commands without a control of their own are reached only by id, and each still needs its
  // entry.
  for (const int id : desktop::kCommandsWithoutControl) EXPECT_EQ(table.handlers.count(id), 1u) << id;
  for (const desktop::MoreCommand& entry : desktop::kMoreCommands) {
    // Entries with a null caption are skipped, so only captioned menu entries must have their ids
    // in the table.
    if (entry.caption != nullptr) {
      EXPECT_EQ(table.handlers.count(entry.id), 1u) << entry.id;
    }
  }
}

TEST_F(MainWindowTest, ASecondHandlerForAnIdIsReportedAndTheFirstKept) {
  // Static, so the lambdas below can set it without capturing anything.
  static int ran = 0;
  static const CommandModule modules[] = {
      {CommandOwner::MainWindow,
       [] { return std::vector<CommandPair>{{kRefresh, [](CSorrelmedeDlg&) { ran = 1; }}}; }},
      {CommandOwner::MainWindow,
       [] { return std::vector<CommandPair>{{kRefresh, [](CSorrelmedeDlg&) { ran = 2; }}}; }},
  };
  CommandTable table = qevAssembleCommands(modules);
  // Both modules are MainWindow modules giving kRefresh. The second one is therefore reported as a
  // duplicate, not as notOwned, and it is reported only once.
  EXPECT_EQ(table.duplicates, std::vector<int>{kRefresh});
  EXPECT_TRUE(table.notOwned.empty());
  ASSERT_TRUE(table.handlers[kRefresh]);
  openWindow();
  // Running the stored handler shows which one was kept: 1 means the first module's handler, 2
  // would mean the second replaced it.
  table.handlers[kRefresh](*window);
  EXPECT_EQ(ran, 1);
}

// Every part gives every id of the window, with a handler that records it: a click on a command's
// control (hidden ones and check boxes included) or a menu's WM_COMMAND reaches the handler its
// owner gave, once; an id that no part owns (a drop-down list, 1020) is known and runs nothing.
std::vector<int>& commandsRun() {
  // A function-local static, so handlers built by recordingModule can outlive that call and still
  // share one list. Each case below clears the list before it dispatches.
  static std::vector<int> ids;
  return ids;
}

std::vector<CommandPair> recordingModule() {
  std::vector<CommandPair> pairs;
  const auto add = [&pairs](int id) {
    // Each handler captures its own id by value, so running it records exactly the id that was
    // dispatched, whichever module built it.
    pairs.push_back({id, [id](CSorrelmedeDlg&) { commandsRun().push_back(id); }});
  };
  // Every module offers every id. Which handlers survive is left to ownership in the assembled
  // table.
  for (const desktop::ControlDefinition& control : desktop::kMainWindowControls) add(control.id);
  for (const int id : desktop::kCommandsWithoutControl) add(id);
  return pairs;
}

TEST_F(MainWindowTest, EveryCommandIdReachesItsHandlerThroughWmCommand) {
  // One module per owner, all built from the same recording function. Only ownership decides which
  // handler each id ends up with.
  static const CommandModule modules[] = {
      {CommandOwner::MainWindow, recordingModule},  {CommandOwner::ScanAndCleaning, recordingModule},
      {CommandOwner::Settings, recordingModule},    {CommandOwner::ServerList, recordingModule},
      {CommandOwner::RestoreBackup, recordingModule}, {CommandOwner::LogDownload, recordingModule},
      {CommandOwner::MonitorLog, recordingModule},
  };
  openWindow({}, modules);
  const std::vector<int> ids = window->commandIds();
  // The window knows the layout's ids plus the control-less ids, and no others.
  ASSERT_EQ(ids.size(), desktop::kMainWindowControls.size() + desktop::kCommandsWithoutControl.size());
  for (const int id : ids) {
    commandsRun().clear();
    command(id);
    CommandOwner owner = CommandOwner::Nobody;
    // qevFindCommandOwner fills owner through its reference. An id it does not find, or one owned
    // by Nobody, must run no handler at all.
    const bool owned = qevFindCommandOwner(id, owner) && owner != CommandOwner::Nobody;
    EXPECT_EQ(commandsRun(), owned ? std::vector<int>{id} : std::vector<int>{}) << id;
  }
  // A drop-down list's selection change is no command.
  commandsRun().clear();
  // A selection change carries the drop-down list's id in the low word, just as a click would. The
  // test passes only if the notification code in the high word keeps it from running as a command.
  SendMessageW(window->window(), WM_COMMAND, MAKEWPARAM(kServerFilter, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(window->control(kServerFilter)));
  EXPECT_TRUE(commandsRun().empty());
}

TEST_F(MainWindowTest, AnUnknownIdIsRefusedAndAKnownIdWithoutFunctionDoesNothing) {
  openWindow();
  // dispatchCommand returns false for an id outside the table. It returns true for a known id even
  // when that id's entry has no function.
  EXPECT_FALSE(window->dispatchCommand(4242));
  EXPECT_TRUE(window->knowsCommand(kNoAction));
  EXPECT_TRUE(window->dispatchCommand(kNoAction));
  // Running kNoAction must not even show a message.
  EXPECT_TRUE(prompter.shown().empty());
}

// Hidden and visible commands sent as WM_COMMAND by id, with nothing recorded: each answers with
// its first message, in its icon and buttons.
struct FirstMessageCase {
  int id;
  const char* text;
  MessageIcon icon;
  PromptButtons buttons;
};

// Each text is compared exactly, line breaks included. Any change to a message's wording must be
// made here as well.
const FirstMessageCase kFirstMessages[] = {
    {kClean, "请点“扫描特殊带点文件”，先搜索网站里包含特殊字符的目录文件！", MessageIcon::Question, PromptButtons::Ok},
    {kStopCleaning, "当前未启动文件清理！", MessageIcon::Question, PromptButtons::Ok},
    {kClearRecords, "确定清空数据库中的日志记录吗？", MessageIcon::Question, PromptButtons::YesNo},
    {kCompact, "请点“扫描数据库文件”，先搜索网站里的数据库文件！", MessageIcon::Question, PromptButtons::Ok},
    {kCheckFilesRequest,
     "确认检查数据库中日志记录的文件是否存在吗？\r\n\r\n\r\n在日志文件比较多的时候，检查硬盘文件是否存在可能需要几分钟时间。",
     MessageIcon::Question, PromptButtons::YesNo},
    {kDeleteDuplicatesRequest, "确定删除数据库中的重复记录吗？\r\n\r\n\r\n在记录数较多的时候，可能需要几分钟时间。",
     MessageIcon::Question, PromptButtons::YesNo},
    {kOpenContainingFolder, "请先选择文件！", MessageIcon::Question, PromptButtons::Ok},
};

TEST_F(MainWindowTest, CommandsSentByIdShowTheirFirstMessageWithItsIconAndButtons) {
  openWindow();
  for (const FirstMessageCase& each : kFirstMessages) {
    // Cleared for each case, so front() is the first message of that one command.
    prompter.clear();
    command(each.id);
    ASSERT_FALSE(prompter.shown().empty()) << each.id;
    EXPECT_EQ(prompter.shown().front().text, each.text) << each.id;
    EXPECT_EQ(prompter.shown().front().icon, each.icon) << each.id;
    EXPECT_EQ(prompter.shown().front().buttons, each.buttons) << each.id;
  }
}

TEST_F(MainWindowTest, CompactionStopsAtAMissingHelpPageBeforeAskingAnything) {
  // With one recorded .mdb row, kCompact gets past the first message it shows when nothing is
  // recorded.
  insertRow(entryRow("f", "T:\\web\\data.mdb", 1, 3));
  openWindow();
  command(kCompact);
  ASSERT_EQ(prompter.shown().size(), 1u);
  // rfind starting at position 0 can only match at the beginning, so this is a prefix test.
  // Whatever follows the prefix is not checked.
  EXPECT_EQ(prompter.shown()[0].text.rfind("读取配置文件 ", 0), 0u) << prompter.shown()[0].text;
  EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::Stop);
  // The stop must not leave the window waiting on work that never started.
  EXPECT_FALSE(window->waiting());
}

TEST_F(MainWindowTest, TheVendorSiteOpensInTheBrowserAndTheHelpPaneCarriesOnWithoutOne) {
  openWindow();
  command(kVendorWebSite);
  // The home address must be the only address opened.
  EXPECT_EQ(openedAddresses, std::vector<std::string>{desktop::qevVendorHomeAddress()});
  // Without a browser, the help pane still keeps the help address and is the pane shown, while the
  // preview pane is hidden.
  EXPECT_FALSE(window->helpPane().hasBrowser());
  EXPECT_EQ(window->helpPane().address(), desktop::qevVendorHelpAddress());
  EXPECT_EQ(window->helpPaneFlag(), 1);
  EXPECT_NE(GetWindowLongPtrW(window->control(kHelpPane), GWL_STYLE) & WS_VISIBLE, 0);
  EXPECT_EQ(GetWindowLongPtrW(window->control(kPreviewPane), GWL_STYLE) & WS_VISIBLE, 0);
}

TEST(HelpPaneWithoutBrowser, TheSystemsBrowserControlMayBeMissingAndTheWindowStillOpens) {
  // This test has no fixture, so it sets up what the window needs itself: common controls, OLE,
  // and a program directory.
  registerCommonControls();
  OleInitialize(nullptr);
  TemporaryProgramDir programDir;
  ScriptedPrompter prompter;
  CSorrelmedeDlg::Desktop desktop = CSorrelmedeDlg::systemDesktop();
  desktop.helpBrowser = true;  // whatever the system has: Wine's tests run without an HTML engine
  {
    // Scoped so the window is destroyed before OleUninitialize runs.
    CSorrelmedeDlg window(&prompter, {}, desktop);
    ASSERT_TRUE(window.create(false));
    EXPECT_NE(window.control(kHelpPane), nullptr);
    EXPECT_EQ(window.helpPane().address(), desktop::qevVendorHelpAddress());
    // A command that only shows a message proves the window handles commands with whatever help
    // pane it ended up with.
    SendMessageW(window.window(), WM_COMMAND, MAKEWPARAM(kStopCleaning, BN_CLICKED), 0);
    EXPECT_EQ(prompter.shown().size(), 1u);
  }
  OleUninitialize();
}

TEST_F(MainWindowTest, TheMoreCommandsMenuListsEveryHiddenCommandAndEnablesThoseThatAreBuilt) {
  openWindow();
  command(kMoreCommandsButtonId);
  // One menu entry per table entry, in table order, captionless entries included.
  ASSERT_EQ(lastMenu.size(), desktop::kMoreCommands.size());
  for (std::size_t i = 0; i < lastMenu.size(); ++i) {
    const desktop::MoreCommand& expected = desktop::kMoreCommands[i];
    EXPECT_EQ(lastMenu[i].id, expected.id) << i;
    if (expected.caption == nullptr) continue;
    EXPECT_EQ(lastMenu[i].caption, expected.caption);
    // An entry is enabled exactly when the window has a handler for its id, so commands without
    // one appear disabled.
    EXPECT_EQ(lastMenu[i].enabled, window->hasCommandHandler(expected.id)) << expected.caption;
  }
  // The entries of this window's own modules are built.
  for (const int id : {kCompact, kRestoreBackup, kToday, kAllTime, kCheckFilesRequest}) {
    EXPECT_TRUE(window->hasCommandHandler(id)) << id;
  }
}

TEST_F(MainWindowTest, AChosenMenuEntryRunsItsCommandAndAHiddenCheckBoxFollowsIt) {
  openWindow();
  // menuChoice stands in for the operator's pick, so opening the menu runs that command at once.
  menuChoice = kStopCleaning;
  command(kMoreCommandsButtonId);
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].text, "当前未启动文件清理！");

  HWND box = window->control(kShowTrojanFiles);
  ASSERT_FALSE(qevIsChecked(box));
  // Choosing a hidden check box's entry toggles the box, and the next menu shows that entry
  // checked.
  window->chooseMoreCommand(kShowTrojanFiles);
  EXPECT_TRUE(qevIsChecked(box));
  command(kMoreCommandsButtonId);
  const auto entry = std::find_if(lastMenu.begin(), lastMenu.end(), [](const MenuEntry& e) { return e.id == kShowTrojanFiles; });
  ASSERT_NE(entry, lastMenu.end());
  EXPECT_TRUE(entry->checked);
}

TEST(MessageBoxStyle, EachIconAndSetOfButtonsHasItsWin32StyleAndEachButtonItsAnswer) {
  struct Case {
    MessageIcon icon;
    PromptButtons buttons;
    UINT style;
  };
  const Case cases[] = {
      {MessageIcon::Question, PromptButtons::Ok, MB_ICONQUESTION | MB_OK},
      {MessageIcon::Question, PromptButtons::YesNo, MB_ICONQUESTION | MB_YESNO},
      {MessageIcon::Question, PromptButtons::OkCancel, MB_ICONQUESTION | MB_OKCANCEL},
      {MessageIcon::Information, PromptButtons::Ok, MB_ICONINFORMATION | MB_OK},
      {MessageIcon::Warning, PromptButtons::Ok, MB_ICONEXCLAMATION | MB_OK},
      {MessageIcon::Stop, PromptButtons::Ok, MB_ICONHAND | MB_OK},
  };
  // Each icon and button set must map to its exact MessageBox style flags.
  for (const Case& each : cases) EXPECT_EQ(qevMessageBoxStyle(each.icon, each.buttons), each.style);
  EXPECT_EQ(qevMessageBoxAnswer(IDYES), PromptAnswer::Yes);
  EXPECT_EQ(qevMessageBoxAnswer(IDNO), PromptAnswer::No);
  EXPECT_EQ(qevMessageBoxAnswer(IDOK), PromptAnswer::Ok);
  EXPECT_EQ(qevMessageBoxAnswer(IDCANCEL), PromptAnswer::Cancel);
  EXPECT_EQ(qevMessageBoxAnswer(0), PromptAnswer::Cancel);  // the box could not be shown
}

}  // namespace
