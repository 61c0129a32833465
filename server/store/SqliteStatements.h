#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace lumora::server {

// One parameter of an SQLite statement: an integer or a text.
class SqliteValue {
public:
    SqliteValue(std::string text) : value_(std::move(text)) {}
    SqliteValue(const char* text) : value_(std::string(text)) {}
    SqliteValue(std::int64_t n) : value_(n) {}
    SqliteValue(int n) : value_(static_cast<std::int64_t>(n)) {}
    void bind(sqlite3_stmt* statement, int index) const;

private:
    std::variant<std::int64_t, std::string> value_;
};

// The rows of one query, read while the object lives; the statement is reset with it.
class SqliteRows {
public:
    SqliteRows(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    SqliteRows(SqliteRows&& other) noexcept : db_(other.db_), statement_(other.statement_) { other.statement_ = nullptr; }
    SqliteRows(const SqliteRows&) = delete;
    SqliteRows& operator=(const SqliteRows&) = delete;
    SqliteRows& operator=(SqliteRows&&) = delete;
    ~SqliteRows();

    // steps to the next row; false at the end (throws on failure)
    bool next();
    std::int64_t int64(int column) const { return sqlite3_column_int64(statement_, column); }
    int int32(int column) const { return sqlite3_column_int(statement_, column); }
    bool null(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    std::string text(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_;
};

// The statements of the SQLite writer's connection, each compiled on first use and kept
// (compiling was most of what a record cost). Owned by SqliteStorage, used on its writer
// thread only; finalised before the connection closes. Failures throw
// Poco::Data::SQLite exceptions, as the rest of the SQLite storage does.
class SqliteStatements {
public:
    explicit SqliteStatements(sqlite3* db) : db_(db) {}

    SqliteRows query(const std::string& sql, std::initializer_list<SqliteValue> params);
    // runs a statement without rows; the rows it changed
    std::int64_t execute(const std::string& sql, std::initializer_list<SqliteValue> params);

private:
    struct Finalize {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    sqlite3_stmt* prepared(const std::string& sql, std::initializer_list<SqliteValue> params);

    struct Kept {
        std::unique_ptr<sqlite3_stmt, Finalize> statement;
        std::vector<int> slots; // the SQLite index of "$1", "$2", ... (0: not used)
    };

    sqlite3* db_;
    std::unordered_map<std::string, Kept> cache_;
};

} // namespace lumora::server
