/*
 * Supplies the record list's cell texts and the columns to widen when it is made: the time column
 * fits a zero-filled time, and the state column fits the three states a cleaning pass writes.
 * qevRecordColumnText maps a column number to the matching RecordRow field.
 */
#include "desktop/record_columns.h"

#include "maintenance/cleaning/cleaning_pass.h"
#include "maintenance/restore/cleaned_rows.h"

namespace desktop {

namespace {

constexpr std::array<const char*, 1> kTimeTexts = {"0000-00-00 00:00:00"};
constexpr std::array<const char*, 3> kStateTexts = {kNotHandledText, kMovedText, kMissingText};
constexpr std::array kFittedColumns = {FittedColumn{kTimeColumn, kTimeTexts}, FittedColumn{kStateColumn, kStateTexts}};

}  // namespace

std::span<const FittedColumn> qevFittedRecordColumns() { return kFittedColumns; }

const std::string& qevRecordColumnText(const RecordRow& row, int column) {
  // A static empty string keeps the returned reference valid for column 0 and for any number
  // outside 1..8.
  static const std::string empty;
  switch (column) {
    case 1: return row.name;
    case 2: return row.kind;
    case 3: return row.size;
    case 4: return row.recordedAt;
    case 5: return row.state;
    case 6: return row.path;
    case 7: return row.recordId;
    case 8: return row.reason;
    default: return empty;
  }
}

}  // namespace desktop
