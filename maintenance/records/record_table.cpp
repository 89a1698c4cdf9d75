/*
 * Holds the process-wide record table and fills it from a store query. qevLoadRecordTable clears
 * every used flag, then reads the stored columns of each row the query yields. fillEntry turns
 * those columns into list texts in the next entry, and the table grows as needed. Entries past the
 * loaded rows keep their old texts but are marked unused, so readers take used entries only.
 */
#include "maintenance/records/record_table.h"

#include "common/names/name_rules.h"
#include "common/store/datastore.h"

void RecordTable::clearUsedFlags() {
  // Entries are kept, not erased, so a later load reuses their storage.
  for (RecordRow& entry : entries_) entry.used = false;
}

RecordRow& RecordTable::entryAt(std::size_t index) {
  // The table only grows, one index past the end at a time during a load; it never shrinks.
  if (index >= entries_.size()) entries_.resize(index + 1);
  return entries_[index];
}

RecordTable& qevRecordTable() {
  // A function-local static gives one table for the whole program, built on first use.
  static RecordTable table;
  return table;
}

namespace {

struct StoredColumns {
  std::string filename, filepath, filesize, filesize2, fileinfo, filetype, compactDatabase, filenameid;
  std::string namerule, filetime;
};

// The reason and the time are optional: a statement that does not select them gives rows
// without them.
bool readOptional(const StoreRow& row, const char* column, std::string& value) {
  // This always answers true, so a missing optional column never stops the load.
  if (!row.text(column, value)) value.clear();
  return true;
}

bool readColumns(const StoreRow& row, StoredColumns& columns) {
  // The required columns short-circuit: the first one missing ends the read with false.
  return row.text("filename", columns.filename) && row.text("filepath", columns.filepath) &&
         row.text("filesize", columns.filesize) && row.text("filesize2", columns.filesize2) &&
         row.text("fileinfo", columns.fileinfo) && row.text("filetype", columns.filetype) &&
         row.text("CompactDatabase", columns.compactDatabase) && row.text("filenameid", columns.filenameid) &&
         readOptional(row, "namerule", columns.namerule) && readOptional(row, "filetime", columns.filetime);
}

void fillEntry(const StoredColumns& columns, RecordRow& entry) {
  entry.used = true;
  entry.name = qevRecordNameText(columns.filename);
  // A long path is an absolute path here: there is no prefix to remove from it.
  entry.path = qevRecordNameText(columns.filepath);
  entry.size = qevRecordSizeText(columns.filetype, columns.filesize);
  entry.state = columns.fileinfo;
  entry.kind = qevRecordKindText(columns.filetype);
  entry.recordId = columns.filenameid;
  entry.rule = columns.namerule;
  entry.reason = qevNameRuleReasonText(columns.namerule);
  entry.fileType = columns.filetype;
  entry.fileSize = columns.filesize;
  entry.stateCode = columns.compactDatabase;
  entry.recordedAt = columns.filetime;
}

}  // namespace

int qevLoadRecordTable(const std::string& statement) {
  RecordTable& table = qevRecordTable();
  table.clearUsedFlags();
  std::size_t index = 0;
  bool complete = true;
  StoredColumns columns;
  // The callback's false stops the query, either on a row with a missing column or once the table
  // is full.
  const int answer = qevQueryRows(statement, [&](const StoreRow& row) {
    if (!readColumns(row, columns)) {
      complete = false;
      return false;
    }
    fillEntry(columns, table.entryAt(index));
    // Stops after kRecordTableSize rows: the row filling index kRecordTableSize - 1 makes ++index
    // equal the size and answers false.
    return ++index < kRecordTableSize;
  });
  // A missing column gives 0 even though the rows filled before it stay marked used.
  return answer == 1 && complete ? 1 : 0;
}
