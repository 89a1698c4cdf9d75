/*
 * Keeps the three ordering keys of the record list and builds its select statement from them.
 * qevSortKeys gives the one shared instance.
 */
#include "maintenance/records/sort_keys.h"

void SortKeys::reset() { keys_ = {Key{"filetype", "asc"}, Key{"filename", "asc"}, Key{"filename", "asc"}}; }

void SortKeys::clickHeader(int column) {
  // The direction flips even when a new column is clicked. For example, (filetype, asc) becomes
  // (filesize, desc) after a click on column 3.
  keys_[0].direction = keys_[0].direction == "asc" ? "desc" : "asc";
  keys_[0].column = columnOf(column);
}

std::string SortKeys::columnOf(int listColumn) {
  switch (listColumn) {
    case 1: return "filename";
    case 2: return "filetype";
    case 3: return "filesize";
    case 4: return "filetime";
    case 5: return "fileinfo";
    // The reason column, after the eight of old, sorts by the stored rule code.
    case 8: return "namerule";
    default: return "filepath";
  }
}

std::string SortKeys::listQuery(const std::string& condition) const {
  // The condition is pasted into the statement as given.
  std::string query = "select top " + std::to_string(kRecordListRows) + " * from fileinfo ";
  if (!condition.empty()) query += "where " + condition + " ";
  query += "order by ";
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (i > 0) query += ", ";
    query += keys_[i].column + " " + keys_[i].direction;
  }
  return query;
}

SortKeys& qevSortKeys() {
  static SortKeys keys;
  return keys;
}
