/*
 * A window-modal notice that shows a text above an endless busy bar. The operator cannot dismiss
 * it, so it ends only when finish() is called.
 */
#include "console/waiting_dialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "desktop/main_window_texts.h"

WaitingDialog::WaitingDialog(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QString::fromUtf8(desktop::kWaitingTitle));
  setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* busy = new QProgressBar(this);
  busy->setRange(0, 0);  // no known end: a moving bar
  busy->setTextVisible(false);
  layout->addWidget(busy);
  setMinimumWidth(380);
}

void WaitingDialog::finish() { done(Accepted); }

// Left empty so that Escape and other rejections keep the dialog open; only finish() closes it, as
// Accepted.
void WaitingDialog::reject() {}
