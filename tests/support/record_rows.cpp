/*
 * Builds fileinfo rows the way a scan stores them. storedText turns ANSI text into wide text and
 * then into the stored name form. entryRow fills a StoredRow from a path, and insertRow writes
 * that row with a single insert statement.
 */
#include "support/record_rows.h"

#include <gtest/gtest.h>

#include "common/files/path_text.h"
#include "common/store/datastore.h"
#include "common/text/stored_name.h"
#include "common/text/text_codec.h"

std::string storedText(const std::string& ansi) {
  std::u16string wide;
  qevAnsiToWide(ansi, wide);
  return qevEncodeStoredName(wide);
}

// The text fields go through qevSqlQuote inside quotes, while filesize and filetype are spliced in
// bare, so both must already hold plain numbers.
void insertRow(const StoredRow& row) {
  const std::string statement =
      "insert into fileinfo (fid, regdate, filenameid, filename, filepath, filesize, filesize2, "
      "CompactDatabase, filechkval, fileinfo, filetype) values ('1', '2026-12-10', '" +
      qevSqlQuote(row.id) + "', '" + qevSqlQuote(row.filename) + "', '" + qevSqlQuote(row.filepath) + "', " +
      row.filesize + ", 0, '0', '', '" + qevSqlQuote(row.state) + "', " + row.filetype + ")";
  // The assertion expects qevExecuteSql to answer 1 and prints the statement on failure; since the
  // function returns void, a failure just returns early.
  ASSERT_EQ(qevExecuteSql(statement), 1) << statement;
}

// Both the name and the full path pass through storedText, and size and kind become decimal text.
StoredRow entryRow(const std::string& id, const std::string& path, int kind, std::uint64_t size) {
  return StoredRow{id, storedText(qevLastComponent(path)), storedText(path), std::to_string(size),
                   std::to_string(kind)};
}
