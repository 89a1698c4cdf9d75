/*
 * Turns one downloaded log file into fmlog rows. qevParseLogFile reads the text and keeps its used
 * lines as views into it. qevExecuteSqlBatch builds bound steps (a delete of the file's rows, one
 * insert run per usable line, then any alongside steps) and hands them to qevExecuteBoundBatch as
 * one batch. qevImportLogFile chains the two, so the batch must stay in place until the store
 * returns.
 */
#include "maintenance/logs/log_import.h"

#include "common/files/text_files.h"
#include "common/store/bound_statements.h"
#include "maintenance/logs/agent_protocol.h"
#include "maintenance/logs/log_lines.h"

namespace {

constexpr const char* kDeleteFileRows = "delete from fmlog where fid = ?";
constexpr const char* kInsertRow =
    "insert into fmlog(fid,serip,regdate,regtime,fileextname,fileaction,chkfile,chkfileinfo,blockfile,"
    "blockfileinfo,filename,filesize,filechkvalue,filetype) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// One run of the insert per line: fid, serip, then the kept fields in column order.
BoundRuns lineRuns(const LogImportBatch& batch) {
  // Each call resumes at next, skips lines that qevSplitLogLine rejects, and appends fid, serverIp
  // and the split fields for one row. It answers false once the lines run out. The lambda keeps a
  // reference to batch, so batch must outlive the batch execution.
  return [&batch, next = std::size_t{0}, fields = LogLineFields{}](std::vector<std::string_view>& values) mutable {
    while (next < batch.lines.size()) {
      if (!qevSplitLogLine(batch.lines[next++], fields)) continue;
      values.push_back(batch.fid);
      values.push_back(batch.serverIp);
      values.insert(values.end(), fields.begin(), fields.end());
      return true;
    }
    return false;
  };
}

}  // namespace

int qevParseLogFile(const std::string& serverIp, const std::string& path, LogImportBatch& batch) {
  // Lines are cleared first, so a failed read leaves no lines from an earlier fill.
  batch.lines.clear();
  batch.fid = path;
  batch.serverIp = serverIp;
  // Read up to the largest size a download may fetch, so every fetched file can be imported.
  if (qevReadFileTextUnbounded(path, batch.text, static_cast<std::uint64_t>(agent_protocol::kMaxFileBytes)) != 1) return 0;
  // These views point into batch.text, so text must not be reassigned while the lines are in use.
  batch.lines = qevUsedLogLines(batch.text);
  return 1;
}

int qevExecuteSqlBatch(const LogImportBatch& batch) {
  // This vector must stay alive until qevExecuteBoundBatch below returns, because the delete step
  // is built from it.
  const std::vector<std::string> fid = {batch.fid};
  // The delete comes before the inserts, so re-importing a file replaces its rows instead of
  // doubling them. The alongside steps are appended after both, inside the same batch.
  std::vector<BoundStep> steps = {{kDeleteFileRows, qevRunOnce(fid)}, {kInsertRow, lineRuns(batch)}};
  steps.insert(steps.end(), batch.alongside.begin(), batch.alongside.end());
  return qevExecuteBoundBatch(steps);
}

int qevImportLogFile(const std::string& serverIp, const std::string& path, bool* stored,
                     std::vector<BoundStep> alongside) {
  if (stored != nullptr) *stored = false;
  LogImportBatch batch;
  if (qevParseLogFile(serverIp, path, batch) != 1) return 0;
  batch.alongside = std::move(alongside);
  // A failed store still answers 1, since the file was read; only *stored tells the caller whether
  // the rows were committed.
  const bool committed = qevExecuteSqlBatch(batch) == 1;
  if (stored != nullptr) *stored = committed;
  return 1;
}
