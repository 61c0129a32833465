#pragma once

#include "server/store/PgResult.h"

#include <libpq-fe.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumora::server {

class PostgresError;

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
// costs no planning on the server. Statements whose answer nobody reads at once (BEGIN, a
// write that returns nothing) can be deferred: they are sent with the next statement that
// is run, in one round trip (libpq's pipeline mode), and a failure of theirs is thrown by
// that run. Owned by PostgresStorage, used by one thread at a time. Every failure throws
// PostgresError.
class PgConnection {
public:
    explicit PgConnection(const std::string& connection);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // a statement with $n parameters, prepared once per connection; its rows
    PgResult run(const std::string& sql, std::initializer_list<PgValue> params = {});
    // a command without parameters or rows (BEGIN, COMMIT, SET ...), not prepared
    void command(const std::string& sql);
    // the same, sent with the next run or command
    void defer(const std::string& sql, std::initializer_list<PgValue> params);
    void deferCommand(const std::string& sql);
    // false once the connection failed or the server ended the session
    bool connected() const { return !broken_ && PQstatus(conn_) == CONNECTION_OK; }

private:
    struct Pending {
        bool deferred; // sent by defer: its failure is reported as deferred
        bool keep;     // the result the run returns
    };

    void enterPipeline();
    void sendPrepared(const std::string& sql, std::initializer_list<PgValue> params, bool deferred);
    void sendCommand(const std::string& sql, bool deferred);
    // syncs the pipeline, reads every result and leaves pipeline mode
    PgResult finishPipeline();
    PostgresError error(PGresult* result, const std::string& what, bool deferred);
    [[noreturn]] void fail(PGresult* result, const std::string& what);
    const std::string& statementName(const std::string& sql, std::size_t params, bool& fresh);

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_; // sql -> statement name
    std::uint64_t names_ = 0;
    bool pipelined_ = false;
    bool broken_ = false;
    std::vector<Pending> pending_;
    std::vector<std::string> unconfirmed_; // prepared in the pipeline now being sent
};

} // namespace lumora::server
