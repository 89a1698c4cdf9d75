#include "console/record_list_model.h"

#include <array>

#include "desktop/record_columns.h"

namespace {

constexpr std::array<TableColumnLook, RecordListModel::kColumnCount> kColumns = [] {
  std::array<TableColumnLook, RecordListModel::kColumnCount> looks{};
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const desktop::RecordColumn& column = desktop::kRecordColumns[i];
    looks[i] = {column.header, column.width, column.alignRight};
  }
  return looks;
}();

}  // namespace

RecordListModel::RecordListModel(QObject* parent) : CheckedTableModel(kColumns, parent) {}

void RecordListModel::replaceRows(std::vector<RecordRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  clearCheckMarks(rows_.size());
  endResetModel();
}

std::string RecordListModel::cellText(int row, int column) const {
  return desktop::qevRecordColumnText(rows_[static_cast<std::size_t>(row)], column);
}

const char* RecordListModel::headerText(int column) { return kColumns[static_cast<std::size_t>(column)].header; }

int RecordListModel::columnWidth(int column) { return kColumns[static_cast<std::size_t>(column)].width; }
