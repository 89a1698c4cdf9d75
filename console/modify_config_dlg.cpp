/*
 * Dialog that edits the monitor rules in three plain-text edits (directories, scripts, whitelist),
 * each found again through an object name equal to its control id. The constructor loads the rules
 * and shows them. Browse appends a picked folder to the directories. Start reads the edits back
 * into rules_ and saves them with qevSaveMonitorRules. It accepts only when the save succeeds and
 * the user confirms the start; a failed save puts focus on the edit named by the outcome.
 */
#include "console/modify_config_dlg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/messages/prompter.h"
#include "console/folder_picker.h"
#include "console/window_texts.h"
#include "desktop/button_captions.h"
#include "desktop/monitor_rules_texts.h"

namespace {

// These ids are also object names: control() and edit() find widgets by QString::number(id), so
// the ids must differ from one another.
constexpr int kDirectoriesEdit = 1046;
constexpr int kScriptsEdit = 1054;
constexpr int kWhitelistEdit = 1055;
constexpr int kBrowseButton = 1069;
constexpr int kStartButton = 1045;
constexpr int kCancelButton = 1;
// onBrowse ignores a picked folder longer than 259 characters.
constexpr std::size_t kMaxPickedPathLength = 259;

// Gives 0 for None. onStart calls this only for another field, because no edit is named "0".
int editOf(MonitorRulesField field) {
  switch (field) {
    case MonitorRulesField::Directories: return kDirectoriesEdit;
    case MonitorRulesField::Scripts: return kScriptsEdit;
    case MonitorRulesField::Whitelist: return kWhitelistEdit;
    case MonitorRulesField::None: break;
  }
  return 0;
}

// NoWrap keeps each path or rule on a line of its own.
QPlainTextEdit* makeEdit(int id, QWidget* parent, int x, int y, int width, int height) {
  auto* edit = new QPlainTextEdit(parent);
  edit->setObjectName(QString::number(id));
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->setGeometry(x, y, width, height);
  return edit;
}

QPushButton* makeButton(int id, const char* text, QWidget* parent, int x, int y, int width) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::number(id));
  button->setGeometry(x, y, width, 30);
  return button;
}

void makeLabel(const char* text, QWidget* parent, int x, int y, int width) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setGeometry(x, y, width, 20);
}

}  // namespace

CModifyConfigDlg::CModifyConfigDlg(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
  setWindowTitle(QString::fromUtf8(desktop::kMonitorRulesTitle));
  resize(580, 536);
  makeLabel(desktop::kMonitorDirectoriesLabel, this, 12, 10, 440);
  makeEdit(kDirectoriesEdit, this, 12, 32, 556, 130);
  QPushButton* browse = makeButton(kBrowseButton, desktop::kBrowseCaption, this, 458, 168, 110);
  makeLabel(desktop::kMonitorScriptsLabel, this, 12, 204, 556);
  makeEdit(kScriptsEdit, this, 12, 226, 556, 80);
  makeLabel(desktop::kMonitorScriptsNote, this, 12, 310, 556);
  makeLabel(desktop::kMonitorWhitelistLabel, this, 12, 340, 556);
  makeEdit(kWhitelistEdit, this, 12, 362, 556, 120);
  QPushButton* start = makeButton(kStartButton, desktop::kMonitorStartCaption, this, 338, 494, 110);
  QPushButton* cancel = makeButton(kCancelButton, desktop::kCancelCaption, this, 458, 494, 110);
  start->setDefault(true);
  connect(browse, &QPushButton::clicked, this, [this] { onBrowse(); });
  connect(start, &QPushButton::clicked, this, [this] { onStart(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  rules_ = qevLoadMonitorRules();
  showRules();
}

QWidget* CModifyConfigDlg::control(int id) const { return findChild<QWidget*>(QString::number(id)); }

// Dereferences the lookup result, so it holds only for ids made by makeEdit.
QPlainTextEdit& CModifyConfigDlg::edit(int id) const { return *findChild<QPlainTextEdit*>(QString::number(id)); }

// Replaces all of rules_ with the three edits' text, converted back with fromDisplayText.
void CModifyConfigDlg::readEdits() {
  rules_ = MonitorRules{fromDisplayText(edit(kDirectoriesEdit).toPlainText()),
                        fromDisplayText(edit(kScriptsEdit).toPlainText()),
                        fromDisplayText(edit(kWhitelistEdit).toPlainText())};
}

void CModifyConfigDlg::showRules() {
  edit(kDirectoriesEdit).setPlainText(toDisplayText(rules_.directories));
  edit(kScriptsEdit).setPlainText(toDisplayText(rules_.scripts));
  edit(kWhitelistEdit).setPlainText(toDisplayText(rules_.whitelist));
}

void CModifyConfigDlg::onBrowse() {
  std::string folder;
  // A pick counts only when qevBrowseFolder returns 1. A cancelled, empty or overlong path changes
  // nothing.
  if (qevBrowseFolder(this, folder) != 1 || folder.empty() || folder.size() > kMaxPickedPathLength) return;
  // Each folder ends with CRLF: "D:\a\r\n" followed by "E:\b" becomes "D:\a\r\nE:\b\r\n".
  rules_.directories += folder + "\r\n";
  edit(kDirectoriesEdit).setPlainText(toDisplayText(rules_.directories));
}

bool CModifyConfigDlg::onStart() {
  readEdits();
  const MonitorRulesSave outcome = qevSaveMonitorRules(prompter_, rules_);
  if (!outcome.saved) {
    // The dialog stays open after a failed save, with the cursor in the field the outcome names.
    if (outcome.focus != MonitorRulesField::None) edit(editOf(outcome.focus)).setFocus();
    return false;
  }
  // Shows rules_ again so the edits hold the saved rules, even if the user then declines the
  // start.
  showRules();
  // Declining leaves the dialog open, although the rules are already saved.
  if (!qevConfirmMonitorStart(prompter_)) return false;
  accept();
  return true;
}
