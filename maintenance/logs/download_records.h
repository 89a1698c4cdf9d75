#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/store/bound_statements.h"

// The bookkeeping of table downloadinfo: one row per server and listed file name. Each operation
// opens its own connection, runs one statement and closes; every value is bound, never
// formatted into the statement, so a name with an apostrophe is stored and found as it is. A
// data-store error is never shown: it gives 0. Lookups give 1 when a row matches, 2 when none
// does.

// A row with status "1" (fetched) for this server and name.
int qevIsLogFetched(const std::string& ip, const std::string& name);
// A row with filesize 0 (a placeholder another tool may have written) for this server and name.
int qevHasLogPlaceholder(const std::string& ip, const std::string& name);
// A row with adddb "1" (imported) for this server and name.
int qevIsLogImported(const std::string& ip, const std::string& name);

// Sets filesize and status "1" on the rows of this server and name. 1 done, 0 failure.
int qevMarkLogFetched(const std::string& ip, const std::string& name, std::uint64_t size);
// Inserts the row (ip, name, size, status "1", adddb "0"). 1 done, 0 failure.
int qevRecordLogFetched(const std::string& ip, const std::string& name, std::uint64_t size);
// Records a stored file as fetched and not yet imported (filesize, status "1", adddb "0"): the
// rows of this server and name are updated when there are any (a placeholder, or the file fetched
// before at a smaller size), else one row is inserted; nothing when the lookup fails. 1
// recorded, 0 not.
int qevRecordDownload(const std::string& ip, const std::string& name, std::uint64_t size);

// The values of the steps below; they must outlive the batch that runs the steps.
struct DownloadRecordValues {
  std::vector<std::string> update;
  std::vector<std::string> insert;
};
// The statements that record a file as fetched and imported (status "1", adddb "1"), to be
// committed in the transaction of its rows: the rows of this server and name are updated, or
// one row is inserted when there is none.
std::vector<BoundStep> qevRecordImportedSteps(const std::string& ip, const std::string& name, std::uint64_t size,
                                              DownloadRecordValues& values);
// The statement that marks the rows of this server and name imported (adddb "1"), for the
// transaction of the rows of their stored file.
std::vector<BoundStep> qevMarkImportedSteps(const std::string& ip, const std::string& name,
                                            DownloadRecordValues& values);

// What downloadinfo says of a fetched file (its first row with status "1").
struct FetchedLog {
  std::uint64_t size = 0;  // the size it had when fetched
  bool imported = false;   // adddb "1": its rows went into fmlog
};
// 1 and the record when the file is recorded as fetched; 2 when not; 0 on a store error.
int qevReadFetchedLog(const std::string& ip, const std::string& name, FetchedLog& fetched);

// Sets adddb on the rows of this server and name: "1" imported, "2" the import failed (the next
// download or re-import tries it again). 1 done, 0 failure.
int qevMarkLogImported(const std::string& ip, const std::string& name, bool imported);

// "delete from downloadinfo" and "delete from fmlog". 1 done, 0 failure.
int qevClearDownloadRows();
int qevClearLogRows();
