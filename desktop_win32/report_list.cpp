/*
 * Helpers for report-view ListViews that hold only text. qevSetUpReportList styles the control and
 * inserts the columns, qevFillReportList replaces every row from a table of strings, and the two
 * readers query the control itself. Nothing is kept outside the control, so what the readers
 * return is what the control holds.
 */
#include "desktop_win32/report_list.h"

#include <commctrl.h>

#include "desktop_win32/win32_text.h"

namespace {

constexpr DWORD kExtendedStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
// Size in characters of the buffer a cell is read into; the control copies at most this many
// characters, terminator included.
constexpr int kMaxCellCharacters = 32768;

}  // namespace

void qevSetUpReportList(HWND list, std::span<const desktop::RecordColumn> columns) {
  // Mask and style are the same value, so only grid lines and full-row selection are changed.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, kExtendedStyle, kExtendedStyle);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::wstring title = qevToWindowText(columns[i].header);
    LVCOLUMNW definition{};
    definition.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    // The first column of a ListView is always left-aligned.
    definition.fmt = columns[i].alignRight && i != 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    definition.cx = columns[i].width;
    definition.pszText = title.data();
    definition.iSubItem = static_cast<int>(i);
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&definition));
  }
}

void qevFillReportList(HWND list, const std::vector<std::vector<std::string>>& rows) {
  // Drawing is suspended while every item is deleted and reinserted, then turned back on and
  // repainted once.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      std::wstring text = qevToWindowText(rows[row][column]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(row);
      item.iSubItem = static_cast<int>(column);
      item.pszText = text.data();
      // Column 0 inserts the item at index row; each later column sets the sub-item text of that
      // same index.
      if (column == 0) {
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      } else {
        SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
      }
    }
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

int qevReportListRows(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

std::string qevReportListText(HWND list, int row, int column) {
  if (row < 0 || row >= qevReportListRows(list)) return {};
  // The buffer starts as 32768 null characters, and cchTextMax tells the control its capacity.
  std::wstring text(kMaxCellCharacters, L'\0');
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text.data();
  item.cchTextMax = kMaxCellCharacters;
  const auto length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  // LVM_GETITEMTEXTW returns the number of characters copied, which trims the buffer; a result of
  // zero or less gives "".
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return qevFromWindowText(text);
}
