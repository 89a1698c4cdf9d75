/*
 * Builds the server list dialog: a single-selection table of stored servers, six labelled line
 * edits and a row of buttons, with each widget found again by an object name made from its numeric
 * id. Clicking a row copies that server into the edits. Add, delete and delete-all hand the edit
 * texts to the server edit functions, together with onReload as a callback. onReload reads the
 * store again into servers_ and rebuilds the table, which makes servers_ the only source of what
 * is shown and clicked.
 */
#include "console/set_server_ip.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <array>

#include "console/report_list.h"
#include "maintenance/logs/server_edits.h"
#include "maintenance/logs/server_store.h"
#include "desktop/button_captions.h"
#include "desktop/server_list_texts.h"

namespace {

constexpr int kServerListId = 1009;
constexpr int kIpField = 1039;
constexpr int kPortField = 1040;
constexpr int kUserField = 1041;
constexpr int kPasswordField = 1042;
constexpr int kRepeatedPasswordField = 1046;
constexpr int kRemarkField = 1044;

// Converts with fromStdString, which reads the bytes as UTF-8.
QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

CSetServerIP::CSetServerIP(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
  setWindowTitle(QString::fromUtf8(desktop::kServerListTitle));
  setFixedSize(660, 470);

  list_ = new QTableWidget(this);
  list_->setObjectName(QString::number(kServerListId));
  list_->setGeometry(12, 12, 636, 250);
  // The shared report setup selects whole rows; the next line narrows this to one row at a time.
  qevSetUpReportList(*list_, desktop::kServerListColumns);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The column is ignored, so a click anywhere in a row picks that server.
  connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { onRowClicked(row); });

  addField(kIpField, desktop::kServerIpLabel, 12, 276, false);
  addField(kPortField, desktop::kServerPortLabel, 340, 276, false);
  addField(kUserField, desktop::kServerUserLabel, 12, 310, false);
  addField(kPasswordField, desktop::kServerPasswordLabel, 340, 310, true);
  addField(kRepeatedPasswordField, desktop::kServerRepeatedPasswordLabel, 12, 344, true);
  addField(kRemarkField, desktop::kServerRemarkLabel, 340, 344, false);

  auto* hint = new QLabel(QString::fromUtf8(desktop::kServerHint), this);
  hint->setGeometry(12, 380, 636, 22);

  struct ButtonPlace {
    int id;
    const char* caption;
    int x;
    int width;
    void (CSetServerIP::*handler)();
  };
  // Each entry keeps an id, caption, left edge, width and member handler, and all five buttons
  // share the top edge 420 and height 32. Close maps to the inherited reject.
  const std::array<ButtonPlace, 5> buttons = {
      ButtonPlace{1007, desktop::kServerAddCaption, 12, 90, &CSetServerIP::onAdd},
      ButtonPlace{1006, desktop::kServerDeleteCaption, 110, 90, &CSetServerIP::onDelete},
      ButtonPlace{1005, desktop::kServerReloadCaption, 208, 110, &CSetServerIP::onReload},
      ButtonPlace{1038, desktop::kServerDeleteAllCaption, 326, 140, &CSetServerIP::onDeleteAll},
      ButtonPlace{1004, desktop::kCloseCaption, 558, 90, &CSetServerIP::reject}};
  for (const ButtonPlace& place : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(place.caption), this);
    button->setObjectName(QString::number(place.id));
    button->setGeometry(place.x, 420, place.width, 32);
    // Enter in a field must not add or delete a server.
    button->setAutoDefault(false);
    // The handler pointer is copied into the lambda, because place goes out of scope once the loop
    // ends.
    connect(button, &QPushButton::clicked, this, [this, handler = place.handler] { (this->*handler)(); });
  }
  // "修改" has no function: it exists hidden and disabled.
  auto* modify = new QPushButton(QString::fromUtf8(desktop::kServerModifyCaption), this);
  modify->setObjectName(QStringLiteral("1043"));
  modify->setVisible(false);
  modify->setEnabled(false);

  // Fills the table before the dialog is first shown.
  onReload();
}

// The label takes the 96 pixels at x and the edit starts 100 pixels to the right with width 208,
// so a pair at x = 340 ends at 648, the table's right edge.
QLineEdit* CSetServerIP::addField(int id, const char* label, int x, int y, bool secret) {
  auto* caption = new QLabel(QString::fromUtf8(label), this);
  caption->setGeometry(x, y, 96, 26);
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QString::number(id));
  edit->setGeometry(x + 100, y, 208, 26);
  if (secret) edit->setEchoMode(QLineEdit::Password);
  return edit;
}

// Dereferenced without a check: id must be one of the ids passed to addField.
QLineEdit& CSetServerIP::field(int id) { return *findChild<QLineEdit*>(QString::number(id)); }

std::string CSetServerIP::fieldText(int id) { return field(id).text().toStdString(); }

void CSetServerIP::onReload() {
  // A store that cannot be read gives an empty list, without a message.
  qevLoadServerRows(servers_);
  showServers();
}

void CSetServerIP::showServers() {
  // clearContents deletes the old items, and setRowCount then makes the row count match servers_
  // exactly, shrinking or growing the table.
  list_->clearContents();
  list_->setRowCount(static_cast<int>(servers_.size()));
  for (int row = 0; row < static_cast<int>(servers_.size()); ++row) {
    const ServerRow& server = servers_[static_cast<std::size_t>(row)];
    // The password is never shown.
    const std::array<QString, 5> cells = {QString::number(row + 1), text(server.ip), text(server.port),
                                          text(server.username), text(server.remark)};
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
      list_->setItem(row, column, new QTableWidgetItem(cells[static_cast<std::size_t>(column)]));
    }
  }
}

void CSetServerIP::onRowClicked(int row) {
  // Guards against a row that does not exist in servers_, for example when the table and servers_
  // are out of step.
  if (row < 0 || row >= static_cast<int>(servers_.size())) return;
  const ServerRow& server = servers_[static_cast<std::size_t>(row)];
  // The password fields keep what they hold.
  field(kIpField).setText(text(server.ip));
  field(kPortField).setText(text(server.port));
  field(kUserField).setText(text(server.username));
  field(kRemarkField).setText(text(server.remark));
}

void CSetServerIP::onAdd() {
  // The order must match the members of ServerFields: IP, port, user, password, repeated password
  // and remark.
  const ServerFields fields{fieldText(kIpField),
                            fieldText(kPortField),
                            fieldText(kUserField),
                            fieldText(kPasswordField),
                            fieldText(kRepeatedPasswordField),
                            fieldText(kRemarkField)};
  qevAddServer(prompter_, fields, [this] { onReload(); });
}

void CSetServerIP::onDelete() {
  // A server is chosen for deletion by the text in the IP edit, not by the selected row.
  qevDeleteServer(prompter_, fieldText(kIpField), [this] { onReload(); });
}

void CSetServerIP::onDeleteAll() {
  qevDeleteAllServers(prompter_, [this] { onReload(); });
}
