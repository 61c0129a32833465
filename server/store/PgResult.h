#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <string>

namespace lumora::server {

// The rows of one statement's answer, in libpq's text format, freed with the object.
// Made by PgConnection, read on the thread that ran the statement.
class PgResult {
public:
    explicit PgResult(PGresult* result) : result_(result) {}
    PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    PgResult& operator=(PgResult&&) = delete;
    PgResult(const PgResult&) = delete;
    ~PgResult() { PQclear(result_); }

    int rows() const { return PQntuples(result_); }
    // rows an INSERT, UPDATE or DELETE changed
    std::int64_t changed() const;
    std::string text(int row, int column) const;
    std::int64_t int64(int row, int column) const;
    int int32(int row, int column) const { return static_cast<int>(int64(row, column)); }
    bool null(int row, int column) const { return PQgetisnull(result_, row, column) == 1; }

private:
    PGresult* result_;
};

} // namespace lumora::server
