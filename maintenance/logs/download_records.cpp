/*
 * Reads and writes table downloadinfo through bound statements. Lookups go through rowMatches and
 * give 1 for a match, 2 for none and 0 for a store error; the writers give what qevExecuteBound
 * gives. The download run calls qevReadFetchedLog to decide whether to fetch a file. It calls
 * qevRecordDownload and qevMarkLogImported to record a file outside a transaction. The two step
 * builders return statements for the import's transaction, with their bound values held in the
 * caller's DownloadRecordValues.
 */
#include "maintenance/logs/download_records.h"

#include <algorithm>

#include "common/store/bound_statements.h"
#include "common/text/decimal_text.h"

namespace {

// The callback only notes that a row came, so found separates a match (1) from an empty result
// (2), and any query result other than 1 gives 0.
int rowMatches(const std::string& statement, const std::vector<std::string>& values) {
  bool found = false;
  const int result = qevQueryBound(statement, values, [&found](const StoreRow&) {
    found = true;
    return false;
  });
  if (result != 1) return 0;
  return found ? 1 : 2;
}

}  // namespace

int qevIsLogFetched(const std::string& ip, const std::string& name) {
  return rowMatches("select * from downloadinfo where ip = ? and filename = ? and status = '1'", {ip, name});
}

int qevHasLogPlaceholder(const std::string& ip, const std::string& name) {
  return rowMatches("select * from downloadinfo where ip = ? and filename = ? and filesize = 0", {ip, name});
}

int qevIsLogImported(const std::string& ip, const std::string& name) {
  return rowMatches("select * from downloadinfo where ip = ? and filename = ? and adddb = '1'", {ip, name});
}

int qevMarkLogFetched(const std::string& ip, const std::string& name, std::uint64_t size) {
  return qevExecuteBound("update downloadinfo set filesize = ?, status = '1' where ip = ? and filename = ?",
                         {std::to_string(size), ip, name});
}

int qevRecordLogFetched(const std::string& ip, const std::string& name, std::uint64_t size) {
  return qevExecuteBound("insert into downloadinfo (ip,filename,filesize,status,adddb) values (?, ?, ?, '1', '0')",
                         {ip, name, std::to_string(size)});
}

// A failed lookup writes nothing, so a row that the lookup missed is not inserted a second time;
// an existing row also has adddb reset to '0', which qevMarkLogFetched leaves alone.
int qevRecordDownload(const std::string& ip, const std::string& name, std::uint64_t size) {
  switch (rowMatches("select * from downloadinfo where ip = ? and filename = ?", {ip, name})) {
    case 1:
      return qevExecuteBound(
          "update downloadinfo set filesize = ?, status = '1', adddb = '0' where ip = ? and filename = ?",
          {std::to_string(size), ip, name});
    case 2: return qevRecordLogFetched(ip, name, size);
    default: return 0;
  }
}

// fetched is reset first, so on 0 or 2 it holds size 0 and imported false.
int qevReadFetchedLog(const std::string& ip, const std::string& name, FetchedLog& fetched) {
  fetched = FetchedLog{};
  bool found = false;
  const auto onRow = [&](const StoreRow& row) {
    std::string size;
    std::string adddb;
    row.text("filesize", size);
    row.text("adddb", adddb);
    // A filesize that reads as negative becomes 0, so the cast to unsigned never wraps.
    fetched.size = static_cast<std::uint64_t>(std::max(0LL, qevReadDecimal(size)));
    fetched.imported = adddb == "1";
    found = true;
    return false;
  };
  const int result = qevQueryBound(
      "select filesize, adddb from downloadinfo where ip = ? and filename = ? and status = '1'", {ip, name}, onRow);
  if (result != 1) return 0;
  return found ? 1 : 2;
}

// '2' rather than '0' marks a failed import; qevIsLogImported and FetchedLog.imported treat both
// as not imported.
int qevMarkLogImported(const std::string& ip, const std::string& name, bool imported) {
  return qevExecuteBound("update downloadinfo set adddb = ? where ip = ? and filename = ?",
                         {imported ? "1" : "2", ip, name});
}

int qevClearDownloadRows() { return qevExecuteBound("delete from downloadinfo", {}); }

int qevClearLogRows() { return qevExecuteBound("delete from fmlog", {}); }

// Running the update and then the insert records the file in either case: existing rows are
// updated, and the insert adds a row only when none exists.
std::vector<BoundStep> qevRecordImportedSteps(const std::string& ip, const std::string& name, std::uint64_t size,
                                              DownloadRecordValues& values) {
  values.update = {std::to_string(size), ip, name};
  // ip and name appear twice, once for the inserted row and once for the not-exists check, so
  // there are five values for five placeholders.
  values.insert = {ip, name, std::to_string(size), ip, name};
  return {
      {"update downloadinfo set filesize = ?, status = '1', adddb = '1' where ip = ? and filename = ?",
       qevRunOnce(values.update)},
      {"insert into downloadinfo (ip,filename,filesize,status,adddb) select ?, ?, ?, '1', '1' where not exists "
       "(select 1 from downloadinfo where ip = ? and filename = ?)",
       qevRunOnce(values.insert)},
  };
}

std::vector<BoundStep> qevMarkImportedSteps(const std::string& ip, const std::string& name,
                                            DownloadRecordValues& values) {
  values.update = {ip, name};
  return {{"update downloadinfo set adddb = '1' where ip = ? and filename = ?", qevRunOnce(values.update)}};
}
