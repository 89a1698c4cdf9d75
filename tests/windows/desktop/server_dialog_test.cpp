// The server list of the Win32 window, opened by command 1001 over a real store: what the list
// shows (never a password), the row click, and the buttons wired to the list's edits.
#include <gtest/gtest.h>

#include "desktop/command_ids.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/report_list.h"
#include "desktop_win32/set_server_ip.h"
#include "desktop_win32/win32_text.h"
#include "desktop_fixture.h"
#include "maintenance/logs/server_store.h"
#include "windows_fixture.h"

namespace {

using Dlg = CSetServerIP;

// The port and user are the same for every server. The password is built from the ip, so it
// differs per row, and none of the five list columns shows it.
void storeServer(const std::string& ip, const std::string& remark) {
  ASSERT_EQ(qevAddServerRow(ServerRow{ip, "8010", "admin", "Secret-" + ip, remark}), 1);
}

// Reads the number, ip, port, user and remark columns of one row.
std::vector<std::string> rowTexts(HWND list, int row) {
  std::vector<std::string> texts;
  for (int column = 0; column < 5; ++column) texts.push_back(qevReportListText(list, row, column));
  return texts;
}

// A click on a row as the list reports it.
void clickRow(ModalDialog& dialog, int row) {
  // Builds the NM_CLICK the list itself would send. An iItem of -1 is a click off any row.
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = dialog.item(Dlg::kServerList);
  click.hdr.idFrom = Dlg::kServerList;
  click.hdr.code = NM_CLICK;
  click.iItem = row;
  SendMessageW(dialog.window(), WM_NOTIFY, Dlg::kServerList, reinterpret_cast<LPARAM>(&click));
}

// Reads the style bits directly, so WS_VISIBLE and ES_PASSWORD can be checked on the control
// itself.
LONG_PTR styleOf(ModalDialog& dialog, int id) { return GetWindowLongPtrW(dialog.item(id), GWL_STYLE); }

class ServerDialogTest : public MainWindowTest {
 protected:
  // The window is opened before the command. The script stored in dialogScript runs inside the
  // modal dialog that the command opens, so each test body acts on the live dialog.
  void openServerList(const std::function<void(ModalDialog&)>& script) {
    openWindow();
    dialogScript = script;
    command(command_id::kServerManagement);
  }
};

// The servers are stored in the order .2 then .1 but listed .1 first, numbered from 1. A remark
// with an apostrophe is shown intact.
TEST_F(ServerDialogTest, CommandOpensTheDialogWithTheStoredServersWithoutPasswords) {
  storeServer("10.0.0.2", "web 2");
  storeServer("10.0.0.1", "it's web 1");
  openServerList([](ModalDialog& dialog) {
    EXPECT_EQ(qevWindowText(dialog.window()), "服务器管理");
    HWND list = dialog.item(Dlg::kServerList);
    const std::vector<std::pair<std::string, int>> columns = {
        {"序号", 40}, {"IP", 100}, {"端口", 80}, {"用户名", 100}, {"备注", 300}};
    for (int column = 0; column < 5; ++column) {
      wchar_t title[32] = {};
      LVCOLUMNW definition{};
      definition.mask = LVCF_TEXT | LVCF_WIDTH;
      definition.pszText = title;
      definition.cchTextMax = 31;
      ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&definition)));
      EXPECT_EQ(qevFromWindowText(title), columns[column].first);
      EXPECT_EQ(definition.cx, columns[column].second);
    }
    const auto extended = SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    EXPECT_EQ(extended & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    ASSERT_EQ(qevReportListRows(list), 2);
    EXPECT_EQ(rowTexts(list, 0), (std::vector<std::string>{"1", "10.0.0.1", "8010", "admin", "it's web 1"}));
    EXPECT_EQ(rowTexts(list, 1), (std::vector<std::string>{"2", "10.0.0.2", "8010", "admin", "web 2"}));
    // Both password fields mask their text. The modify button exists but is hidden and disabled.
    EXPECT_TRUE(styleOf(dialog, Dlg::kPasswordField) & ES_PASSWORD);
    EXPECT_TRUE(styleOf(dialog, Dlg::kRepeatedPasswordField) & ES_PASSWORD);
    ASSERT_NE(dialog.item(Dlg::kModifyButton), nullptr);
    EXPECT_FALSE(styleOf(dialog, Dlg::kModifyButton) & WS_VISIBLE);
    EXPECT_FALSE(IsWindowEnabled(dialog.item(Dlg::kModifyButton)));
    // The close button ends the dialog. Exactly one dialog ran and no prompt was shown.
    dialog.click(Dlg::kCloseButton);
    EXPECT_TRUE(dialog.ended());
  });
  EXPECT_EQ(dialogsRun, 1);
  EXPECT_TRUE(prompter.shown().empty());
}

// A click off any row leaves the ip field empty. A click on row 0 fills ip, port, user and remark,
// while both password fields keep the typed text.
TEST_F(ServerDialogTest, RowClickFillsTheFieldsButKeepsThePasswords) {
  storeServer("10.0.0.1", "web 1");
  openServerList([](ModalDialog& dialog) {
    qevSetItemText(dialog.window(), Dlg::kPasswordField, "typed");
    qevSetItemText(dialog.window(), Dlg::kRepeatedPasswordField, "typed too");
    clickRow(dialog, -1);
    EXPECT_EQ(qevItemText(dialog.window(), Dlg::kIpField), "");
    clickRow(dialog, 0);
    const std::pair<int, const char*> fields[] = {{Dlg::kIpField, "10.0.0.1"},
                                                  {Dlg::kPortField, "8010"},
                                                  {Dlg::kUserField, "admin"},
                                                  {Dlg::kRemarkField, "web 1"},
                                                  {Dlg::kPasswordField, "typed"},
                                                  {Dlg::kRepeatedPasswordField, "typed too"}};
    for (const auto& [id, text] : fields) EXPECT_EQ(qevItemText(dialog.window(), id), text) << id;
  });
}

TEST_F(ServerDialogTest, ButtonsAddDeleteReloadAndDeleteAll) {
  storeServer("10.0.0.1", "web 1");
  openServerList([this](ModalDialog& dialog) {
    // The cast reaches servers(), the rows the dialog has loaded.
    auto& servers = static_cast<Dlg&>(dialog);
    HWND list = dialog.item(Dlg::kServerList);
    // The ip is typed with blanks around it but listed trimmed. The apostrophes in the user and
    // remark are stored and shown as typed.
    const std::pair<int, const char*> typed[] = {{Dlg::kIpField, " 10.0.0.3 "}, {Dlg::kPortField, "8010"},
                                                 {Dlg::kUserField, "o'brien"},  {Dlg::kPasswordField, "pw"},
                                                 {Dlg::kRepeatedPasswordField, "pw"}, {Dlg::kRemarkField, "it's new"}};
    for (const auto& [id, text] : typed) qevSetItemText(dialog.window(), id, text);
    dialog.click(Dlg::kAddButton);
    ASSERT_EQ(qevReportListRows(list), 2);
    EXPECT_EQ(rowTexts(list, 1), (std::vector<std::string>{"2", "10.0.0.3", "8010", "o'brien", "it's new"}));
    EXPECT_EQ(prompter.shown().back().text, "增加IP成功！");
    EXPECT_EQ(prompter.shown().back().icon, MessageIcon::Information);

    // The same ip again is refused, with the question icon.
    dialog.click(Dlg::kAddButton);
    EXPECT_EQ(prompter.shown().back().text, "此IP地址已经存在，请核对！");
    EXPECT_EQ(prompter.shown().back().icon, MessageIcon::Question);

    // Another program adds a row: the list shows it after "刷新服务器".
    storeServer("10.0.0.2", "web 2");
    // Reloading rereads the store, so the row added outside the dialog appears: 3 rows.
    dialog.click(Dlg::kReloadButton);
    ASSERT_EQ(qevReportListRows(list), 3);

    // Delete goes by the ip field, not by the clicked row.
    clickRow(dialog, 0);
    qevSetItemText(dialog.window(), Dlg::kIpField, "10.0.0.2");
    prompter.answerNext(PromptAnswer::Yes);
    dialog.click(Dlg::kDeleteButton);
    EXPECT_EQ(prompter.shown().back().text, "删除成功！");
    ASSERT_EQ(qevReportListRows(list), 2);
    EXPECT_EQ(servers.servers()[0].ip, "10.0.0.1");
    EXPECT_EQ(servers.servers()[1].ip, "10.0.0.3");

    // Delete-all with Yes empties the list while the dialog stays open.
    prompter.answerNext(PromptAnswer::Yes);
    dialog.click(Dlg::kDeleteAllButton);
    EXPECT_EQ(prompter.shown().back().text, "删除完成！");
    EXPECT_EQ(qevReportListRows(list), 0);
    EXPECT_FALSE(dialog.ended());
  });
}

TEST_F(ServerDialogTest, UnreadableStoreShowsAnEmptyListWithoutAMessage) {
  storeServer("10.0.0.1", "web 1");
  // The store file is removed after a row was written. The dialog then opens with an empty list
  // and no prompt.
  ASSERT_TRUE(sorrel::platform::removeFile(programDir.store()));
  openServerList([](ModalDialog& dialog) { EXPECT_EQ(qevReportListRows(dialog.item(Dlg::kServerList)), 0); });
  EXPECT_EQ(dialogsRun, 1);
  EXPECT_TRUE(prompter.shown().empty());
}

}  // namespace
