/*
 * Table model behind the record list. Whole rows come from replaceRows, and cell texts, headers
 * and widths come from desktop::kRecordColumns. CheckedTableModel adds a check box to each row.
 */
#include "console/record_list_model.h"

#include "desktop/record_columns.h"

RecordListModel::RecordListModel(QObject* parent) : CheckedTableModel(desktop::kRecordColumns, parent) {}

void RecordListModel::replaceRows(std::vector<RecordRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  clearCheckMarks(rows_.size());
  endResetModel();
}

std::string RecordListModel::cellText(int row, int column) const {
  return desktop::qevRecordColumnText(rows_[static_cast<std::size_t>(row)], column);
}

// The column index is not checked here; it must lie within kRecordColumns.
const char* RecordListModel::headerText(int column) { return desktop::kRecordColumns[static_cast<std::size_t>(column)].header; }

int RecordListModel::columnWidth(int column) { return desktop::kRecordColumns[static_cast<std::size_t>(column)].width; }
