/*
 * Drives the record ListView through window messages while keeping the loaded rows in rows_, so
 * cell texts are recomputed from those rows rather than read back from the control. attach must
 * run first: it sets the styles, inserts one column per entry of desktop::kRecordColumns and
 * widens the fitted ones. Until then list_ is null, so replaceRows only stores the rows and the
 * check-mark calls do nothing. replaceRows rebuilds every item, with column 0 numbered from 1 and
 * the other columns filled through qevListCellText. Check marks live only in the control, as state
 * image 2 (checked) or 1 (unchecked).
 */
#include "desktop_win32/record_list_view.h"

#include <commctrl.h>

#include <algorithm>

#include "desktop/record_columns.h"
#include "desktop/shown_path.h"
#include "common/text/shown_name.h"
#include "desktop_win32/win32_text.h"

namespace {

// The same value goes in as mask and as style, so these three extended-style bits are set and no
// others are changed.
constexpr DWORD kListExtendedStyle = LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT;
constexpr int kCellPadding = 16;  // the cell's margins and the grid line

// Widens a column of the list, never narrows it, so that each of the texts fits whole in the
// list's font.
void fitColumn(HWND list, const desktop::FittedColumn& fitted) {
  // Starting from the current width means the column can only grow. For example, a width of 80 and
  // a text measuring 90 gives 90 + 16 = 106.
  int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(fitted.column), 0));
  for (const char* text : fitted.texts) {
    const std::wstring wide = qevToWindowText(text);
    const int textWidth =
        static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(wide.c_str())));
    width = std::max(width, textWidth + kCellPadding);
  }
  // LVM_SETCOLUMNWIDTH takes the new width in the low word of lParam.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(fitted.column), MAKELPARAM(width, 0));
}

void setCell(HWND list, int row, int column, const std::string& text) {
  std::wstring wide = qevToWindowText(text);
  LVITEMW item{};
  item.iSubItem = column;
  // pszText points into wide, which outlives the call because SendMessageW returns only after the
  // control has handled the message.
  item.pszText = wide.data();
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

void RecordListView::attach(HWND list) {
  list_ = list;
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, kListExtendedStyle, kListExtendedStyle);
  for (std::size_t i = 0; i < desktop::kRecordColumns.size(); ++i) {
    const desktop::RecordColumn& column = desktop::kRecordColumns[i];
    std::wstring header = qevToWindowText(column.header);
    LVCOLUMNW definition{};
    definition.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    // A ListView's first column is left-aligned whatever fmt asks for, so right alignment is
    // requested only from column 1 on.
    definition.fmt = column.alignRight && i != 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    definition.cx = column.width;
    definition.pszText = header.data();
    definition.iSubItem = static_cast<int>(i);
    SendMessageW(list_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&definition));
  }
  // Fitting runs after every column exists, because fitColumn starts from each column's current
  // width.
  for (const desktop::FittedColumn& fitted : desktop::qevFittedRecordColumns()) fitColumn(list_, fitted);
  // Leaves the control empty; rows stored earlier by replaceRows appear only after the next
  // replaceRows.
  SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
}

void RecordListView::replaceRows(std::vector<RecordRow> rows) {
  rows_ = std::move(rows);
  // Without a control the rows are still kept, so text and storedText work before attach.
  if (list_ == nullptr) return;
  // Drawing is switched off for the rebuild and back on at the end, with InvalidateRect forcing a
  // single repaint.
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
  // Tells the control how many items to expect before they are inserted one by one.
  SendMessageW(list_, LVM_SETITEMCOUNT, rows_.size(), 0);
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    // Column 0 shows the 1-based position: row index 0 shows "1".
    std::wstring number = std::to_wstring(row + 1);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(row);
    item.pszText = number.data();
    SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (int column = 1; column < static_cast<int>(desktop::kRecordColumns.size()); ++column) {
      setCell(list_, static_cast<int>(row), column, qevListCellText(rows_[row], column));
    }
  }
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

std::string RecordListView::text(int row, int column) const {
  // Gives "" for a row outside 0 to rows()-1. The column is not range-checked here; it is passed
  // on to qevListCellText.
  if (row < 0 || row >= rows()) return {};
  if (column == 0) return std::to_string(row + 1);
  return qevListCellText(rows_[static_cast<std::size_t>(row)], column);
}

// Same lookup as text, but skips the quoting that qevListCellText applies to name and path cells.
std::string RecordListView::storedText(int row, int column) const {
  if (row < 0 || row >= rows()) return {};
  if (column == 0) return std::to_string(row + 1);
  return desktop::qevRecordColumnText(rows_[static_cast<std::size_t>(row)], column);
}

bool RecordListView::isChecked(int row) const {
  if (list_ == nullptr || row < 0 || row >= rows()) return false;
  const LRESULT state = SendMessageW(list_, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
  // The state image index sits in bits 12 to 15 of the item state. For example, a state of 0x2000
  // shifts down to 2, which means checked.
  return ((static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void RecordListView::setChecked(int row, bool checked) {
  if (list_ == nullptr) return;
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  // Index 2 is the checked box and index 1 the empty box; INDEXTOSTATEIMAGEMASK(2) gives 0x2000.
  item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void RecordListView::setAllChecked(bool checked) {
  for (int row = 0; row < rows(); ++row) {
    // Only rows whose mark differs from the wanted one get a message.
    if (isChecked(row) != checked) setChecked(row, checked);
  }
}

// Only the name and path columns are passed through the quoting functions; every other column's
// stored text is returned unchanged.
std::string qevListCellText(const RecordRow& row, int column) {
  const std::string& text = desktop::qevRecordColumnText(row, column);
  if (column == desktop::kNameColumn) return qevShownName(text);
  if (column == desktop::kPathColumn) return desktop::qevShownPath(text);
  return text;
}
