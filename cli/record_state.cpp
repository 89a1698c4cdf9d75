/*
 * Maps a record row to a state word, its outcome text first and its state code after, and treats
 * moved or gone rows as already cleaned.
 */
#include "cli/record_state.h"

#include "maintenance/cleaning/cleaning_pass.h"

std::string qevRecordStateCode(const RecordRow& row) {
  if (row.state == kMovedText) return "moved";
  if (row.state == kMissingText) return "gone";
  if (row.stateCode == "2") return "marked";
  if (row.stateCode == "1") return "handled";
  return "not_handled";
}

bool qevRecordWasCleaned(const RecordRow& row) {
  const std::string state = qevRecordStateCode(row);
  return state == "moved" || state == "gone";
}
