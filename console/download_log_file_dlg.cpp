/*
 * Shows the download status rows in a modeless window with a reload button and a close button.
 * Reload refills rows_ from the status store, then rebuilds every table item. Closing only hides
 * the window, so the same object can be shown again with its rows.
 */
#include "console/download_log_file_dlg.h"

#include <QPushButton>
#include <QTableWidget>
#include <array>

#include "console/report_list.h"
#include "desktop/button_captions.h"
#include "desktop/download_status_texts.h"

namespace {

// The control ids are used as object names.
constexpr int kListId = 1014;
constexpr int kReloadButton = 1010;
constexpr int kCloseButton = 1004;


QString text(const std::string& value) { return QString::fromStdString(value); }

QPushButton* addButton(QDialog* dialog, int id, const char* caption, int x) {
  auto* button = new QPushButton(QString::fromUtf8(caption), dialog);
  button->setObjectName(QString::number(id));
  button->setGeometry(x, 376, 90, 30);
  // Without auto-default, pressing Enter in the dialog does not trigger reload or close.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CDownloadLogFileDlg::CDownloadLogFileDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(desktop::kDownloadStatusTitle));
  setModal(false);
  setFixedSize(660, 420);

  list_ = new QTableWidget(this);
  list_->setObjectName(QString::number(kListId));
  list_->setGeometry(12, 12, 636, 350);
  qevSetUpReportList(*list_, desktop::kDownloadStatusColumns);

  connect(addButton(this, kReloadButton, desktop::kDownloadStatusReloadCaption, 460), &QPushButton::clicked, this, [this] { onReload(); });
  connect(addButton(this, kCloseButton, desktop::kCloseCaption, 558), &QPushButton::clicked, this, [this] { done(Accepted); });

  // The window is filled once on construction. Later refills happen only through the reload
  // button.
  onReload();
}

void CDownloadLogFileDlg::onReload() {
  // An empty table or a store that cannot be read leaves the list empty, without a message.
  qevLoadDownloadStatusRows(rows_);
  showRows();
}

void CDownloadLogFileDlg::showRows() {
  // clearContents drops the items but keeps the column headers.
  list_->clearContents();
  list_->setRowCount(static_cast<int>(rows_.size()));
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    const DownloadStatusRow& stored = rows_[static_cast<std::size_t>(row)];
    // The cells follow the column order: row number from 1, address, file name, size, download
    // status, then import status.
    const std::array<QString, 6> cells = {QString::number(row + 1),
                                          text(stored.ip),
                                          text(stored.filename),
                                          text(stored.filesize),
                                          text(qevDownloadStatusText(stored.status)),
                                          text(qevImportStatusText(stored.adddb))};
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
      auto* item = new QTableWidgetItem(cells[static_cast<std::size_t>(column)]);
      // The alignment comes from the column definition with the same index as the cell.
      if (desktop::kDownloadStatusColumns[static_cast<std::size_t>(column)].alignRight) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      list_->setItem(row, column, item);
    }
  }
}

// This replaces QDialog::done: the window is hidden and the result is set, but the dialog is not
// closed.
void CDownloadLogFileDlg::done(int result) {
  hide();
  setResult(result);
}
