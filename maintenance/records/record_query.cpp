#include "maintenance/records/record_query.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

#include "common/platform/local_time.h"
#include "maintenance/records/record_list_host.h"
#include "maintenance/records/record_table.h"
#include "maintenance/records/sort_keys.h"

namespace {
std::atomic<RecordListHost*> registeredHost{nullptr};
int rangeCode = kRangeToday;
// A message box shown during a load runs a nested event loop, in which a queued reload could
// start inside the running one: such a reload is held back and run right after it instead.
bool querying = false;
bool queryAgain = false;

int queriedRange = kRangeAll;

void queryOnce() {
  if (RecordListHost* host = qevRecordListHost()) host->fillFilterListsOnce();
  const std::string condition = qevRangeCondition(queriedRange, sorrel::platform::localTimeNow());
  if (qevLoadRecordTable(qevSortKeys().listQuery(condition)) == 1) qevShowRecordTable();
}

// "YYYY-MM-DD" of the day daysBack days before the day of now.
std::string dayBefore(const std::tm& now, int daysBack) {
  using namespace std::chrono;
  const year_month_day today{year{now.tm_year + 1900}, month{static_cast<unsigned>(now.tm_mon + 1)},
                             day{static_cast<unsigned>(now.tm_mday)}};
  const year_month_day then{sys_days{today} - days{daysBack}};
  char text[16] = {};
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(then.year()), static_cast<unsigned>(then.month()),
                static_cast<unsigned>(then.day()));
  return text;
}
}  // namespace

void qevSetRecordListHost(RecordListHost* host) { registeredHost.store(host); }
RecordListHost* qevRecordListHost() { return registeredHost.load(); }

int qevRangeCode() { return rangeCode; }
void qevSetRangeCode(int code) { rangeCode = code; }

int qevShowRecordTable() {
  RecordListHost* host = qevRecordListHost();
  if (host == nullptr) return 1;
  std::vector<RecordRow> used;
  for (const RecordRow& entry : qevRecordTable().entries()) {
    if (entry.used) used.push_back(entry);
  }
  host->showRecordRows(std::move(used));
  return 1;
}

int qevLoadRecordList(std::vector<RecordRow>& rows) {
  rows.clear();
  if (qevLoadRecordTable(qevSortKeys().listQuery()) != 1) return 0;
  for (const RecordRow& entry : qevRecordTable().entries()) {
    if (entry.used) rows.push_back(entry);
  }
  return 1;
}

std::string qevRangeCondition(int rangeCode, const std::tm& now) {
  // Times are stored as "YYYY-MM-DD HH:MM:SS", so a day's start compares as text.
  const auto since = [&now](int daysBack) { return "filetime >= '" + dayBefore(now, daysBack) + "'"; };
  switch (rangeCode) {
    case kRangeToday: return since(0);
    case kRangeYesterday: return since(1) + " and filetime < '" + dayBefore(now, 0) + "'";
    case kRangeThreeDays: return since(2);
    case kRangeWeek: return since(6);
    default: return {};
  }
}

int qevQueryRecords(int rangeCode) {
  // A reload asked for inside a running one runs after it, with the range asked for last.
  queriedRange = rangeCode;
  if (querying) {
    queryAgain = true;
    return 1;
  }
  querying = true;
  do {
    queryAgain = false;
    queryOnce();
  } while (queryAgain);
  querying = false;
  return 1;
}

void qevReloadAllRecords() {
  RecordListHost* host = qevRecordListHost();
  const auto reload = [] {
    RecordListHost* current = qevRecordListHost();
    if (current != nullptr) current->setRangeButtonsEnabled(false);
    qevSetRangeCode(kRangeAll);
    qevQueryRecords(kRangeAll);
    if (current != nullptr) current->setRangeButtonsEnabled(true);
  };
  // Workers reach the list only through the window's thread, so reloads never overlap.
  if (host != nullptr && !host->onWindowThread()) {
    host->runOnWindowThread(reload);
    return;
  }
  reload();
}
