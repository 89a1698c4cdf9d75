/*
 * Gives a Qt table view a flat list of rows whose cell texts a subclass supplies through rows()
 * and cellText(). Column 0 holds the row number and the check box. Check marks live in checked_, a
 * vector the subclass sizes through clearCheckMarks. The setters ignore rows beyond it.
 */
#include "console/checked_table_model.h"

CheckedTableModel::CheckedTableModel(std::span<const desktop::RecordColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns) {}

std::string CheckedTableModel::text(int row, int column) const {
  // The row must be in range of rows(), and the column in range of the column definitions. For
  // example, row 0 of column 0 reads "1".
  if (row < 0 || row >= rows() || column < 0 || column >= columnCount()) return {};
  if (column == 0) return std::to_string(row + 1);
  return cellText(row, column);
}

// The size of checked_ is tested as well, because rows() comes from the subclass and may be larger
// than the vector.
bool CheckedTableModel::isChecked(int row) const {
  return row >= 0 && row < rows() && static_cast<std::size_t>(row) < checked_.size() &&
         checked_[static_cast<std::size_t>(row)] != 0;
}

void CheckedTableModel::setChecked(int row, bool checked) {
  // Rows out of range are ignored without a signal.
  if (row < 0 || row >= rows() || static_cast<std::size_t>(row) >= checked_.size()) return;
  checked_[static_cast<std::size_t>(row)] = checked ? 1 : 0;
  const QModelIndex cell = index(row, 0);
  emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void CheckedTableModel::setAllChecked(bool checked) {
  if (rows() == 0) return;
  // This also resizes checked_ to rows(), so every row afterwards has a mark.
  checked_.assign(static_cast<std::size_t>(rows()), checked ? 1 : 0);
  emit dataChanged(index(0, 0), index(rows() - 1, 0), {Qt::CheckStateRole});
}

// The table is flat: a valid parent has no children.
int CheckedTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }

int CheckedTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant CheckedTableModel::alignment(int column) const {
  // Callers pass a column they have already checked to be in range.
  const bool right = columns_[static_cast<std::size_t>(column)].alignRight;
  return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
}

QVariant CheckedTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows() || index.column() >= columnCount()) return {};
  const int column = index.column();
  if (role == Qt::DisplayRole) return QString::fromStdString(text(index.row(), column));
  // The check state is reported only for column 0.
  if (role == Qt::CheckStateRole && column == 0) return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
  if (role == Qt::TextAlignmentRole) return alignment(column);
  return {};
}

bool CheckedTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole) return false;
  // Any value other than Qt::Checked clears the mark. This returns true even when setChecked
  // ignored the row.
  setChecked(index.row(), value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags CheckedTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only column 0 is user-checkable, matching the check state that data() reports.
  if (index.column() == 0) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

QVariant CheckedTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(columns_[static_cast<std::size_t>(section)].header);
  if (role == Qt::TextAlignmentRole) return alignment(section);
  return {};
}

int CheckedTableModel::widthOf(int column) const {
  return column < 0 || column >= columnCount() ? 0 : columns_[static_cast<std::size_t>(column)].width;
}
