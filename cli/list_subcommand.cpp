#include <vector>

#include "cli/json_text.h"
#include "cli/listing.h"
#include "cli/shown_name.h"
#include "cli/subcommand_table.h"
#include "cli/terminal.h"
#include "cli/text_table.h"
#include "maintenance/cleaning/cleaning_pass.h"
#include "maintenance/records/record_query.h"

namespace {

// The column headers of the desktop program's record list.
constexpr const char* kNumberHeader = "序号";
constexpr const char* kKindHeader = "文件类别";
constexpr const char* kSizeHeader = "文件大小";
constexpr const char* kStateHeader = "状态";
constexpr const char* kReasonHeader = "原因";
constexpr const char* kPathHeader = "路径";

void printText(Terminal& terminal, const std::vector<RecordRow>& rows) {
  std::vector<std::vector<std::string>> cells;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RecordRow& row = rows[i];
    cells.push_back({std::to_string(i + 1), row.kind, row.size, row.state, row.reason, qevShownName(row.path)});
  }
  const std::vector<TextColumn> columns = {{kNumberHeader, true}, {kKindHeader, false}, {kSizeHeader, true},
                                           {kStateHeader, false}, {kReasonHeader, false}, {kPathHeader, false}};
  for (const std::string& line : qevTextTableLines(columns, cells)) terminal.print(line);
}

// The paths alone, each ended by a NUL byte, for xargs -0 and the like.
void printNullSeparated(Terminal& terminal, const std::vector<RecordRow>& rows) {
  std::string bytes;
  for (const RecordRow& row : rows) bytes += row.path + '\0';
  terminal.write(bytes);
}

std::string kindCode(const RecordRow& row) {
  if (row.fileType == "1") return "file";
  if (row.fileType == "2") return "directory";
  return "unknown";
}

// The state as a program reads it: not_handled, marked, moved (into the backup tree), gone (not
// at its path when a pass came), handled (by a pass, another outcome) or unknown.
std::string stateCode(const RecordRow& row) {
  if (row.stateCode == "0") return "not_handled";
  if (row.stateCode == "2") return "marked";
  if (row.stateCode != "1") return "unknown";
  if (row.state == kMovedText) return "moved";
  if (row.state == kMissingText) return "gone";
  return "handled";
}

// The size of a file in bytes as a JSON number; null for a directory or a size that is no number.
std::string sizeBytes(const RecordRow& row) {
  const std::string& size = row.fileSize;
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
        {"state_code", qevJsonString(stateCode(row))},
        {"recorded", row.recordedAt.empty() ? "null" : qevJsonString(row.recordedAt)},
        {"rule", qevJsonString(row.rule)},
        {"reason", qevJsonString(row.reason)},
        {"path", qevJsonString(row.path)},
        {"path_bytes", qevJsonBytesUnlessUtf8(row.path)},
    }));
  }
  terminal.write(qevJsonArray(objects) + "\n");
}

int runList(const ParsedOptions& options, Terminal& terminal) {
  if (options.has("json") && options.has("null")) return qevUsageError(terminal, "give --json or --null, not both");
  if (options.has("null")) return qevRunListing<RecordRow>(options, terminal, qevLoadRecordList, printNullSeparated, nullptr);
  return qevRunListing<RecordRow>(options, terminal, qevLoadRecordList, printText, printJson);
}

}  // namespace

const Subcommand& qevListSubcommand() {
  static const Subcommand command{
      "list",
      "list [--json | --null]",
      "list the entries the last scan recorded",
      "Lists the entries the last scan recorded, as the desktop program lists them: number, kind,\n"
      "size, state, reason (the name rule that matched, e.g. 设备名) and path. The numbers are the\n"
      "ones 'sorrel clean' takes. A path that holds a control character, a byte that is not UTF-8,\n"
      "a quote or a backslash, or that ends in a blank or a dot, is shown quoted as the shell reads\n"
      "it back (as ls --quoting-style=shell-escape shows names), so no name can forge a line.\n"
      "\n"
      "      --json    one JSON array of objects with the keys number, record_id, name, name_bytes,\n"
      "                kind, kind_code, size, size_bytes, state, state_code, recorded, rule, reason,\n"
      "                path and path_bytes: the texts as the list shows them, and beside them\n"
      "                kind_code (file, directory), size_bytes (a number; null for a directory),\n"
      "                state_code (not_handled, marked, moved, gone, handled), recorded (the local\n"
      "                time the scan recorded the entry), name_bytes and path_bytes (Base64 of the\n"
      "                exact bytes when they are not UTF-8, else null); rule is the stored code of\n"
      "                the reason, e.g. device, \"\" for rows of older scans\n"
      "  -0, --null    only the paths, each ended by a NUL byte (for xargs -0)\n"
      "  -h, --help    show this help\n",
      {{"json", 0, false}, {"null", '0', false}},
      runList,
  };
  return command;
}
