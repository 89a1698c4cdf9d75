#include "common/store/store_batch_writer.h"

#include <memory>

#include "common/store/datastore_connection.h"

using sorrel::store::Connection;
using sorrel::store::Statement;

namespace {

// A batch never grows without bound when a caller commits rarely.
constexpr std::size_t kAutoCommitStatements = 1000;

bool exec(sqlite3* db, const char* text) { return sqlite3_exec(db, text, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool bindValues(sqlite3_stmt* statement, const StoreBatchWriter::Values& values) {
  if (sqlite3_reset(statement) != SQLITE_OK || sqlite3_clear_bindings(statement) != SQLITE_OK) return false;
  if (static_cast<std::size_t>(sqlite3_bind_parameter_count(statement)) != values.size()) return false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    if (!values[i]) continue;  // cleared bindings are null
    const std::string& text = *values[i];
    if (text.size() > sorrel::store::kMaxTextBytes) return false;
    // SQLITE_STATIC: the values outlive the run of the statement.
    if (sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC) !=
        SQLITE_OK) {
      return false;
    }
  }
  return true;
}

bool runPrepared(Statement& statement, const StoreBatchWriter::Values& values) {
  const bool ran = bindValues(statement.handle(), values) && statement.runToEnd() == SQLITE_DONE;
  // Unbound at once: the bound bytes belong to the caller.
  sqlite3_reset(statement.handle());
  sqlite3_clear_bindings(statement.handle());
  return ran;
}

bool runOne(sqlite3* db, const StoreBatchWriter::Entry& entry) {
  Statement statement;
  return statement.prepare(db, entry.statement) && runPrepared(statement, entry.values);
}

}  // namespace

struct StoreBatchWriter::State {
  CommitDurability durability = CommitDurability::Full;
  std::unique_ptr<Connection> connection;
  // The last statement with values, kept prepared while the connection stays open.
  std::string preparedText;
  std::unique_ptr<Statement> prepared;
  // Executed inside the open transaction, not yet committed.
  std::vector<Entry> pending;
  // Could not be recorded by an automatic commit; handed out by the next commit().
  std::vector<Entry> lost;

  sqlite3* db() const { return connection->handle(); }

  bool connect() {
    if (connection) return true;
    auto opened = std::make_unique<Connection>();
    if (!opened->openStore()) return false;
    if (durability == CommitDurability::Relaxed) {
      exec(opened->handle(), "pragma synchronous = normal");
    }
    connection = std::move(opened);
    return true;
  }

  void disconnect() {
    prepared.reset();
    preparedText.clear();
    connection.reset();
  }

  // Runs a statement with values through the kept prepared statement of its text.
  bool runKept(const Entry& entry) {
    if (!prepared || preparedText != entry.statement) {
      prepared.reset();
      preparedText.clear();
      auto statement = std::make_unique<Statement>();
      if (!statement->prepare(db(), entry.statement)) return false;
      prepared = std::move(statement);
      preparedText = entry.statement;
    }
    return runPrepared(*prepared, entry.values);
  }

  bool inTransaction() const { return sqlite3_get_autocommit(db()) == 0; }

  // immediate: the write lock is taken up front, waiting up to the busy time-out.
  bool beginIfNeeded() { return inTransaction() || exec(db(), "begin immediate"); }

  // Records each pending statement on its own, so only the statements that fail by themselves
  // are reported.
  void recordOneByOne(std::vector<Entry>& failures) {
    if (inTransaction()) exec(db(), "rollback");
    for (Entry& entry : pending) {
      if (!runOne(db(), entry)) failures.push_back(std::move(entry));
    }
    pending.clear();
  }

  void commitPending(std::vector<Entry>& failures) {
    if (pending.empty()) {
      if (inTransaction()) exec(db(), "commit");
      return;
    }
    if (inTransaction() && exec(db(), "commit")) {
      pending.clear();
      return;
    }
    recordOneByOne(failures);
  }

  int execute(Entry entry) {
    if (entry.statement.empty() || entry.statement.size() > sorrel::store::kMaxTextBytes) return 0;
    if (!connect() || !beginIfNeeded()) return 0;
    const bool ran = entry.values.empty() ? runOne(db(), entry) : runKept(entry);
    if (!ran) {
      // Some errors (full disk, I/O) roll the whole transaction back: record the earlier ones again.
      if (!inTransaction() && !pending.empty()) recordOneByOne(lost);
      return 0;
    }
    pending.push_back(std::move(entry));
    if (pending.size() >= kAutoCommitStatements) commitPending(lost);
    return 1;
  }
};

StoreBatchWriter::StoreBatchWriter(CommitDurability durability) : state_(new State) {
  state_->durability = durability;
}

StoreBatchWriter::~StoreBatchWriter() {
  commit(nullptr);
  delete state_;
}

int StoreBatchWriter::execute(const std::string& statement) { return state_->execute({statement, {}}); }

int StoreBatchWriter::execute(const std::string& statement, const Values& values) {
  return state_->execute({statement, values});
}

int StoreBatchWriter::commit(std::vector<Entry>* failed, AfterCommit after) {
  std::vector<Entry> failures = std::move(state_->lost);
  state_->lost.clear();
  if (state_->connection) {
    state_->commitPending(failures);
    // Closing the last connection of the store also writes its log back into the file and
    // waits for the disk, which is worth it only when no batch follows at once.
    if (after == AfterCommit::CloseConnection) state_->disconnect();
  }
  const bool allRecorded = failures.empty();
  if (failed != nullptr) {
    for (Entry& entry : failures) failed->push_back(std::move(entry));
  }
  return allRecorded ? 1 : 0;
}
