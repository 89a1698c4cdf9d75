#pragma once
#include <cstdint>
#include <string>

// Rows of the record list written straight into the data store, as a scan leaves them, for the
// tests of both forms of the desktop program.

// A name or path as the store keeps it.
std::string storedText(const std::string& ansi);

struct StoredRow {
  std::string id;
  std::string filename;  // as stored (Base64 or an error text)
  std::string filepath;  // as stored
  std::string filesize;  // as written into the statement (a number)
  std::string filetype;  // as written into the statement (a number)
  std::string state = "未处理";
};

// Inserts the row; a refused statement fails the test.
void insertRow(const StoredRow& row);

// A row for an entry at path (a file when kind is 1, a directory when 2), named by its last part.
StoredRow entryRow(const std::string& id, const std::string& path, int kind, std::uint64_t size = 0);
