// The "更多功能" menu: every hidden command under its caption, each entry running its id through
// the window's dispatch, disabled while the id has no handler.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMenu>
#include <QPushButton>
#include <set>

#include "desktop/command_ids.h"
#include "console/main_window_fixture.h"
#include "console/main_window_modules.h"
#include "desktop/more_commands.h"

namespace {

using namespace command_id;
using MoreCommandsMenuTest = MainWindowTest;

// Returns the first action whose text equals the caption exactly, or nullptr when none matches, so
// a missing or renamed entry shows up as a null action.
QAction* entry(QMenu& menu, const std::string& caption) {
  for (QAction* action : menu.actions()) {
    if (action->text().toStdString() == caption) return action;
  }
  return nullptr;
}

// Checks the static command table and the live window together: each hidden id is listed exactly
// once under a unique caption, the window knows every listed id once module commands are
// installed, and the button sits between the last button of the row and the website button.
TEST_F(MoreCommandsMenuTest, EveryHiddenCommandHasOneEntry) {
  const std::set<int> hidden = {kCompact,          kRestoreBackup, kMonitorRules,  kAlarmSettings,     kWhitelist,
                                kReportSuspicious, kShowWhitelistFiles, kShowSuspiciousFiles, kShowTrojanFiles,
                                kToday,            kYesterday,     kLastThreeDays,     kLastWeek,
                                kAllTime,          kCheckFilesRequest, kDeleteDuplicatesRequest, kServerManagement,
                                kDownloadLogs,     kDownloadAgain, kStopDownload,      kDownloadStatus,
                                kReimportLogs,     kShowLogRows};
  // A multiset, so that count() below catches an id that is missing and also one listed twice.
  std::multiset<int> listed;
  std::set<std::string> captions;
  for (const desktop::MoreCommand& command : desktop::kMoreCommands) {
    // Table rows without a caption are not menu entries and are left out of every check.
    if (command.caption == nullptr) continue;
    listed.insert(command.id);
    // insert().second is false when the caption was already seen, so a repeated caption fails and
    // prints itself.
    EXPECT_TRUE(captions.insert(command.caption).second) << command.caption;
  }
  for (const int id : hidden) EXPECT_EQ(listed.count(id), 1u) << id;

  openWindow();
  // Module commands must be installed before knowsCommand is asked, since some listed ids only get
  // handlers from the modules.
  qevInstallModuleCommands(*window);
  for (const int id : listed) EXPECT_TRUE(window->knowsCommand(id)) << id;
  // Qt reports isVisible() as false until the top-level window is shown, so the visibility check
  // needs this call.
  window->show();
  const QPushButton& button = window->moreCommandsButton();
  EXPECT_EQ(button.text().toStdString(), "更多功能");
  EXPECT_TRUE(button.isVisible());
  EXPECT_EQ(button.menu(), &window->moreCommandsMenu());
  // At the end of the button row, clear of "官方网站".
  const QRect vendor = window->control(kVendorWebSite)->geometry();
  const QRect last = window->control(kUncheckAll)->geometry();
  EXPECT_EQ(button.geometry().top(), vendor.top());
  // Strict bounds: the button's left edge lies past the right edge of the kUncheckAll control and
  // its right edge lies before the website button, on the same top line.
  EXPECT_GT(button.geometry().left(), last.right());
  EXPECT_LT(button.geometry().right(), vendor.left());
}

TEST_F(MoreCommandsMenuTest, EachEntryRunsItsIdAndIsDisabledWithoutAHandler) {
  openWindow();
  std::vector<int> called;
  WindowCommands recording;  // a test-only table: every entry's id records its run
  for (const desktop::MoreCommand& command : desktop::kMoreCommands) {
    if (command.caption == nullptr) continue;
    const int id = command.id;
    // id is captured by value and called by reference, so each entry appends its own id to the
    // shared vector.
    recording.push_back({id, [&called, id] { called.push_back(id); }});
  }
  window->installCommands(recording);
  QMenu& menu = window->moreCommandsMenu();
  // The menu's enabled and checked states are checked only after aboutToShow is emitted, which is
  // why the signal is sent again after each reinstall.
  emit menu.aboutToShow();
  for (const desktop::MoreCommand& command : desktop::kMoreCommands) {
    if (command.caption == nullptr) continue;
    SCOPED_TRACE(command.caption);
    QAction* action = entry(menu, command.caption);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    // Cleared for each entry, so the expectation demands that this trigger runs its own id once
    // and nothing else.
    called.clear();
    action->trigger();
    EXPECT_EQ(called, std::vector<int>({command.id}));
  }

  // Dropping only the kServerManagement handler and reinstalling leaves that entry without a
  // handler, so it must be disabled and a trigger must run nothing.
  std::erase_if(recording, [](const WindowCommand& command) { return command.id == kServerManagement; });
  window->installCommands(recording);
  emit menu.aboutToShow();
  QAction* servers = entry(menu, "服务器管理");
  EXPECT_FALSE(servers->isEnabled());
  called.clear();
  servers->trigger();
  EXPECT_TRUE(called.empty());
}

// A display-filter entry is checkable: triggering it toggles the window's check box before the
// handler runs (checkedWhenRun), and aboutToShow copies the box state back into the action.
TEST_F(MoreCommandsMenuTest, DisplayFilterEntriesShowAndSetTheirCheckBox) {
  openWindow();
  auto* box = qobject_cast<QAbstractButton*>(window->control(kShowWhitelistFiles));
  ASSERT_NE(box, nullptr);
  bool checkedWhenRun = false;
  window->installCommands({{kShowWhitelistFiles, [&] { checkedWhenRun = box->isChecked(); }}});
  QMenu& menu = window->moreCommandsMenu();
  emit menu.aboutToShow();
  QAction* action = entry(menu, "显示白名单文件");
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->isCheckable());
  EXPECT_FALSE(action->isChecked());
  action->trigger();
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(checkedWhenRun);
  action->trigger();
  EXPECT_FALSE(box->isChecked());
  // Changing the box directly does not touch the action until the menu's aboutToShow runs again.
  box->setChecked(true);
  emit menu.aboutToShow();
  EXPECT_TRUE(action->isChecked());
}

// No module commands are installed here, so these four entries are enabled by handlers that the
// window has by itself.
TEST_F(MoreCommandsMenuTest, ModuleCommandsOfThisWindowAreEnabled) {
  openWindow();
  QMenu& menu = window->moreCommandsMenu();
  emit menu.aboutToShow();
  // Built into the window itself.
  for (const char* caption : {"显示今天的记录", "显示全部时间段的记录", "检查记录的文件是否存在", "删除重复记录"}) {
    SCOPED_TRACE(caption);
    EXPECT_TRUE(entry(menu, caption)->isEnabled());
  }
}

}  // namespace
