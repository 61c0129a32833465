/*
 * Reads row counts, text and integers out of a libpq text result, throwing where no integer can be
 * parsed.
 */
#include "server/store/PgResult.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace lumora::server {

std::int64_t PgResult::changed() const {
    // PQcmdTuples gives an empty string for commands that have no row count.
    const char* n = PQcmdTuples(result_);
    return *n == '\0' ? 0 : std::strtoll(n, nullptr, 10);
}

std::string PgResult::text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

std::int64_t PgResult::int64(int row, int column) const {
    const char* v = PQgetvalue(result_, row, column);
    std::int64_t out = 0;
    auto [end, ec] = std::from_chars(v, v + PQgetlength(result_, row, column), out);
    // A NULL cell has length 0, so it throws rather than reading as 0.
    if (ec != std::errc() || PQgetisnull(result_, row, column))
        throw std::runtime_error(std::string("not an integer in column ") + PQfname(result_, column));
    return out;
}

} // namespace lumora::server
