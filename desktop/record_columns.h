#pragma once
#include <array>
#include <span>
#include <string>

#include "maintenance/records/record_row.h"

// The columns of the record list 1018: number, name, kind, size, time, state, path, fid (the
// record id, practically invisible) and the reason (the name rule that made the entry special).
// Column 0 shows the row number from 1 and carries the row's check box.
namespace desktop {

struct RecordColumn {
  const char* header;
  int width;  // pixels
  bool alignRight;
};

inline constexpr std::array kRecordColumns = {
    RecordColumn{"序号", 60, false},  RecordColumn{"文件名", 180, false}, RecordColumn{"文件类别", 80, false},
    RecordColumn{"文件大小", 80, true}, RecordColumn{"时间", 120, false}, RecordColumn{"状态", 80, false},
    RecordColumn{"路径", 800, false}, RecordColumn{"fid", 1, false},     RecordColumn{"原因", 140, false},
};

inline constexpr int kNameColumn = 1;
inline constexpr int kKindColumn = 2;
inline constexpr int kTimeColumn = 4;
inline constexpr int kStateColumn = 5;
inline constexpr int kPathColumn = 6;
inline constexpr int kRecordIdColumn = 7;

// A column widened (never narrowed) when the list is made, so that each of its texts is read
// whole; each form measures the texts in its own font.
struct FittedColumn {
  int column;
  std::span<const char* const> texts;
};
// The recording time and every state a cleaning pass writes.
std::span<const FittedColumn> qevFittedRecordColumns();

// The text of a row's column (1..8) as the list shows it; "" for column 0 and any other.
const std::string& qevRecordColumnText(const RecordRow& row, int column);

}  // namespace desktop
