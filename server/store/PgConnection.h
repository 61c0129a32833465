#pragma once

#include "server/store/PgResult.h"

#include <libpq-fe.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>

namespace lumora::server {

// One parameter of a statement, as the text libpq sends.
class PgValue {
public:
    PgValue(std::string text) : text_(std::move(text)) {}
    PgValue(const char* text) : text_(text) {}
    PgValue(std::int64_t n) : text_(std::to_string(n)) {}
    PgValue(int n) : text_(std::to_string(n)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// One connection to PostgreSQL (libpq) and the statements prepared on it. A statement is
// prepared on its first use and kept for the life of the connection, so running it again
// costs one round trip and no planning on the server. Owned by PostgresStorage, used by one
// thread at a time. Every failure throws PostgresError.
class PgConnection {
public:
    explicit PgConnection(const std::string& connection);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // a statement with $n parameters, prepared once per connection
    PgResult run(const std::string& sql, std::initializer_list<PgValue> params = {});
    // a command without parameters or rows (BEGIN, COMMIT, SET ...), not prepared
    void command(const char* sql);
    bool connected() const { return PQstatus(conn_) == CONNECTION_OK; }

private:
    [[noreturn]] void fail(PGresult* result, const std::string& what);

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_; // sql -> statement name
};

} // namespace lumora::server
