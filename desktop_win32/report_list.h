#pragma once
#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "desktop/record_columns.h"

// A report-view ListView of texts, as the server list and the download status window have it:
// grid lines, whole rows selected, columns of fixed widths in pixels.
void qevSetUpReportList(HWND list, std::span<const desktop::RecordColumn> columns);
// Replaces every row; each row gives the texts of its columns in order.
void qevFillReportList(HWND list, const std::vector<std::vector<std::string>>& rows);
int qevReportListRows(HWND list);
// The text of a cell ("" out of range).
std::string qevReportListText(HWND list, int row, int column);
