// A store made by an earlier version (fileinfo without namerule) is upgraded on first use, once,
// in one transaction; its rows and the statements of the earlier version keep working.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "common/store/datastore.h"
#include "common/store/store_upgrade.h"
#include "support/lock_holder.h"
#include "support/program_dir.h"

namespace {

// Runs statements on the store file directly, outside the layer under test.
void runDirectly(const std::string& store, const std::string& statements) {
  // Opens the store with sqlite3_open and runs the statements through sqlite3_exec. Any SQLite
  // error text is attached to the failed expectation.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// user_version and whether fileinfo has namerule, read directly.
std::string shapeOf(const std::string& store) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  std::string shape;
  // The row is "user_version count" as one string. For example, "0 0" means the earlier shape and
  // "1 1" means upgraded.
  sqlite3_exec(
      db, "select (select user_version from pragma_user_version) || ' ' || "
          "(select count(*) from pragma_table_info('fileinfo') where name = 'namerule')",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
        return 0;
      },
      &shape, nullptr);
  sqlite3_close(db);
  return shape;
}

class StoreUpgradeTest : public ::testing::Test {
 protected:
  // Turns the store made from the schema back into the earlier shape by dropping namerule and
  // resetting user_version to 0. It then adds one row with filenameid '0_old'.
  StoreUpgradeTest() {
    // The store as the earlier version made it, holding a row of an earlier scan.
    runDirectly(program_.store(),
                "alter table fileinfo drop column namerule; pragma user_version = 0;"
                "insert into fileinfo(fid, filenameid, filename, filepath, filetype, CompactDatabase, fileinfo)"
                " values ('1', '0_old', 'YwBvAG4A', 'LwBjAG8AbgA=', 1, '0', '未处理');");
  }

  TemporaryProgramDir program_;
};

TEST_F(StoreUpgradeTest, TheFirstUseAddsTheColumnAndKeepsRowsAndOldStatements) {
  ASSERT_EQ(shapeOf(program_.store()), "0 0");
  std::string id;
  // An earlier version's statement form runs as the first use; it both upgrades the store and
  // returns the old row.
  EXPECT_EQ(qevReadFirstValue("select top 10000 * from fileinfo order by filetype asc, filename asc, filename asc",
                              "filenameid", id),
            1);
  EXPECT_EQ(id, "0_old");
  EXPECT_EQ(shapeOf(program_.store()), "1 1");
  std::string rule = "unchanged";
  // The old row has no namerule value, and 2 is the result expected for that read.
  EXPECT_EQ(qevReadFirstValue("select * from fileinfo where filenameid = '0_old'", "namerule", rule), 2)
      << "an earlier row has no reason";
  // Inserts and updates in the new shape and the old shape both succeed after the upgrade.
  EXPECT_EQ(qevExecuteSql("insert into fileinfo(fid,filetype,namerule) values ('1', 2, 'device')"), 1);
  EXPECT_EQ(qevExecuteSql("update fileinfo set CompactDatabase = '2' where filenameid = '0_old'"), 1);
  EXPECT_EQ(qevReadFirstValue("select * from fileinfo where filetype = 2", "namerule", rule), 1);
  EXPECT_EQ(rule, "device");
}

TEST_F(StoreUpgradeTest, AnUpgradeThatCannotTakeTheWriteLockDoesNothingAndTheNextUseDoesIt) {
  {
    // While another holder has the write lock, the first use cannot upgrade; the read is refused
    // with 0 rather than run on the old shape.
    StoreWriteLock lock(program_.store(), 100);
    std::string id;
    EXPECT_EQ(qevReadFirstValue("select * from fileinfo", "filenameid", id), 0);
    EXPECT_EQ(shapeOf(program_.store()), "0 0");
  }
  // A delete that matches nothing still counts as a use and performs the upgrade once the lock is
  // gone.
  EXPECT_EQ(qevExecuteSql("delete from fileinfo where filenameid = 'none'"), 1);
  EXPECT_EQ(shapeOf(program_.store()), "1 1");
}

TEST_F(StoreUpgradeTest, AStoreWithTheColumnButNoVersionOnlyGetsItsVersion) {
  // The column already exists, so the upgrade only has user_version left to set.
  runDirectly(program_.store(), "alter table fileinfo add column namerule TEXT;");
  EXPECT_EQ(qevExecuteSql("delete from fileinfo where filenameid = 'none'"), 1);
  EXPECT_EQ(shapeOf(program_.store()), "1 1");
}

TEST(StoreUpgrade, AFileWithoutFileinfoIsLeftAlone) {
  TemporaryProgramDir program;
  runDirectly(program.store(), "drop table fileinfo; pragma user_version = 0;");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(program.store().c_str(), &db), SQLITE_OK);
  // Without fileinfo there is nothing to upgrade; upgradeStore reports success and sets no
  // version.
  EXPECT_TRUE(sorrel::store::upgradeStore(db));
  sqlite3_close(db);
  EXPECT_EQ(shapeOf(program.store()), "0 0");
}

TEST(StoreUpgrade, TheStoreMadeFromTheSchemaIsCurrent) {
  TemporaryProgramDir program;
  // A fresh store already carries kStoreVersion and namerule, so it needs no upgrade.
  EXPECT_EQ(shapeOf(program.store()), std::to_string(sorrel::store::kStoreVersion) + " 1");
}

}  // namespace
