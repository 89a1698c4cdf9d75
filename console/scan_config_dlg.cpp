/*
 * Builds the scan list dialog: a text edit for the directory list, a drop-down of name rule sets
 * and three buttons. Each item in the drop-down keeps its rule set as an int, and the drop-down
 * opens on the saved set. The directory text lives in steps_, and the edit only mirrors it through
 * showStoredText. Browsing and starting both go through steps_, which decides whether the text
 * changed and whether the dialog may close.
 */
#include "console/scan_config_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/messages/prompter.h"
#include "console/folder_picker.h"
#include "console/window_texts.h"
#include "maintenance/scan/name_rules_setting.h"
#include "desktop/button_captions.h"
#include "desktop/scan_dialog_texts.h"

CScanConfigDlg::CScanConfigDlg(Prompter& prompter, QWidget* parent) : QDialog(parent), steps_(prompter) {
  setWindowTitle(QString::fromUtf8(desktop::kScanDialogTitle));
  resize(520, 376);
  auto* label = new QLabel(QString::fromUtf8(desktop::kScanDirectoriesLabel), this);
  label->setGeometry(12, 10, 496, 20);
  edit_ = new QPlainTextEdit(this);
  edit_->setObjectName(QStringLiteral("1046"));
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setGeometry(12, 34, 496, 250);
  auto* rulesLabel = new QLabel(QString::fromUtf8(desktop::kNameRulesLabel), this);
  rulesLabel->setGeometry(12, 294, 70, 26);
  rules_ = new QComboBox(this);
  rules_->setObjectName(QStringLiteral("NameRules"));
  rules_->setGeometry(86, 294, 422, 26);
  for (const desktop::RuleSetChoice& choice : desktop::kRuleSetChoices) {
    // The set is stored as the item's data, so chosenRuleSet reads it back with toInt and the cast
    // reverses it.
    rules_->addItem(QString::fromUtf8(choice.text), static_cast<int>(choice.set));
  }
  // When the saved set is not among the choices, findData gives -1 and nothing is selected;
  // currentData is then invalid and chosenRuleSet reads 0.
  rules_->setCurrentIndex(rules_->findData(static_cast<int>(qevLoadNameRuleSet())));
  auto* browse = new QPushButton(QString::fromUtf8(desktop::kBrowseCaption), this);
  browse->setGeometry(12, 332, 110, 30);
  // Browse is the default button, so Enter in the dialog browses instead of starting the scan.
  browse->setDefault(true);
  auto* start = new QPushButton(QString::fromUtf8(desktop::kStartScanCaption), this);
  start->setGeometry(282, 332, 110, 30);
  auto* cancel = new QPushButton(QString::fromUtf8(desktop::kCancelCaption), this);
  cancel->setGeometry(398, 332, 110, 30);
  connect(browse, &QPushButton::clicked, this, [this] { onBrowse(); });
  connect(start, &QPushButton::clicked, this, [this] { onStartScan(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Runs last, after edit_ exists, because showStoredText writes into it.
  loadSavedList();
}

void CScanConfigDlg::loadSavedList() {
  steps_.loadSavedList();
  showStoredText();
}

void CScanConfigDlg::showStoredText() { edit_->setPlainText(toDisplayText(steps_.storedText())); }

NameRuleSet CScanConfigDlg::chosenRuleSet() const {
  return static_cast<NameRuleSet>(rules_->currentData().toInt());
}

std::string CScanConfigDlg::editText() const { return fromDisplayText(edit_->toPlainText()); }

void CScanConfigDlg::onBrowse() {
  std::string folder;
  const int picked = qevBrowseFolder(this, folder);
  // steps_ judges the picker's return code and the folder; the edit is refreshed only when it
  // reports that the text was appended.
  if (steps_.appendPickedFolder(picked, folder)) showStoredText();
}

bool CScanConfigDlg::onStartScan() {
  using Start = desktop::ScanListSteps::Start;
  // steps_ gets a callback so that it can redisplay the stored text during start.
  const Start outcome = steps_.start(editText(), chosenRuleSet(), [this] { showStoredText(); });
  // A refused list puts the focus back in the edit so that it can be corrected.
  if (outcome == Start::ListRefused) edit_->setFocus();
  // Any outcome except Confirmed leaves the dialog open and returns false.
  if (outcome != Start::Confirmed) return false;
  accept();
  return true;
}
