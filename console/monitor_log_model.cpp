/*
 * Table model for monitor-log rows, with a check box in each row. replaceRows swaps every row
 * inside a model reset and clears the marks. viewRows exports each row's check state with its
 * path, category and key texts.
 */
#include "console/monitor_log_model.h"

#include "desktop/monitor_log_view_texts.h"

MonitorLogModel::MonitorLogModel(QObject* parent) : CheckedTableModel(desktop::kMonitorLogColumns, parent) {}

void MonitorLogModel::replaceRows(std::vector<MonitorLogRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  // The marks are cleared inside the reset so that their count matches the new rows before views
  // query the model.
  clearCheckMarks(rows_.size());
  endResetModel();
}

std::vector<ViewRow> MonitorLogModel::viewRows() const {
  std::vector<ViewRow> view;
  view.reserve(rows_.size());
  for (int row = 0; row < rows(); ++row) {
    view.push_back({isChecked(row), text(row, monitor_log_column::kPath), text(row, monitor_log_column::kCategory),
                    text(row, monitor_log_column::kKey)});
  }
  return view;
}

std::string MonitorLogModel::cellText(int row, int column) const {
  // The row index is not checked: callers must pass a row below rows().
  return qevMonitorLogCellText(rows_[static_cast<std::size_t>(row)], column);
}
