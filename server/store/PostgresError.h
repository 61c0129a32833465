#pragma once

#include <stdexcept>
#include <string>

namespace lumora::server {

// A statement or connection failure reported by libpq: the server's message, its SQLSTATE
// code (empty when no answer came) and whether the connection is gone with it. Thrown by
// PgConnection; PostgresStorage decides from it whether the work runs again.
class PostgresError : public std::runtime_error {
public:
    PostgresError(const std::string& message, std::string sqlState, bool connectionLost)
        : std::runtime_error(message), sqlState_(std::move(sqlState)), connectionLost_(connectionLost) {}

    const std::string& sqlState() const { return sqlState_; }
    bool connectionLost() const { return connectionLost_; }

private:
    std::string sqlState_;
    bool connectionLost_;
};

} // namespace lumora::server
