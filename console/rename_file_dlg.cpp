#include "console/rename_file_dlg.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "common/messages/prompter.h"
#include "console/window_texts.h"
#include "desktop/dialog_texts.h"

namespace {
constexpr std::size_t kReservedText = 102400;
}

CReNameFileDlg::CReNameFileDlg(Prompter& prompter, std::vector<std::string> paths, QWidget* parent)
    : QDialog(parent), prompter_(prompter), paths_(std::move(paths)) {
  setWindowTitle(QString::fromUtf8(desktop::kCleaningConfirmationTitle));
  resize(620, 380);
  pathText_.reserve(kReservedText);
  for (const std::string& path : paths_) pathText_ += path + "\r\n";
  edit_ = new QPlainTextEdit(this);
  edit_->setObjectName(QStringLiteral("1046"));
  edit_->setReadOnly(true);
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setGeometry(12, 12, 596, 310);
  edit_->setPlainText(toDisplayText(pathText_));
  auto* confirm = new QPushButton(QString::fromUtf8(desktop::kCleaningConfirmCaption), this);
  confirm->setGeometry(330, 334, 170, 30);
  auto* cancel = new QPushButton(QString::fromUtf8(desktop::kCancelCaption), this);
  cancel->setGeometry(508, 334, 100, 30);
  connect(confirm, &QPushButton::clicked, this, [this] { onConfirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CReNameFileDlg::onConfirm() {
  if (!prompter_.askYesNo(desktop::kCleaningConfirmQuestion)) return false;
  accept();
  return true;
}
