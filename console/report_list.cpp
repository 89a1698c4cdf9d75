/*
 * Sets up a QTableWidget as a read-only list that selects whole rows. Header text, width and
 * alignment of each column come from the given column looks.
 */
#include "console/report_list.h"

#include <QHeaderView>
#include <QTableWidget>

void qevSetUpReportList(QTableWidget& list, std::span<const desktop::RecordColumn> columns) {
  list.setColumnCount(static_cast<int>(columns.size()));
  list.setShowGrid(true);
  list.setSelectionBehavior(QAbstractItemView::SelectRows);
  list.setEditTriggers(QAbstractItemView::NoEditTriggers);
  list.verticalHeader()->hide();
  // Rows are one line of the font plus 6 pixels high.
  list.verticalHeader()->setDefaultSectionSize(list.fontMetrics().height() + 6);
  list.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
    const desktop::RecordColumn& look = columns[static_cast<std::size_t>(column)];
    auto* header = new QTableWidgetItem(QString::fromUtf8(look.header));
    // Columns marked alignRight get right-aligned headers; the others keep the left default set
    // above.
    if (look.alignRight) header->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    list.setHorizontalHeaderItem(column, header);
    list.setColumnWidth(column, look.width);
  }
}
