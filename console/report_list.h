#pragma once
#include <span>

#include "desktop/record_columns.h"

class QTableWidget;

// A list in report view as the dialogs show their rows: grid lines, whole rows selected, not
// editable, no row header, captions left-aligned unless the column is right-aligned, each column
// with its caption and width.
void qevSetUpReportList(QTableWidget& list, std::span<const desktop::RecordColumn> columns);
