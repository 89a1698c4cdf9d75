/*
 * Runs the "list" subcommand over the entries of the last scan. runList first refuses bad
 * combinations and unknown codes, and turns --under into an absolute path, all before the data
 * store is read. The loaded rows are filtered by state, kind and directory, then printed as a text
 * table, as NUL-ended raw paths (--null) or as a JSON array (--json). The JSON carries both the
 * display texts and stable codes, and Base64 bytes for names and paths that are not UTF-8.
 */
#include <vector>

#include "common/text/json_text.h"
#include "cli/listing.h"
#include "cli/record_state.h"
#include "common/text/shown_name.h"
#include "cli/subcommand_table.h"
#include "cli/terminal.h"
#include "cli/text_table.h"
#include "common/files/paths.h"
#include "common/platform/path_rules.h"
#include "maintenance/records/record_query.h"

namespace {

// The column headers of the desktop program's record list.
constexpr const char* kRecordIdHeader = "fid";
constexpr const char* kKindHeader = "文件类别";
constexpr const char* kSizeHeader = "文件大小";
constexpr const char* kStateHeader = "状态";
constexpr const char* kReasonHeader = "原因";
constexpr const char* kPathHeader = "路径";

void printText(Terminal& terminal, const std::vector<RecordRow>& rows) {
  std::vector<std::vector<std::string>> cells;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RecordRow& row = rows[i];
    // The path goes through qevShownName here; only the --null and JSON outputs carry the raw
    // path.
    cells.push_back({row.recordId, row.kind, row.size, row.state, row.reason, qevShownName(row.path)});
  }
  const std::vector<TextColumn> columns = {{kRecordIdHeader, false}, {kKindHeader, false}, {kSizeHeader, true},
                                           {kStateHeader, false}, {kReasonHeader, false}, {kPathHeader, false}};
  for (const std::string& line : qevTextTableLines(columns, cells)) terminal.print(line);
}

// The paths alone, each ended by a NUL byte, for xargs -0 and the like.
void printNullSeparated(Terminal& terminal, const std::vector<RecordRow>& rows) {
  std::string bytes;
  // Paths are written exactly as stored, with no quoting, because each one is ended by a NUL byte.
  for (const RecordRow& row : rows) bytes += row.path + '\0';
  terminal.write(bytes);
}

std::string kindCode(const RecordRow& row) {
  // A fileType other than "1" or "2" gives "unknown", which --kind cannot select, so such rows are
  // dropped whenever --kind is given.
  if (row.fileType == "1") return "file";
  if (row.fileType == "2") return "directory";
  return "unknown";
}

// The size of a file in bytes as a JSON number; null for a directory or a size that is no number.
std::string sizeBytes(const RecordRow& row) {
  const std::string& size = row.fileSize;
  // Only a string of 1 to 19 decimal digits is passed through as the number text, and no
  // conversion is done: "4096" gives 4096, while "" or "4 KB" gives null.
  const bool number = !size.empty() && size.size() <= 19 && size.find_first_not_of("0123456789") == std::string::npos;
  return row.fileType == "1" && number ? size : "null";
}

void printJson(Terminal& terminal, const std::vector<RecordRow>& rows) {
  std::vector<std::string> objects;
  objects.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RecordRow& row = rows[i];
    objects.push_back(qevJsonObject({
        {"number", std::to_string(i + 1)},
        {"record_id", qevJsonString(row.recordId)},
        {"name", qevJsonString(row.name)},
        {"name_bytes", qevJsonBytesUnlessUtf8(row.name)},
        {"kind", qevJsonString(row.kind)},
        {"kind_code", qevJsonString(kindCode(row))},
        {"size", qevJsonString(row.size)},
        {"size_bytes", sizeBytes(row)},
        {"state", qevJsonString(row.state)},
        {"state_code", qevJsonString(qevRecordStateCode(row))},
        {"recorded", row.recordedAt.empty() ? "null" : qevJsonString(row.recordedAt)},
        {"rule", qevJsonString(row.rule)},
        {"reason", qevJsonString(row.reason)},
        {"path", qevJsonString(row.path)},
        {"path_bytes", qevJsonBytesUnlessUtf8(row.path)},
    }));
  }
  terminal.write(qevJsonArray(objects) + "\n");
}

// The values --state and --kind accept. A row whose qevRecordStateCode is not in this list never
// passes a --state filter.
const char* const kStateCodes[] = {"not_handled", "marked", "moved", "gone", "handled"};
const char* const kKindCodes[] = {"file", "directory"};

// N is deduced from the array, so a code added to the list is checked with no other change.
template <std::size_t N>
bool isOneOf(const std::string& value, const char* const (&codes)[N]) {
  for (const char* code : codes) {
    if (value == code) return true;
  }
  return false;
}

// The rows that pass the filters given: --state, --kind, --under (at or below the directory).
std::vector<RecordRow> filtered(const ParsedOptions& options, std::vector<RecordRow> rows, const std::string& under) {
  std::vector<RecordRow> kept;
  for (RecordRow& row : rows) {
    if (options.has("state") && qevRecordStateCode(row) != options.value("state")) continue;
    if (options.has("kind") && kindCode(row) != options.value("kind")) continue;
    if (!under.empty() && !sorrel::platform::pathIsAtOrBelow(row.path, under)) continue;
    kept.push_back(std::move(row));
  }
  return kept;
}

int runList(const ParsedOptions& options, Terminal& terminal) {
  // Every usage error is found before the store is read, so a bad command line never touches the
  // data.
  if (options.has("json") && options.has("null")) return qevUsageError(terminal, "give --json or --null, not both");
  if (!options.operands.empty()) return qevUsageError(terminal, "unexpected argument '" + options.operands[0] + "'");
  if (options.has("state") && !isOneOf(options.value("state"), kStateCodes)) {
    return qevUsageError(terminal, "unknown state '" + options.value("state") +
                                       "' (not_handled, marked, moved, gone or handled)");
  }
  if (options.has("kind") && !isOneOf(options.value("kind"), kKindCodes)) {
    return qevUsageError(terminal, "unknown kind '" + options.value("kind") + "' (file or directory)");
  }
  std::string under;
  // qevAbsolutePath fails only for a relative --under, which needs the current directory.
  if (options.has("under") && !qevAbsolutePath(options.value("under"), under)) {
    return terminal.failOnce("the current directory cannot be read; give --under an absolute path");
  }
  std::vector<RecordRow> rows;
  // Any load result other than 1 is reported with the store's failure text.
  if (qevLoadRecordList(rows) != 1) return terminal.failOnce(kStoreFailedMessage);
  rows = filtered(options, std::move(rows), under);
  // --null is tested first, but giving both flags was already refused above.
  if (options.has("null")) {
    printNullSeparated(terminal, rows);
  } else if (options.has("json")) {
    printJson(terminal, rows);
  } else {
    printText(terminal, rows);
  }
  return kExitSuccess;
}

}  // namespace

// Built once on first call; of the options, only --null has a short name ('0').
const Subcommand& qevListSubcommand() {
  static const Subcommand command{
      "list",
      "list [--json | --null] [--state CODE] [--kind KIND] [--under DIR]",
      "list the entries the last scan recorded",
      "Lists the entries the last scan recorded, as the desktop program lists them: record id (fid,\n"
      "the id 'sorrel clean' takes; the next scan gives new ones), kind, size, state, reason (the\n"
      "name rule that matched, e.g. 设备名) and path. A path that holds a control character, a byte\n"
      "that is not UTF-8, a quote or a backslash, or that ends in a blank or a dot, is shown quoted\n"
      "as the shell reads it back (as ls --quoting-style=shell-escape shows names), so no name can\n"
      "forge a line.\n"
      "\n"
      "      --json        one JSON array of objects with the keys number, record_id, name,\n"
      "                    name_bytes, kind, kind_code, size, size_bytes, state, state_code,\n"
      "                    recorded, rule, reason, path and path_bytes: the texts as the list shows\n"
      "                    them, and beside them kind_code (file, directory), size_bytes (a number;\n"
      "                    null for a directory), state_code (not_handled, marked, moved, gone,\n"
      "                    handled), recorded (the local time the scan recorded the entry),\n"
      "                    name_bytes and path_bytes (Base64 of the exact bytes when they are not\n"
      "                    UTF-8, else null); rule is the stored code of the reason, e.g. device,\n"
      "                    \"\" for rows of older scans\n"
      "  -0, --null        only the paths, each ended by a NUL byte (for xargs -0)\n"
      "      --state CODE  only entries in that state: not_handled, marked, moved (into the backup\n"
      "                    tree), gone (not at its path when a pass came) or handled\n"
      "      --kind KIND   only files or only directories: file or directory\n"
      "      --under DIR   only entries at or below DIR\n"
      "  -h, --help        show this help\n",
      {{"json", 0, false}, {"null", '0', false}, {"state", 0, true}, {"kind", 0, true}, {"under", 0, true}},
      runList,
  };
  return command;
}
