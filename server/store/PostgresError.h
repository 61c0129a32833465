#pragma once

#include <stdexcept>
#include <string>

namespace lumora::server {

// A statement or connection failure reported by libpq: the server's message, its SQLSTATE
// code (empty when no answer came), whether the connection is gone with it, and whether
// the statement that failed was one sent earlier without waiting (PgConnection::defer)
// rather than the one being run. Thrown by PgConnection; PostgresStorage decides from it
// whether the work runs again.
class PostgresError : public std::runtime_error {
public:
    PostgresError(const std::string& message, std::string sqlState, bool connectionLost, bool deferred = false)
        : std::runtime_error(message), sqlState_(std::move(sqlState)), connectionLost_(connectionLost),
          deferred_(deferred) {}

    const std::string& sqlState() const { return sqlState_; }
    bool connectionLost() const { return connectionLost_; }
    bool deferred() const { return deferred_; }

private:
    std::string sqlState_;
    bool connectionLost_;
    bool deferred_;
};

} // namespace lumora::server
