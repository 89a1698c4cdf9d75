#pragma once
#include <sqlite3.h>

// Brings a store made by an earlier version up to the current shape on first use: the store
// keeps its version in its header (user_version), so the upgrade runs once, in one write
// transaction, and a store already current costs one header read per connection.
namespace sorrel::store {

// Version 1: fileinfo has the nullable column namerule.
inline constexpr int kStoreVersion = 1;

// True when the store is current (upgraded now or before, or not a store with a fileinfo table,
// which is left alone); false when the upgrade failed, nothing of it done.
bool upgradeStore(sqlite3* db);

}  // namespace sorrel::store
