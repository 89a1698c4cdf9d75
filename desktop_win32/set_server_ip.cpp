/*
 * Runs the server list dialog: a single-selection report list above six edit fields and a row of
 * buttons, laid out from kFields and kButtons. servers_ holds the rows of the last load and feeds
 * both the list's texts and the fields a clicked row fills, so list row i matches servers_[i]
 * until the next reload. Add, delete and delete-all read the fields, pass them to the maintenance
 * functions with onReload as the callback, and leave any prompting to those functions.
 */
#include "desktop_win32/set_server_ip.h"

#include <commctrl.h>

#include <array>

#include "desktop_win32/controls.h"
#include "desktop_win32/report_list.h"
#include "desktop_win32/win32_text.h"
#include "maintenance/logs/server_edits.h"
#include "maintenance/logs/server_store.h"
#include "desktop/button_captions.h"
#include "desktop/server_list_texts.h"

namespace {

// One labelled edit: its control id, label text, and the top-left of its label in template units;
// secret makes it a password edit.
struct Field {
  int id;
  const char* label;
  int x;
  int y;
  bool secret;
};
// Two columns at x 12 and 340, with rows 34 apart starting at y 276. Each label sits 4 lower than
// its edit, and the edit starts 100 to the right of the label.
constexpr std::array<Field, 6> kFields = {
    Field{CSetServerIP::kIpField, desktop::kServerIpLabel, 12, 276, false},
    Field{CSetServerIP::kPortField, desktop::kServerPortLabel, 340, 276, false},
    Field{CSetServerIP::kUserField, desktop::kServerUserLabel, 12, 310, false},
    Field{CSetServerIP::kPasswordField, desktop::kServerPasswordLabel, 340, 310, true},
    Field{CSetServerIP::kRepeatedPasswordField, desktop::kServerRepeatedPasswordLabel, 12, 344, true},
    Field{CSetServerIP::kRemarkField, desktop::kServerRemarkLabel, 340, 344, false}};

// One button of the bottom row: its id, caption, left edge and width.
struct Button {
  int id;
  const char* caption;
  int x;
  int width;
};
// Close at x 558 with width 90 ends at 648, the right edge of the list (12 + 636).
constexpr std::array<Button, 5> kButtons = {Button{CSetServerIP::kAddButton, desktop::kServerAddCaption, 12, 90},
                                            Button{CSetServerIP::kDeleteButton, desktop::kServerDeleteCaption, 110, 90},
                                            Button{CSetServerIP::kReloadButton, desktop::kServerReloadCaption, 208, 110},
                                            Button{CSetServerIP::kDeleteAllButton, desktop::kServerDeleteAllCaption, 326, 140},
                                            Button{CSetServerIP::kCloseButton, desktop::kCloseCaption, 558, 90}};

}  // namespace

CSetServerIP::CSetServerIP(Prompter& prompter) : prompter_(prompter) {}

DialogTemplate CSetServerIP::layout() const {
  DialogTemplate dialog(qevToWindowText(desktop::kServerListTitle), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                        660, 470);
  dialog.add({WC_LISTVIEWW, L"", kServerList, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP | WS_VISIBLE,
              WS_EX_CLIENTEDGE, 12, 12, 636, 250});
  for (const Field& field : kFields) {
    dialog.add({L"STATIC", qevToWindowText(field.label), -1, SS_LEFT | WS_VISIBLE, 0, field.x, field.y + 4, 96, 22});
    // ES_PASSWORD masks the characters typed into the two password fields.
    const DWORD style = ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE | (field.secret ? ES_PASSWORD : 0);
    dialog.add({L"EDIT", L"", field.id, style, WS_EX_CLIENTEDGE, field.x + 100, field.y, 208, 26});
  }
  dialog.add({L"STATIC", qevToWindowText(desktop::kServerHint), -1, SS_LEFT | WS_VISIBLE, 0, 12, 384, 636, 22});
  // Push buttons, none of them the default: Enter in a field must not add or delete a server.
  for (const Button& button : kButtons) {
    dialog.add({L"BUTTON", qevToWindowText(button.caption), button.id, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0,
                button.x, 420, button.width, 32});
  }
  // Created disabled and without WS_TABSTOP, in the gap between Delete all (326 + 140 = 466) and
  // Close.
  dialog.add({L"BUTTON", qevToWindowText(desktop::kServerModifyCaption), kModifyButton, BS_PUSHBUTTON | WS_DISABLED, 0, 466, 420, 84, 32});
  return dialog;
}

bool CSetServerIP::onInit() {
  // The columns must exist before onReload fills the rows.
  qevSetUpReportList(item(kServerList), desktop::kServerListColumns);
  onReload();
  return true;
}

bool CSetServerIP::onCommand(int id, int notification) {
  // Only clicks are handled; other notifications return false.
  if (notification != BN_CLICKED) return false;
  switch (id) {
    case kAddButton: onAdd(); return true;
    // Deletion is keyed by the text in the IP field, not by the selected row.
    case kDeleteButton: qevDeleteServer(prompter_, field(kIpField), [this] { onReload(); }); return true;
    case kReloadButton: onReload(); return true;
    case kDeleteAllButton: qevDeleteAllServers(prompter_, [this] { onReload(); }); return true;
    case kCloseButton:
    // Both Close and IDOK (Enter) end the dialog with IDCANCEL.
    case IDOK: end(IDCANCEL); return true;
    default: return false;
  }
}

bool CSetServerIP::onNotify(const NMHDR& header) {
  // Only mouse clicks on the list fill the fields; moving the selection with the keyboard does
  // not.
  if (static_cast<int>(header.idFrom) != kServerList || header.code != NM_CLICK) return false;
  // A ListView's NM_CLICK carries an NMITEMACTIVATE, whose iItem is -1 when the click hits no
  // item.
  onRowClicked(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
  return true;
}

std::string CSetServerIP::field(int id) const { return qevItemText(window(), id); }

void CSetServerIP::onReload() {
  // A store that cannot be read gives an empty list, without a message.
  qevLoadServerRows(servers_);
  std::vector<std::vector<std::string>> rows;
  // One table row is built per loaded server.
  rows.reserve(servers_.size());
  for (std::size_t i = 0; i < servers_.size(); ++i) {
    const ServerRow& server = servers_[i];
    // The password is never shown.
    rows.push_back({std::to_string(i + 1), server.ip, server.port, server.username, server.remark});
  }
  qevFillReportList(item(kServerList), rows);
}

void CSetServerIP::onRowClicked(int row) {
  // A click on no item (-1), or an index past the loaded rows, changes nothing.
  if (row < 0 || row >= static_cast<int>(servers_.size())) return;
  const ServerRow& server = servers_[static_cast<std::size_t>(row)];
  // The password fields keep what they hold.
  qevSetItemText(window(), kIpField, server.ip);
  qevSetItemText(window(), kPortField, server.port);
  qevSetItemText(window(), kUserField, server.username);
  qevSetItemText(window(), kRemarkField, server.remark);
}

void CSetServerIP::onAdd() {
  // The six texts fill ServerFields in member order: IP, port, user, password, repeated password,
  // remark.
  const ServerFields fields{field(kIpField),       field(kPortField),
                            field(kUserField),     field(kPasswordField),
                            field(kRepeatedPasswordField), field(kRemarkField)};
  qevAddServer(prompter_, fields, [this] { onReload(); });
}
