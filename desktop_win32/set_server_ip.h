#pragma once
#include <string>
#include <vector>

#include "desktop_win32/modal_dialog.h"
#include "maintenance/logs/server_row.h"

class Prompter;

// The server list "服务器管理" (command 1001): the stored servers in list 1009 (never their
// passwords), the form's fields, and buttons that add (1007), delete by the ip field (1006),
// reload (1005) and delete all (1038) through the server list's operations; 1004 "关闭" ends
// the dialog. A click on a row copies it into the fields; the two password fields keep theirs.
class CSetServerIP : public ModalDialog {
 public:
  explicit CSetServerIP(Prompter& prompter);

  static constexpr int kServerList = 1009;
  static constexpr int kIpField = 1039;
  static constexpr int kPortField = 1040;
  static constexpr int kUserField = 1041;
  static constexpr int kPasswordField = 1042;
  static constexpr int kRepeatedPasswordField = 1046;
  static constexpr int kRemarkField = 1044;
  static constexpr int kAddButton = 1007;
  static constexpr int kDeleteButton = 1006;
  static constexpr int kReloadButton = 1005;
  static constexpr int kDeleteAllButton = 1038;
  static constexpr int kCloseButton = 1004;
  static constexpr int kModifyButton = 1043;  // no function: hidden and disabled

  // The rows of the last reload.
  const std::vector<ServerRow>& servers() const { return servers_; }
  // A click on row (-1: below the rows).
  void onRowClicked(int row);

 protected:
  DialogTemplate layout() const override;
  bool onInit() override;
  bool onCommand(int id, int notification) override;
  bool onNotify(const NMHDR& header) override;

 private:
  void onReload();
  void onAdd();
  std::string field(int id) const;

  Prompter& prompter_;
  std::vector<ServerRow> servers_;
};
