/*
 * Runs SQL over one libpq connection, either at once or queued in pipeline mode. defer and
 * deferCommand queue statements whose results are dropped; the next run or command queues its own,
 * then finishPipeline reads the answers in sending order and leaves the pipeline. An error in a
 * deferred statement can therefore surface from that later call. pending_ must match the queued
 * messages one for one, and prepared_ maps SQL text to its statement name on this connection.
 */
#include "server/store/PgConnection.h"

#include "server/store/PostgresError.h"

#include <optional>
#include <vector>

namespace lumora::server {

namespace {

// libpq reports PGRES_FATAL_ERROR for a null result, so null counts as not answered.
bool answered(PGresult* r) {
    auto s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

} // namespace

PgConnection::PgConnection(const std::string& connection) : conn_(PQconnectdb(connection.c_str())) {
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The message is copied before PQfinish frees the object that owns it. The object is freed
        // here because the destructor does not run when a constructor throws.
        std::string message = conn_ != nullptr ? PQerrorMessage(conn_) : "out of memory";
        PQfinish(conn_);
        conn_ = nullptr;
        throw PostgresError("cannot connect to the database: " + message, "", true);
    }
}

PgConnection::~PgConnection() { PQfinish(conn_); }

// Builds the exception without throwing it or freeing result, which stays the caller's. broken_ is
// updated before connected() is asked at the end.
PostgresError PgConnection::error(PGresult* result, const std::string& what, bool deferred) {
    std::string state;
    std::string message = PQerrorMessage(conn_);
    if (result != nullptr) {
        if (const char* s = PQresultErrorField(result, PG_DIAG_SQLSTATE))
            state = s;
        // FATAL: the server ends the session (a shutdown, a restart), though libpq may not
        // have read the end of the connection yet
        const char* severity = PQresultErrorField(result, PG_DIAG_SEVERITY_NONLOCALIZED);
        if (severity != nullptr && (std::string(severity) == "FATAL" || std::string(severity) == "PANIC"))
            broken_ = true;
        if (*PQresultErrorMessage(result) != '\0')
            message = PQresultErrorMessage(result);
    }
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    if (state.rfind("08", 0) == 0) // connection exception
        broken_ = true;
    return PostgresError(what + ": " + message, state, !connected(), deferred);
}

// Always throws, so callers need no return after it. The error is built first because it reads the
// result that PQclear frees; both accept null.
void PgConnection::fail(PGresult* result, const std::string& what) {
    PostgresError e = error(result, what, false);
    PQclear(result);
    throw e;
}

// Registers new SQL before the server knows it, so the entry must be erased if the prepare fails.
// names_ keeps counting: SQL erased and prepared again gets a new name, which cannot clash with
// one the server may still hold.
const std::string& PgConnection::statementName(const std::string& sql, std::size_t, bool& fresh) {
    auto found = prepared_.find(sql);
    fresh = found == prepared_.end();
    if (fresh)
        found = prepared_.emplace(sql, "s" + std::to_string(names_++)).first;
    return found->second;
}

PgResult PgConnection::run(const std::string& sql, std::initializer_list<PgValue> params) {
    // With statements queued, this one joins them and its result is the one kept. The synchronous
    // libpq calls below are not allowed in pipeline mode.
    if (pipelined_) {
        sendPrepared(sql, params, false);
        return finishPipeline();
    }
    bool fresh = false;
    const std::string& name = statementName(sql, params.size(), fresh);
    if (fresh) {
        PGresult* r = PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(params.size()), nullptr);
        if (r == nullptr || !answered(r)) {
            prepared_.erase(sql);
            fail(r, "preparing " + sql.substr(0, 60));
        }
        PQclear(r);
    }
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params)
        values.push_back(p.text().c_str());
    PGresult* r =
        PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
    if (r == nullptr || !answered(r))
        fail(r, sql.substr(0, 60));
    return PgResult(r);
}

void PgConnection::command(const std::string& sql) {
    if (pipelined_) {
        sendCommand(sql, false);
        finishPipeline();
        return;
    }
    PGresult* r = PQexec(conn_, sql.c_str());
    if (r == nullptr || !answered(r))
        fail(r, sql);
    PQclear(r);
}

void PgConnection::defer(const std::string& sql, std::initializer_list<PgValue> params) {
    enterPipeline();
    sendPrepared(sql, params, true);
}

void PgConnection::deferCommand(const std::string& sql) {
    enterPipeline();
    sendCommand(sql, true);
}

void PgConnection::enterPipeline() {
    if (pipelined_)
        return;
    if (PQenterPipelineMode(conn_) != 1)
        fail(nullptr, "entering pipeline mode");
    pipelined_ = true;
}

void PgConnection::sendPrepared(const std::string& sql, std::initializer_list<PgValue> params, bool deferred) {
    bool fresh = false;
    const std::string& name = statementName(sql, params.size(), fresh);
    if (fresh) {
        // Noted so that finishPipeline can forget the name if the pipeline fails.
        unconfirmed_.push_back(sql);
        if (PQsendPrepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(params.size()), nullptr) != 1)
            fail(nullptr, "preparing " + sql.substr(0, 60));
        // The prepare has an answer of its own, so new SQL adds two entries and known SQL one.
        pending_.push_back({deferred, false});
    }
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params)
        values.push_back(p.text().c_str());
    if (PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr,
                            0) != 1)
        fail(nullptr, sql.substr(0, 60));
    // The second field asks finishPipeline to keep the result: set for a statement from run or
    // command, not for a deferred one.
    pending_.push_back({deferred, !deferred});
}

void PgConnection::sendCommand(const std::string& sql, bool deferred) {
    // Pipeline mode needs the extended protocol, which takes one statement per call; a string
    // holding several fails.
    if (PQsendQueryParams(conn_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1)
        fail(nullptr, sql);
    pending_.push_back({deferred, !deferred});
}

// Deferring new SQL A and then running known SQL B leaves three entries: prepare A, execute A,
// execute B. Three results are read, each followed by a null, then the sync result, and B's result
// is returned. The first error is the one thrown; while the connection lasts, reading goes on
// after it so that no answer is left for the next statement.
PgResult PgConnection::finishPipeline() {
    std::optional<PostgresError> first;
    PGresult* kept = nullptr;
    if (PQpipelineSync(conn_) != 1)
        first = error(nullptr, "sending statements", false);
    for (const Pending& p : pending_) {
        if (first && !connected())
            break;
        PGresult* r = PQgetResult(conn_);
        if (r == nullptr) {
            if (!first)
                first = error(nullptr, "reading answers", p.deferred);
            break;
        }
        const auto status = PQresultStatus(r);
        if (answered(r) && p.keep && !kept) {
            kept = r;
        } else {
            // a statement after a failed one is skipped (PGRES_PIPELINE_ABORTED)
            if (!answered(r) && status != PGRES_PIPELINE_ABORTED && !first)
                first = error(r, "statement", p.deferred);
            PQclear(r);
        }
        // the end of this statement's results
        while (PGresult* extra = PQgetResult(conn_))
            PQclear(extra);
    }
    if (connected()) {
        // the sync point, then out of pipeline mode
        while (PGresult* r = PQgetResult(conn_)) {
            // PQexitPipelineMode refuses while results are unread, so the sync result has to be
            // taken first.
            const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (sync)
                break;
        }
        if (PQexitPipelineMode(conn_) != 1 && !first)
            first = error(nullptr, "leaving pipeline mode", false);
    }
    // Reset before a possible throw, so the next call does not take itself to be in a pipeline.
    pipelined_ = false;
    pending_.clear();
    if (first) {
        // a statement prepared in a failed pipeline may not exist: prepare it again next time
        for (const auto& sql : unconfirmed_)
            prepared_.erase(sql);
        unconfirmed_.clear();
        // A result may already be kept when a later step fails, such as leaving pipeline mode; no
        // PgResult owns it yet.
        PQclear(kept);
        throw *first;
    }
    unconfirmed_.clear();
    return PgResult(kept);
}

} // namespace lumora::server
