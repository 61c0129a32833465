/*
 * Stores accepted purchases in one SQLite table, a row per order id, until the store has credited
 * them. Each operation opens its own Connection, which prepares the file and table, runs one
 * statement and closes the file on return. No handle is shared between calls, so threads meet only
 * at SQLite's file locks. Statements are finalized before the Connection goes out of scope,
 * because sqlite3_close refuses to close a handle that still has one.
 */
#include "Classes/store/billing/PurchaseLedger.h"

#include <sqlite3.h>

#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"

namespace {

// An open connection with the table in place; closes itself.
class Connection {
 public:
  explicit Connection(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      engine::Console::log("purchase ledger: cannot open %s", path.c_str());
      // SQLite usually hands back a handle even when opening fails, so it has to be closed here
      // too. The null db_ is how callers learn of the failure.
      sqlite3_close(db_);
      db_ = nullptr;
      return;
    }
    // Waits up to 5000 ms for another connection's lock instead of failing at once. Set first,
    // since the statements below can already meet a lock.
    sqlite3_busy_timeout(db_, 5000);
    // The synchronous setting belongs to the connection, not the file, so it is set again at every
    // opening.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") ||
        !exec("CREATE TABLE IF NOT EXISTS accepted (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
              "order_id TEXT NOT NULL UNIQUE, product_id TEXT NOT NULL, room_id INTEGER NOT NULL, "
              "new_room_level INTEGER NOT NULL)")) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  ~Connection() { sqlite3_close(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* get() const { return db_; }
  bool exec(const char* sql) {
    char* error = nullptr;
    const bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) engine::Console::log("purchase ledger: %s", error != nullptr ? error : "error");
    sqlite3_free(error);
    return ok;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace

PurchaseLedger& PurchaseLedger::getDefault() {
  static PurchaseLedger ledger("");
  return ledger;
}

PurchaseLedger::PurchaseLedger(std::string path) : path_(std::move(path)) {}

std::string PurchaseLedger::path() const {
  // Resolved at each call, so the default ledger asks for the writable directory only when it is
  // used.
  return path_.empty() ? engine::FileUtils::getInstance()->getWritablePath() + "purchases.db" : path_;
}

// A repeated order id is ignored by the insert and still ends in SQLITE_DONE, so it returns true.
// Recording order A with room 3 and later with room 5 leaves room 3.
bool PurchaseLedger::record(const Entry& entry) {
  Connection c(path());
  if (c.get() == nullptr) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(c.get(),
                         "INSERT OR IGNORE INTO accepted (order_id, product_id, room_id, new_room_level) "
                         "VALUES (?1, ?2, ?3, ?4)",
                         -1, &st, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(st, 1, entry.orderId.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, entry.productId.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(st, 3, entry.roomId);
  sqlite3_bind_int(st, 4, entry.newRoomLevel);
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  return ok;
}

std::vector<PurchaseLedger::Entry> PurchaseLedger::pending() const {
  std::vector<Entry> entries;
  Connection c(path());
  if (c.get() == nullptr) return entries;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(c.get(), "SELECT order_id, product_id, room_id, new_room_level FROM accepted ORDER BY seq",
                         -1, &st, nullptr) != SQLITE_OK)
    return entries;
  while (sqlite3_step(st) == SQLITE_ROW) {
    Entry e;
    // Both text columns are NOT NULL. The text is copied because SQLite's pointer is valid only
    // until the next step.
    e.orderId = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    e.productId = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    e.roomId = sqlite3_column_int(st, 2);
    e.newRoomLevel = sqlite3_column_int(st, 3);
    entries.push_back(std::move(e));
  }
  sqlite3_finalize(st);
  return entries;
}

// True means the statement ran, not that a row was there: removing an unknown order id also
// returns true.
bool PurchaseLedger::remove(const std::string& orderId) {
  Connection c(path());
  if (c.get() == nullptr) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(c.get(), "DELETE FROM accepted WHERE order_id = ?1", -1, &st, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(st, 1, orderId.c_str(), -1, SQLITE_TRANSIENT);
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  return ok;
}
