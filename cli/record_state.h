#pragma once
#include <string>

#include "maintenance/records/record_row.h"

// The state of a recorded entry as a program reads it. The outcome text of a cleaning pass
// decides first: the clean command resets the state of every row before it marks its own, so a
// moved entry's row may carry state "0" with its outcome text still in place.
//   moved        the outcome text says it was moved into the backup tree
//   gone         the outcome text says it was not at its path when a pass came
//   marked       marked for the next cleaning pass
//   handled      handled by a pass with another outcome
//   not_handled  anything else: as the scan recorded it, or put back by a restore
std::string qevRecordStateCode(const RecordRow& row);

// True for the states a cleaning pass leaves (moved, gone): such rows are not cleaned again
// unless named.
bool qevRecordWasCleaned(const RecordRow& row);
