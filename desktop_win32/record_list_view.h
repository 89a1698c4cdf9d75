#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "maintenance/records/record_row.h"

// The record list 1018: a report-view ListView with grid lines, a check box in every row and
// full-row selection, the columns of the desktop program's record list, the rows of the last
// load. Texts are read back from the rows kept here, so they are the texts the loader gave.
class RecordListView {
 public:
  // Sets the list's styles and inserts the columns; list is the dialog's control 1018.
  void attach(HWND list);
  HWND window() const { return list_; }

  // Replaces every row (check marks are lost).
  void replaceRows(std::vector<RecordRow> rows);
  int rows() const { return static_cast<int>(rows_.size()); }
  // The text of a cell as the list shows it; column 0 is the row number from 1. "" out of range.
  std::string text(int row, int column) const;
  // The text of a cell as the loader gave it (the name and path unquoted).
  std::string storedText(int row, int column) const;

  bool isChecked(int row) const;
  void setChecked(int row, bool checked);
  void setAllChecked(bool checked);

 private:
  HWND list_ = nullptr;
  std::vector<RecordRow> rows_;
};

// Name and path cells show names so that an operator sees a trailing blank or dot: such a text,
// or one with a control character, is shown quoted.
std::string qevListCellText(const RecordRow& row, int column);
