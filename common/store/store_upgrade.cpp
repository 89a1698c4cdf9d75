#include "common/store/store_upgrade.h"

#include <string>

#include "common/store/datastore_connection.h"

namespace sorrel::store {

namespace {

int storeVersion(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  int version = -1;
  if (sqlite3_prepare_v2(db, "pragma user_version", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    version = sqlite3_column_int(stmt, 0);
  }
  sqlite3_finalize(stmt);
  return version;
}

// 1 the table has the column, 0 it has not, -1 there is no such table (or it cannot be read).
int columnState(sqlite3* db, const char* table, const char* column) {
  sqlite3_stmt* stmt = nullptr;
  const std::string query = std::string("pragma table_info(") + table + ")";
  if (sqlite3_prepare_v2(db, query.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return -1;
  int state = -1;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    if (state < 0) state = 0;
    const unsigned char* name = sqlite3_column_text(stmt, 1);
    if (name != nullptr && std::string(reinterpret_cast<const char*>(name)) == column) state = 1;
  }
  sqlite3_finalize(stmt);
  return state;
}

bool execute(sqlite3* db, const char* statement) {
  return sqlite3_exec(db, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

bool upgradeStore(sqlite3* db) {
  const int version = storeVersion(db);
  if (version < 0) return false;
  if (version >= kStoreVersion) return true;
  WriteTransaction transaction(db);
  if (!transaction.begun()) return false;
  // Another program may have upgraded the store while this one waited for the write lock.
  if (storeVersion(db) >= kStoreVersion) return true;
  const int namerule = columnState(db, "fileinfo", "namerule");
  // A file without fileinfo is no store of ours: nothing is added to it.
  if (namerule < 0) return true;
  if (namerule == 0 && !execute(db, "alter table fileinfo add column namerule TEXT")) return false;
  const std::string setVersion = "pragma user_version = " + std::to_string(kStoreVersion);
  if (!execute(db, setVersion.c_str())) return false;
  return transaction.commit();
}

}  // namespace sorrel::store
