#pragma once
// Shared by the tests of the Win32 desktop program: common controls registered once, a temporary
// program directory with an empty store, rows recorded as the scanner records them, and a main
// window made hidden with a scripted prompter, a recording desktop and dialogs driven by script.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/store/datastore.h"
#include "common/text/stored_name.h"
#include "common/text/text_codec.h"
#include "desktop_win32/main_dialog.h"
#include "desktop_win32/modal_dialog.h"
#include "desktop/record_columns.h"
#include "maintenance/records/record_query.h"
#include "maintenance/records/selected_path.h"
#include "maintenance/records/sort_keys.h"
#include "support/program_dir.h"
#include "support/record_rows.h"
#include "support/scripted_prompter.h"

inline void registerCommonControls() {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), 0xFF};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)registered;
}

// Runs the thread's messages (posted calls of the workers among them) until done() holds or the
// limit passes; answers done().
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// Every test starts with its own program directory, the initial sort keys and no selected path.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    registerCommonControls();
    qevSortKeys().reset();
    qevSelectedPath().set({});
  }
  ~MainWindowTest() override { window.reset(); }

  // Opens the main window, hidden; rows recorded before are loaded by its initialisation.
  CSorrelmedeDlg& openWindow(CSorrelmedeDlg::Workers workers = {},
                             std::span<const CommandModule> modules = qevMainDialogModules()) {
    CSorrelmedeDlg::Desktop desktop;
    desktop.helpBrowser = false;
    desktop.showInFolder = [this](const std::u16string& path) {
      shownFolders.push_back(path);
      return showInFolderWorks;
    };
    desktop.openAddress = [this](const std::string& address) {
      openedAddresses.push_back(address);
      return true;
    };
    desktop.pickFolder = [this](HWND, std::string& path) {
      if (pickedFolders.empty()) return 0;
      path = pickedFolders.front();
      pickedFolders.pop_front();
      return 1;
    };
    desktop.runDialog = [this](ModalDialog& dialog, HWND owner) {
      EXPECT_NE(dialog.createHidden(owner), nullptr);
      ++dialogsRun;
      if (dialogScript) dialogScript(dialog);
      return dialog.ended() ? dialog.endCode() : IDCANCEL;
    };
    desktop.trackMenu = [this](HMENU menu, HWND, POINT) {
      lastMenu = menuEntries(menu);
      return menuChoice;
    };
    window = std::make_unique<CSorrelmedeDlg>(&prompter, std::move(workers), desktop, modules);
    EXPECT_TRUE(window->create(false));
    return *window;
  }

  // The command of a control, as a click on it sends it (no control: as a menu sends it).
  void command(int id) {
    HWND control = window->control(id);
    SendMessageW(window->window(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
  }

  struct MenuEntry {
    int id;  // 0: a separator
    std::string caption;
    bool enabled;
    bool checked;
  };
  static std::vector<MenuEntry> menuEntries(HMENU menu) {
    std::vector<MenuEntry> entries;
    for (int at = 0; at < GetMenuItemCount(menu); ++at) {
      wchar_t caption[128] = {};
      MENUITEMINFOW item{};
      item.cbSize = sizeof(item);
      item.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
      item.dwTypeData = caption;
      item.cch = 127;
      GetMenuItemInfoW(menu, static_cast<UINT>(at), TRUE, &item);
      std::string text;
      qevWideToAnsi(std::u16string(caption, caption + wcslen(caption)), text);
      entries.push_back({(item.fType & MFT_SEPARATOR) != 0 ? 0 : static_cast<int>(item.wID), text,
                         (item.fState & MFS_DISABLED) == 0, (item.fState & MFS_CHECKED) != 0});
    }
    return entries;
  }

  // The texts of one column, row by row.
  std::vector<std::string> column(int index) const {
    std::vector<std::string> texts;
    for (int row = 0; row < window->recordList().rows(); ++row) texts.push_back(window->recordList().text(row, index));
    return texts;
  }

  int rowOf(const std::string& recordId) const {
    for (int row = 0; row < window->recordList().rows(); ++row) {
      if (window->recordList().storedText(row, desktop::kRecordIdColumn) == recordId) return row;
    }
    return -1;
  }

  TemporaryProgramDir programDir;
  ScriptedPrompter prompter;
  std::vector<std::u16string> shownFolders;
  bool showInFolderWorks = true;
  std::vector<std::string> openedAddresses;
  std::deque<std::string> pickedFolders;
  std::function<void(ModalDialog&)> dialogScript;
  int dialogsRun = 0;
  int menuChoice = 0;
  std::vector<MenuEntry> lastMenu;
  std::unique_ptr<CSorrelmedeDlg> window;
};
