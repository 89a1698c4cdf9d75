// The recorder keeps its rows when another program holds the store for a while, and holds the
// store's write lock only while it writes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "scanner/classify_entry.h"
#include "scanner/recorder.h"
#include "scanner/scan_session.h"
#include "scanner_fixture.h"

namespace {

EntryDescription specialFile(int number) {
  EntryDescription entry;
  entry.kind = EntryDescription::kFile;
  entry.ansiName = "con." + std::to_string(number);
  entry.name = std::u16string(entry.ansiName.begin(), entry.ansiName.end());
  entry.ansiPath = "/srv/www/" + entry.ansiName;
  entry.size = 3;
  return entry;
}

EntryDescription ordinaryFile() {
  EntryDescription entry;
  entry.ansiName = "index.html";
  entry.name = u"index.html";
  entry.ansiPath = "/srv/www/index.html";
  return entry;
}

// A write of another connection that gives up after a short busy time-out, where the desktop
// program would wait its 30 seconds and fail.
int writeFromAnotherConnection(const std::string& store) {
  sqlite3* other = nullptr;
  if (sqlite3_open_v2(store.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(other);
    return SQLITE_CANTOPEN;
  }
  sqlite3_busy_timeout(other, 100);
  const int result = sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr);
  sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  return result;
}

// Rows short of a flag wait in memory, and the connection kept after a flag's batch holds no lock.
TEST(Recorder, TheStoreStaysWritableWhileTheWalkGoesOnBetweenBatches) {
  for (const int specialEntries : {1, 9, 10, 15}) {
    SCOPED_TRACE(std::to_string(specialEntries) + " special entries");
    TemporaryProgramDir programDir;
    qevExecuteSql("delete from fileinfo");
    std::FILE* sink = std::fopen("/dev/null", "w");
    ASSERT_NE(sink, nullptr);
    {
      ConsoleOutput console(sink);
      ScanSession session(console, [] { return true; });
      session.names.build();
      for (int i = 0; i < specialEntries; ++i) ASSERT_EQ(ClassifyEntry(session, specialFile(i)), 1);
      ClassifyEntry(session, ordinaryFile());
      EXPECT_EQ(writeFromAnotherConnection(programDir.store()), SQLITE_OK);
      // The walk goes on through ordinary entries only: the rows are written all the same once
      // they have waited long enough.
      std::this_thread::sleep_for(Recorder::kMaxRowWait + std::chrono::milliseconds(50));
      ClassifyEntry(session, ordinaryFile());
      EXPECT_EQ(scanner_test::storedRows().size(), static_cast<std::size_t>(specialEntries));
    }
    std::fclose(sink);
  }
}

TEST(Recorder, RowsWaitForAStoreThatAnotherConnectionHoldsAndNoneIsLost) {
  TemporaryProgramDir programDir;
  qevExecuteSql("delete from fileinfo");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(programDir.store().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  std::thread release;
  // At the first raise another connection takes the write lock and keeps it for a second, so
  // the rows after it meet a busy store.
  const auto holdStoreAtFirstRaise = [&] {
    if (!release.joinable()) {
      EXPECT_EQ(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
      release = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        sqlite3_exec(other, "commit", nullptr, nullptr, nullptr);
      });
    }
    return true;
  };
  {
    Recorder recorder(holdStoreAtFirstRaise);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(recorder.RecordEntry(specialFile(i)), 1);
    EXPECT_TRUE(recorder.commit());
  }
  release.join();
  sqlite3_close(other);
  EXPECT_EQ(scanner_test::storedRows().size(), 15u);
  EXPECT_FALSE(std::filesystem::exists(programDir.path() + "__Sorrelscan.log"));
}

// Every column of every row of fileinfo with its storage class, in insertion order.
std::vector<std::string> storedBytes() {
  std::vector<std::string> rows;
  const std::string query =
      "select quote(fid)||typeof(fid)||quote(regdate)||quote(filenameid)||quote(filename)||quote(filepath)"
      "||quote(filesize)||typeof(filesize)||quote(filesize2)||typeof(filesize2)||quote(CompactDatabase)"
      "||quote(filechkval)||quote(fileinfo)||quote(filetype)||typeof(filetype)||quote(namerule) as v "
      "from fileinfo order by id";
  EXPECT_EQ(qevQueryRows(query,
                         [&](const StoreRow& row) {
                           std::string value;
                           EXPECT_TRUE(row.text("v", value));
                           rows.push_back(value);
                           return true;
                         }),
            1);
  return rows;
}

// The recorder binds the values of one prepared statement instead of writing them into the text:
// the rows stored must be the same, byte for byte and type for type.
TEST(Recorder, BoundValuesStoreExactlyWhatTheFormattedStatementStores) {
  RecordRow ordinary;
  ordinary.regdate = "2026-12-13";
  ordinary.filenameid = "0_20261213045000_123";
  ordinary.filename = "YwBvAG4A";
  ordinary.filepath = "LwBzAHIAdgAvAGMAbwBuAA==";
  ordinary.filesize = 3;
  ordinary.filechkval = "0123456789abcdef0123456789abcdef";
  ordinary.fileinfo = "未处理";
  ordinary.filetype = 1;
  ordinary.namerule = "device";
  RecordRow directory = ordinary;
  directory.filesize = 0;
  directory.filetype = 2;
  directory.namerule.clear();  // stored as null
  directory.filechkval.clear();
  RecordRow huge = ordinary;
  huge.filesize = 18446744073709551615ULL;  // beyond a signed 64-bit number
  RecordRow largest = ordinary;
  largest.filesize = 9223372036854775807ULL;
  const RecordRow rows[] = {ordinary, directory, huge, largest};

  TemporaryProgramDir programDir;
  ASSERT_EQ(qevExecuteSql("delete from fileinfo"), 1);
  for (const RecordRow& row : rows) ASSERT_EQ(qevExecuteSql(FormatInsertStatement(row)), 1);
  const std::vector<std::string> formatted = storedBytes();
  ASSERT_EQ(qevExecuteSql("delete from fileinfo"), 1);
  {
    StoreBatchWriter writer;
    for (const RecordRow& row : rows) ASSERT_EQ(writer.execute(kInsertStatement, InsertValues(row)), 1);
    ASSERT_EQ(writer.commit(), 1);
  }
  EXPECT_EQ(storedBytes(), formatted);
  ASSERT_EQ(formatted.size(), 4u);
  EXPECT_NE(formatted[1].find("NULL"), std::string::npos) << formatted[1];
}

}  // namespace
