#include "server/store/PgConnection.h"

#include "server/store/PostgresError.h"

#include <vector>

namespace lumora::server {

namespace {

bool answered(PGresult* r) {
    auto s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

} // namespace

PgConnection::PgConnection(const std::string& connection) : conn_(PQconnectdb(connection.c_str())) {
    if (PQstatus(conn_) != CONNECTION_OK) {
        std::string message = conn_ != nullptr ? PQerrorMessage(conn_) : "out of memory";
        PQfinish(conn_);
        conn_ = nullptr;
        throw PostgresError("cannot connect to the database: " + message, "", true);
    }
}

PgConnection::~PgConnection() { PQfinish(conn_); }

void PgConnection::fail(PGresult* result, const std::string& what) {
    std::string state;
    std::string message = PQerrorMessage(conn_);
    if (result != nullptr) {
        if (const char* s = PQresultErrorField(result, PG_DIAG_SQLSTATE))
            state = s;
        message = PQresultErrorMessage(result);
        PQclear(result);
    }
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    throw PostgresError(what + ": " + message, state, !connected());
}

PgResult PgConnection::run(const std::string& sql, std::initializer_list<PgValue> params) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        std::string name = "s" + std::to_string(prepared_.size());
        PGresult* r = PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(params.size()), nullptr);
        if (r == nullptr || !answered(r))
            fail(r, "preparing " + sql.substr(0, 60));
        PQclear(r);
        found = prepared_.emplace(sql, std::move(name)).first;
    }
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params)
        values.push_back(p.text().c_str());
    PGresult* r = PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(values.size()), values.data(),
                                 nullptr, nullptr, 0);
    if (r == nullptr || !answered(r))
        fail(r, sql.substr(0, 60));
    return PgResult(r);
}

void PgConnection::command(const char* sql) {
    PGresult* r = PQexec(conn_, sql);
    if (r == nullptr || !answered(r))
        fail(r, sql);
    PQclear(r);
}

} // namespace lumora::server
