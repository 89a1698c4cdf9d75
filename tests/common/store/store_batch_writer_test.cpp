/*
 * Checks how StoreBatchWriter batches statements against the store of a temporary program
 * directory. Accepted statements become visible to other readers only when a commit happens, and a
 * refused statement returns 0 without spoiling the rows accepted around it. A writer that meets
 * another connection's write lock waits for it instead of failing. Pending rows are committed by
 * themselves once the batch grows large, and again when the writer is destroyed. The fixture's
 * TemporaryProgramDir is built before each test body, so writers and rowCount both find a store.
 */
#include "common/store/store_batch_writer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/files/exe_dir.h"
#include "common/store/datastore.h"
#include "support/program_dir.h"

namespace {

// Builds one insert into fileinfo whose filenameid starts with number and then a fixed suffix, so
// different numbers give different filenameids while fid stays '1'.
std::string insertRow(int number) {
  return "insert into fileinfo(fid, filenameid, CompactDatabase, fileinfo, filetype) values ('1', '" +
         std::to_string(number) + "_20261210013400_1', '0', '未处理', 1)";
}

// Counts through the store layer's read path rather than the writer. It returns the text "failed"
// when that read does not return 1, so a failed read never equals an expected count.
std::string rowCount() {
  std::string count;
  if (qevReadFirstValue("select count(*) as n from fileinfo", "n", count) != 1) return "failed";
  return count;
}

class BatchWriterTest : public ::testing::Test {
 protected:
  TemporaryProgramDir dir;
};

TEST_F(BatchWriterTest, RowsBecomeVisibleToOtherConnectionsAtCommit) {
  StoreBatchWriter writer;
  for (int i = 0; i < 25; ++i) ASSERT_EQ(writer.execute(insertRow(i)), 1);
  // A reader is not held up by the open batch; it sees the store as last committed.
  EXPECT_EQ(rowCount(), "0");
  std::vector<StoreBatchWriter::Entry> failed;
  // The out list would receive accepted entries that did not reach the store; an empty list
  // together with the count of 25 means every one landed.
  EXPECT_EQ(writer.commit(&failed), 1);
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(rowCount(), "25");
  // The writer stays usable after a commit: a new batch starts, and commit may also be called
  // without the out list.
  ASSERT_EQ(writer.execute(insertRow(25)), 1);
  EXPECT_EQ(writer.commit(), 1);
  EXPECT_EQ(rowCount(), "26");
}

TEST_F(BatchWriterTest, RefusedStatementsDoNotSpoilTheBatch) {
  struct Case {
    const char* name;
    std::string statement;
    int expected;
  };
  // Only rows 1 and 3 are accepted, so the count after commit is 2. The second-statement case is
  // refused as a whole, which means its leading insert of row 2 is not kept either.
  const Case cases[] = {
      {"row", insertRow(1), 1},
      {"syntax error", "insert into fileinfo(fid values ('1')", 0},
      {"missing table", "insert into nosuchtable(fid) values ('1')", 0},
      {"second statement", insertRow(2) + "; delete from fileinfo", 0},
      {"empty", "", 0},
      {"row after the refusals", insertRow(3), 1},
  };
  StoreBatchWriter writer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(writer.execute(c.statement), c.expected);
  }
  std::vector<StoreBatchWriter::Entry> failed;
  EXPECT_EQ(writer.commit(&failed), 1);
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(rowCount(), "2");
}

TEST_F(BatchWriterTest, RowsBeforeAStatementThatUndidTheTransactionAreKept) {
  // A statement whose error rolls back the whole transaction, not only itself.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(dir.store().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // RAISE(ROLLBACK) undoes the writer's whole open transaction, rows 1 and 2 included, and fires
  // only for fid 'undo'. The count of 3 after commit shows that rows 1 and 2 still reach the store
  // along with row 3.
  ASSERT_EQ(sqlite3_exec(db,
                         "create trigger undo_all before insert on fileinfo when new.fid = 'undo' "
                         "begin select raise(rollback, 'undone'); end",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Closed before the writer opens the store, so only the trigger stays behind.
  sqlite3_close(db);

  StoreBatchWriter writer;
  EXPECT_EQ(writer.execute(insertRow(1)), 1);
  EXPECT_EQ(writer.execute(insertRow(2)), 1);
  EXPECT_EQ(writer.execute("insert into fileinfo(fid) values ('undo')"), 0);
  EXPECT_EQ(writer.execute(insertRow(3)), 1);
  std::vector<StoreBatchWriter::Entry> failed;
  EXPECT_EQ(writer.commit(&failed), 1);
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(rowCount(), "3");
}

TEST_F(BatchWriterTest, WaitsForAnotherWriterInsteadOfFailing) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(dir.store().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // The other connection holds the write lock with one uncommitted row until the thread commits it
  // about 500 ms later.
  ASSERT_EQ(sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, insertRow(100).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sqlite3_exec(other, "commit", nullptr, nullptr, nullptr);
  });
  StoreBatchWriter writer;
  // execute and commit must return 1 after waiting out that lock; the final count of 2 is row 100
  // plus row 1.
  EXPECT_EQ(writer.execute(insertRow(1)), 1);
  EXPECT_EQ(writer.commit(), 1);
  // Joined before closing so the thread's commit has finished using the handle.
  release.join();
  sqlite3_close(other);
  EXPECT_EQ(rowCount(), "2");
}

TEST_F(BatchWriterTest, PendingRowsAreCommittedWithoutAnExplicitCommit) {
  {
    StoreBatchWriter writer;
    // A caller that never commits still never holds more than one bounded batch uncommitted.
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(writer.execute(insertRow(i)), 1);
    EXPECT_EQ(rowCount(), "1000");
  }
  EXPECT_EQ(rowCount(), "1500");
}

TEST(BatchWriterMissingStore, RefusesAndCreatesNothing) {
  TemporaryDir base;
  std::filesystem::create_directory(base.path() + "/config");
  // base holds an empty config directory and no store, and from here the store layer looks there.
  qevOverrideExeDirForTesting(base.path());
  {
    StoreBatchWriter writer;
    EXPECT_EQ(writer.execute(insertRow(1)), 0);
    EXPECT_EQ(writer.commit(), 1);  // nothing was accepted, so nothing is missing
  }
  // An empty config shows that neither execute nor commit created a store file.
  EXPECT_TRUE(std::filesystem::is_empty(base.path() + "/config"));
  qevOverrideExeDirForTesting("");
}

}  // namespace
