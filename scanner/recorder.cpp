/*
 * Turns special entries into fileinfo rows and writes them through a StoreBatchWriter. RecordEntry
 * queues each row's bound values together with its path. Every kRowsPerFlag rows the batch is
 * written, the connection is kept and the refresh flag is raised. writeIfDue, commit and the
 * destructor write the rest or close the connection on time. A row the batch refuses is retried
 * alone and, if still refused, named in the run log.
 */
#include "scanner/recorder.h"

#include <algorithm>
#include <cinttypes>
#include <ctime>
#include <utility>

#include "common/files/run_log.h"
#include "common/files/settings.h"
#include "common/platform/console.h"
#include "common/platform/local_time.h"
#include "common/platform/system.h"
#include "common/text/check_value.h"
#include "common/text/stored_name.h"
#include "scanner/console_texts.h"

namespace {

// A busy store is waited for by the batch itself (busy time-out).
constexpr int kInsertAttempts = 3;
constexpr int kRetryPauseMilliseconds = 100;

std::string timeText(const std::tm& parts, const char* format) {
  char text[64] = {};
  std::strftime(text, sizeof text, format, &parts);
  return text;
}

}  // namespace

// Text values go between single quotes as they stand. Numbers are decimal, and an empty namerule
// becomes the bare word null.
std::string FormatInsertStatement(const RecordRow& row) {
  std::string statement =
      "insert into fileinfo(fid,regdate,filenameid,filename,filepath,filesize,filesize2,"
      "CompactDatabase,filechkval,fileinfo,filetype,namerule) values ('";
  statement.reserve(statement.size() + row.filename.size() + row.filepath.size() + 256);
  statement += row.fid + "', '" + row.regdate + "', '" + row.filenameid + "', '" + row.filename +
               "', '" + row.filepath + "', " + std::to_string(row.filesize) + ", " +
               std::to_string(row.filesize2) + ", '" + row.compactDatabase + "', '" +
               row.filechkval + "', '" + row.fileinfo + "'," + std::to_string(row.filetype) + ", " +
               (row.namerule.empty() ? std::string("null") : "'" + row.namerule + "'") + ")";
  return statement;
}

const std::string kInsertStatement =
    "insert into fileinfo(fid,regdate,filenameid,filename,filepath,filesize,filesize2,"
    "CompactDatabase,filechkval,fileinfo,filetype,namerule) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?,?, ?)";

// Gives the twelve values in kInsertStatement's column order: numbers as decimal text, as
// FormatInsertStatement writes them, and an empty namerule as nullopt, which binds null.
StoreBatchWriter::Values InsertValues(const RecordRow& row) {
  StoreBatchWriter::Values values;
  values.reserve(12);
  for (const std::string* text : {&row.fid, &row.regdate, &row.filenameid, &row.filename, &row.filepath}) {
    values.emplace_back(*text);
  }
  values.emplace_back(std::to_string(row.filesize));
  values.emplace_back(std::to_string(row.filesize2));
  for (const std::string* text : {&row.compactDatabase, &row.filechkval, &row.fileinfo}) values.emplace_back(*text);
  values.emplace_back(std::to_string(row.filetype));
  if (row.namerule.empty()) {
    values.emplace_back(std::nullopt);
  } else {
    values.emplace_back(row.namerule);
  }
  return values;
}

// An empty wide text stores the error text instead of an empty encoding.
std::string StoredNameOrError(const std::u16string& wide) {
  if (wide.empty()) return scanner_text::kNameReadError;
  return qevEncodeStoredName(wide);
}

// False when no settings path is known, so the Recorder keeps counting and tries the raise again
// after the next row.
bool RaiseRefreshFlag() {
  if (qevSettingsPath().empty()) return false;
  // A failed write is not reported: the next raise or the end of the run writes it again.
  qevWriteSetting(scanner_text::kRefreshFlagKey, "1");
  return true;
}

Recorder::Recorder(FlagRaiser raiseFlag) : raiseFlag_(std::move(raiseFlag)) {}

Recorder::~Recorder() { commit(); }

RecordRow Recorder::buildRow(const EntryDescription& entry, NameRule rule) {
  RecordRow row;
  row.filepath = StoredNameOrError(entry.widePath());
  row.filename = StoredNameOrError(entry.name);
  std::uint32_t sequence = 0;
  {
    std::lock_guard guard(lock_);
    // Taken under the lock, so two rows never share a sequence number and hence never share a
    // filenameid.
    sequence = sequence_++;
  }
  // One reading for both columns, so a row recorded at midnight has one date in both.
  const std::tm now = sorrel::platform::localTimeNow();
  row.filenameid = std::to_string(sequence) + "_" + timeText(now, "%Y%m%d%H%M%S") + "_" +
                   std::to_string(sorrel::platform::tickCountMilliseconds());
  row.regdate = timeText(now, "%Y-%m-%d");
  if (qevTextCheckValue(row.filepath, kCheckName, row.filechkval) != 1) row.filechkval.clear();
  // A directory always stores size 0.
  row.filesize = entry.kind == EntryDescription::kDirectory ? 0 : entry.size;
  row.fileinfo = scanner_text::kNotHandled;
  row.filetype = static_cast<std::uint32_t>(entry.kind);
  row.namerule = qevNameRuleCode(rule);
  return row;
}

int Recorder::RecordEntry(const EntryDescription& entry, NameRule rule) {
  // Any other kind is refused with 0 and leaves nothing queued.
  if (entry.kind != EntryDescription::kFile && entry.kind != EntryDescription::kDirectory) return 0;
  const RecordRow row = buildRow(entry, rule);
  // writeIfDue times the wait from the first row of a batch, not from the latest.
  if (pending_.empty()) firstPendingAt_ = std::chrono::steady_clock::now();
  pending_.push_back({InsertValues(row), entry.ansiPath});
  bool raise = false;
  {
    std::lock_guard guard(lock_);
    // Example: the tenth row since the last successful raise brings the count to 10 and writes a
    // batch. If the raiser then answers false the count stays, so the eleventh row writes and
    // raises again.
    raise = ++rowsSinceFlag_ >= kRowsPerFlag;
  }
  if (raise) {
    writeBatch(StoreBatchWriter::AfterCommit::KeepConnection);
    connectionKept_ = true;
    lastBatchAt_ = std::chrono::steady_clock::now();
    if (raiseFlag_ && raiseFlag_()) {
      std::lock_guard guard(lock_);
      rowsSinceFlag_ = 0;
    }
  }
  return 1;
}

void Recorder::writeIfDue() {
  if (pending_.empty() && !connectionKept_) return;
  const auto now = std::chrono::steady_clock::now();
  // With rows queued, the clock runs from the first of them. With none queued but the connection
  // kept, it runs from the last batch, so commit then only closes the connection.
  if (pending_.empty() ? now - lastBatchAt_ >= kMaxRowWait : now - firstPendingAt_ >= kMaxRowWait) {
    commit();
  }
}

bool Recorder::commit() {
  const bool written = writeBatch(StoreBatchWriter::AfterCommit::CloseConnection);
  connectionKept_ = false;
  return written;
}

bool Recorder::writeBatch(StoreBatchWriter::AfterCommit after) {
  if (pending_.empty()) {
    // Nothing is queued, but a closing commit still runs so that a kept connection is released.
    if (after == StoreBatchWriter::AfterCommit::CloseConnection) writer_.commit();
    return true;
  }
  // Taking the rows out first leaves pending_ empty. The local vector owns them, so the pointers
  // gathered in again stay valid to the end.
  const std::vector<PendingRow> rows = std::exchange(pending_, {});
  std::vector<const PendingRow*> again;
  for (const PendingRow& row : rows) {
    // A row whose execute does not answer 1 is kept for a lone retry.
    if (writer_.execute(kInsertStatement, row.values) != 1) again.push_back(&row);
  }
  std::vector<StoreBatchWriter::Entry> failed;
  writer_.commit(&failed, after);
  for (const StoreBatchWriter::Entry& statement : failed) {
    // Every row has a filenameid of its own, so the values name the row.
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const PendingRow& pending) { return pending.values == statement.values; });
    if (row != rows.end()) again.push_back(&*row);
  }
  bool allWritten = true;
  // writeAlone is evaluated first, so every refused row is still tried even after an earlier one
  // was lost.
  for (const PendingRow* row : again) allWritten = writeAlone(*row) && allWritten;
  return allWritten;
}

// A row the batch could not write is tried again on its own, each time on a fresh connection
// after a short pause, before it is given up.
bool Recorder::writeAlone(const PendingRow& row) {
  for (int attempt = 1;; ++attempt) {
    const bool executed = writer_.execute(kInsertStatement, row.values) == 1;
    // A row counts as written only when both its execute and the commit answer 1.
    if (writer_.commit() == 1 && executed) return true;
    if (attempt == kInsertAttempts) break;
    sorrel::platform::sleepMilliseconds(kRetryPauseMilliseconds);
  }
  logLostRow(row.path);
  return false;
}

void Recorder::logLostRow(const std::string& path) {
  qevWriteRunLog(std::string(scanner_text::kRowNotRecorded) + path, "", kScannerRunLog, kRunLogLimit);
}
