/*
 * Executes SQL directly through the SQLite C API, reusing compiled statements by their exact text.
 * A call finds or compiles the statement, binds the new values, and hands it to a SqliteRows that
 * steps it and resets it when destroyed. Since equal texts share one statement, the rows of one
 * run must be gone before the same text is run again.
 */
#include "server/store/SqliteStatements.h"

#include <Poco/Data/SQLite/Utility.h>

#include <cstdlib>

namespace lumora::server {

namespace {

void check(sqlite3* db, int rc, const std::string& sql) {
    if (rc != SQLITE_OK)
        Poco::Data::SQLite::Utility::throwException(db, rc, sql.substr(0, 60));
}

} // namespace

void SqliteValue::bind(sqlite3_stmt* statement, int index) const {
    if (const auto* n = std::get_if<std::int64_t>(&value_)) {
        sqlite3_bind_int64(statement, index, *n);
    } else {
        const auto& s = std::get<std::string>(value_);
        // SQLITE_TRANSIENT makes SQLite copy the text, as the parameter list may be gone before
        // the first step.
        sqlite3_bind_text(statement, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
}

SqliteRows::~SqliteRows() {
    // A moved-from object holds null and must not reset the statement its successor is reading.
    if (statement_ != nullptr)
        sqlite3_reset(statement_);
}

bool SqliteRows::next() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Poco::Data::SQLite::Utility::throwException(db_, rc, sqlite3_sql(statement_));
    return false;
}

std::string SqliteRows::text(int column) const {
    const auto* p = sqlite3_column_text(statement_, column);
    return p == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(statement_, column));
}

sqlite3_stmt* SqliteStatements::prepared(const std::string& sql, std::initializer_list<SqliteValue> params) {
    auto found = cache_.find(sql);
    if (found == cache_.end()) {
        sqlite3_stmt* s = nullptr;
        check(db_, sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr), sql);
        Kept kept{std::unique_ptr<sqlite3_stmt, Finalize>(s), {}};
        // parameters are "$1" ... "$n"; a number may appear more than once or out of order
        for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i) {
            // SQLite numbers parameters by first appearance. With "$2" before "$1" in the text,
            // slots becomes {2, 1}, so the first value goes to index 2.
            const char* name = sqlite3_bind_parameter_name(s, i);
            const int number = name != nullptr && name[0] == '$' ? std::atoi(name + 1) : 0;
            if (number <= 0)
                continue;
            if (kept.slots.size() < static_cast<std::size_t>(number))
                kept.slots.resize(number, 0);
            kept.slots[number - 1] = i;
        }
        found = cache_.emplace(sql, std::move(kept)).first;
    }
    sqlite3_stmt* s = found->second.statement.get();
    const auto& slots = found->second.slots;
    // Without this, a parameter not supplied now would keep its value from the previous run.
    sqlite3_clear_bindings(s);
    std::size_t n = 0;
    for (const auto& p : params) {
        if (n < slots.size() && slots[n] > 0)
            p.bind(s, slots[n]);
        ++n;
    }
    return s;
}

SqliteRows SqliteStatements::query(const std::string& sql, std::initializer_list<SqliteValue> params) {
    return SqliteRows(db_, prepared(sql, params));
}

std::int64_t SqliteStatements::execute(const std::string& sql, std::initializer_list<SqliteValue> params) {
    SqliteRows rows(db_, prepared(sql, params));
    while (rows.next()) {
    }
    // SQLite leaves this count untouched by statements other than INSERT, UPDATE and DELETE, so it
    // has meaning only after those.
    return sqlite3_changes(db_);
}

} // namespace lumora::server
