#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "maintenance/records/record_row.h"

// Date range codes of the list query.
inline constexpr int kRangeToday = 0;
inline constexpr int kRangeYesterday = 1;
inline constexpr int kRangeThreeDays = 3;
inline constexpr int kRangeWeek = 7;
inline constexpr int kRangeAll = 9999;

// Builds the list query from the sort keys and the range, loads it and, when the load succeeds,
// shows it. Answers 1.
int qevQueryRecords(int rangeCode);

// The condition a range code puts on the list query, over the recording time (filetime, local
// time) in calendar days counted back from the day of now: today, yesterday alone, the last
// three days and the last seven days (today included in both); "" for every row (9999 and any
// other code). A row without a recording time is in no range but every row.
std::string qevRangeCondition(int rangeCode, const std::tm& now);

// Range buttons off, range code 9999, qevQueryRecords(9999), buttons on. Safe from any thread:
// the work is carried out on the window's thread, one reload at a time.
void qevReloadAllRecords();

// The list query with the current sort keys, loaded into the record table, for a front end
// without a window: rows are the used entries in list order (row n of the list is rows[n - 1]).
// 1 loaded, 0 failure (rows empty).
int qevLoadRecordList(std::vector<RecordRow>& rows);

// Replaces the rows of the record list by the used entries of the record table. Answers 1.
int qevShowRecordTable();

// The range code of the last range command or reload (0 at start).
int qevRangeCode();
void qevSetRangeCode(int rangeCode);
