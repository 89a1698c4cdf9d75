/*
 * Read-only confirmation dialog listing the given paths, one per line. Confirm asks a yes/no
 * question through the prompter and accepts only on yes. Cancel rejects, so the caller learns the
 * choice from the dialog's result.
 */
#include "console/rename_file_dlg.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "common/messages/prompter.h"
#include "console/window_texts.h"
#include "desktop/button_captions.h"
#include "desktop/texts_confirmation_looks.h"

CReNameFileDlg::CReNameFileDlg(Prompter& prompter, std::vector<std::string> paths, QWidget* parent)
    : QDialog(parent), prompter_(prompter), paths_(std::move(paths)) {
  setWindowTitle(QString::fromUtf8(desktop::kCleaningConfirmationLook.title));
  resize(620, 380);
  // Reserves the look's byte count up front, which saves reallocations as the paths are appended.
  pathText_.reserve(desktop::kCleaningConfirmationLook.reservedBytes);
  // Each path ends with CRLF: paths "a" and "b" give "a\r\nb\r\n".
  for (const std::string& path : paths_) pathText_ += path + "\r\n";
  edit_ = new QPlainTextEdit(this);
  // The object name "1046" lets the edit be found by its control id.
  edit_->setObjectName(QStringLiteral("1046"));
  edit_->setReadOnly(true);
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setGeometry(12, 12, 596, 310);
  edit_->setPlainText(toDisplayText(pathText_));
  auto* confirm = new QPushButton(QString::fromUtf8(desktop::kCleaningConfirmationLook.confirmCaption), this);
  confirm->setGeometry(330, 334, 170, 30);
  auto* cancel = new QPushButton(QString::fromUtf8(desktop::kCancelCaption), this);
  cancel->setGeometry(508, 334, 100, 30);
  connect(confirm, &QPushButton::clicked, this, [this] { onConfirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CReNameFileDlg::onConfirm() {
  // A "no" answer keeps the dialog open.
  if (!prompter_.askYesNo(desktop::kCleaningConfirmationLook.question)) return false;
  accept();
  return true;
}
