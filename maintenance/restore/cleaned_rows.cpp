/*
 * Keeps the fileinfo rows with CompactDatabase '1' in memory, sorted by decoded path. It finds
 * those at or below a place by binary search and rewrites their state with lists of update
 * statements. resetAt and undo work as a pair. resetAt hands back the rows as they were, and undo
 * writes those texts back. Each statement applies only while the row still has the state the other
 * call left it in.
 */
#include "maintenance/restore/cleaned_rows.h"

#include <algorithm>

#include "common/files/path_text.h"
#include "common/files/paths.h"
#include "common/platform/path_rules.h"
#include "common/store/datastore.h"
#include "common/text/stored_name.h"
#include "common/text/text_codec.h"

namespace {

bool decodedPath(const std::string& stored, std::string& path) {
  std::u16string wide;
  // A name that cannot be decoded or converted drops the row.
  if (!qevDecodeStoredName(stored, wide) || qevWideToAnsi(wide, path) != 1) return false;
  path = qevCollapseSeparators(path);
  // A trailing separator is removed unless the path is only its root: "/a/b/" becomes "/a/b",
  // while "/" stays.
  if (path.size() > sorrel::platform::pathRoot(path).size() && sorrel::platform::isPathSeparator(path.back())) {
    path.pop_back();
  }
  return sorrel::platform::isAbsolutePath(path);
}

bool isDecimal(const std::string& text) {
  // The id is put into update statements unquoted, so only nonempty decimal text is kept.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool CleanedRows::load() {
  rows_.clear();
  const int answer = qevQueryRows("select id, filepath, fileinfo from fileinfo where CompactDatabase = '1'",
                                  [this](const StoreRow& stored) {
                                    Row row;
                                    std::string filepath;
                                    if (stored.text("id", row.id) && stored.text("filepath", filepath) &&
                                        stored.text("fileinfo", row.state) && isDecimal(row.id) &&
                                        decodedPath(filepath, row.path)) {
                                      rows_.push_back(std::move(row));
                                    }
                                    return true;
                                  });
  // Byte order of std::string, which the binary searches in rowsAt rely on.
  std::sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.path < b.path; });
  // Rows read before a failing answer stay loaded.
  return answer == 1;
}

std::vector<CleanedRows::Row> CleanedRows::rowsAt(const std::string& place, bool below) const {
  // Sorted by bytes, the place and everything below it ("place/...") lie in two runs: the
  // place itself, then the paths that start with "place/".
  std::vector<Row> found;
  const auto byPath = [](const Row& row, const std::string& path) { return row.path < path; };
  for (auto it = std::lower_bound(rows_.begin(), rows_.end(), place, byPath); it != rows_.end() && it->path == place;
       ++it) {
    found.push_back(*it);
  }
  if (!below) return found;
  // Two searches are needed because "/a-b" sorts between "/a" and "/a/c" ('-' comes before '/').
  // With place "/a", the first run gives "/a" and the second the paths starting "/a/". Neither
  // picks up "/ab" or "/a-b".
  const std::string prefix = qevJoinPath(place, "");
  for (auto it = std::lower_bound(rows_.begin(), rows_.end(), prefix, byPath);
       it != rows_.end() && it->path.compare(0, prefix.size(), prefix) == 0; ++it) {
    found.push_back(*it);
  }
  return found;
}

bool CleanedRows::resetAt(const std::vector<std::string>& places, bool below, std::vector<std::vector<Row>>& rows) {
  rows.clear();
  std::vector<std::string> statements;
  for (const std::string& place : places) {
    // rows has one group per place, in the order of places, so a caller can pair group i with
    // place i.
    rows.push_back(rowsAt(place, below));
    for (const Row& row : rows.back()) {
      statements.push_back(std::string("update fileinfo set CompactDatabase = '0', fileinfo = '") + kNotHandledText +
                           "' where id = " + row.id + " and CompactDatabase = '1'");
    }
  }
  // With no matching rows the store is not touched, and the answer is true.
  return statements.empty() || qevExecuteSqlList(statements) == 1;
}

void CleanedRows::undo(const std::vector<Row>& rows) {
  std::vector<std::string> statements;
  statements.reserve(rows.size());
  for (const Row& row : rows) {
    // The saved state text is arbitrary stored text, so it is quoted.
    statements.push_back("update fileinfo set CompactDatabase = '1', fileinfo = '" + qevSqlQuote(row.state) +
                         "' where id = " + row.id + " and CompactDatabase = '0'");
  }
  // A failure here is not reported to the caller.
  if (!statements.empty()) qevExecuteSqlList(statements);
}
