#include "console/scan_config_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/messages/prompter.h"
#include "console/folder_picker.h"
#include "console/window_texts.h"
#include "desktop/dialog_texts.h"
#include "maintenance/scan/name_rules_setting.h"
#include "maintenance/scan/scan_list.h"

namespace {
constexpr std::size_t kMaxPickedPathLength = 259;
}  // namespace

CScanConfigDlg::CScanConfigDlg(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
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
    rules_->addItem(QString::fromUtf8(choice.text), static_cast<int>(choice.set));
  }
  rules_->setCurrentIndex(rules_->findData(static_cast<int>(qevLoadNameRuleSet())));
  auto* browse = new QPushButton(QString::fromUtf8(desktop::kBrowseCaption), this);
  browse->setGeometry(12, 332, 110, 30);
  browse->setDefault(true);
  auto* start = new QPushButton(QString::fromUtf8(desktop::kStartScanCaption), this);
  start->setGeometry(282, 332, 110, 30);
  auto* cancel = new QPushButton(QString::fromUtf8(desktop::kCancelCaption), this);
  cancel->setGeometry(398, 332, 110, 30);
  connect(browse, &QPushButton::clicked, this, [this] { onBrowse(); });
  connect(start, &QPushButton::clicked, this, [this] { onStartScan(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  loadSavedList();
}

void CScanConfigDlg::loadSavedList() {
  directoryText_ = qevLoadScanList();
  showStoredText();
}

void CScanConfigDlg::showStoredText() { edit_->setPlainText(toDisplayText(directoryText_)); }

NameRuleSet CScanConfigDlg::chosenRuleSet() const {
  return static_cast<NameRuleSet>(rules_->currentData().toInt());
}

std::string CScanConfigDlg::editText() const { return fromDisplayText(edit_->toPlainText()); }

void CScanConfigDlg::onBrowse() {
  std::string folder;
  if (qevBrowseFolder(this, folder) != 1 || folder.empty() || folder.size() > kMaxPickedPathLength) return;
  // The stored text, not the edit: typing since the last save is replaced, as the list was meant.
  directoryText_ += folder + "\r\n";
  showStoredText();
}

bool CScanConfigDlg::onStartScan() {
  directoryText_ = editText();
  std::string saved;
  const ScanListSave outcome = qevSaveScanList(prompter_, directoryText_, saved);
  if (outcome == ScanListSave::ListRefused) edit_->setFocus();
  if (outcome != ScanListSave::Saved) return false;
  directoryText_ = saved;
  showStoredText();
  if (qevSaveNameRuleSet(chosenRuleSet()) != 1) {
    prompter_.inform(qevNameRulesNotSavedMessage(), MessageIcon::Question);
    return false;
  }
  if (!prompter_.askYesNo(desktop::kStartScanQuestion)) return false;
  accept();
  return true;
}
