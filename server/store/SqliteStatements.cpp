#include "server/store/SqliteStatements.h"

#include <Poco/Data/SQLite/Utility.h>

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
        sqlite3_bind_text(statement, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
}

SqliteRows::~SqliteRows() {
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
        found = cache_.emplace(sql, std::unique_ptr<sqlite3_stmt, Finalize>(s)).first;
    }
    sqlite3_stmt* s = found->second.get();
    sqlite3_clear_bindings(s);
    // parameters are "$1" ... "$n"; a number may appear more than once or out of order
    int n = 1;
    for (const auto& p : params) {
        int index = sqlite3_bind_parameter_index(s, ("$" + std::to_string(n++)).c_str());
        if (index > 0)
            p.bind(s, index);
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
    return sqlite3_changes(db_);
}

} // namespace lumora::server
