#include "server/store/PostgresStorage.h"

#include "server/store/PgTransaction.h"
#include "server/store/PostgresError.h"
#include "server/store/SqlStatements.h"
#include "server/store/StorageConflict.h"

#include <Poco/Environment.h>
#include <Poco/Process.h>

namespace lumora::server {

namespace {

// Any number, as long as every server process uses the same one.
constexpr std::int64_t kSchemaLock = 0x4c756d6f7261;

const std::string kMarkCommits = "INSERT INTO commit_marks (writer, mark) VALUES ($1, 1) "
                                 "ON CONFLICT (writer) DO UPDATE SET mark = commit_marks.mark + 1";

void rollback(PgConnection& db) {
    try {
        if (db.connected())
            db.command("ROLLBACK"); // also reads what was still deferred
    } catch (...) {
        // the failure being handled is the one to report
    }
}

} // namespace

PostgresStorage::PostgresStorage(const std::string& connection, int maxConnections,
                                 std::chrono::milliseconds outageWait)
    : connection_(connection), gate_(connection, outageWait), maxConnections_(std::max(1, maxConnections)),
      writer_(Poco::Environment::nodeName() + ":" + std::to_string(Poco::Process::id())),
      commits_([this] { return flush(); }) {
    auto db = open(false);
    // processes starting together must not race on CREATE TABLE
    db->run("SELECT pg_advisory_lock($1)", {kSchemaLock});
    try {
        db->command("BEGIN");
        for (const auto& statement : sql::schema(SqlDialect(true)))
            db->command(statement.c_str());
        db->command("CREATE TABLE IF NOT EXISTS commit_marks (writer TEXT PRIMARY KEY, mark BIGINT NOT NULL)");
        db->command("COMMIT");
    } catch (...) {
        rollback(*db);
        db->run("SELECT pg_advisory_unlock($1)", {kSchemaLock});
        throw;
    }
    db->run("SELECT pg_advisory_unlock($1)", {kSchemaLock});
    // open before any commit it is to cover
    flusher_ = std::move(db);
    flusherSerial_ = 1;
}

PostgresStorage::~PostgresStorage() = default;

std::unique_ptr<PgConnection> PostgresStorage::open(bool asyncCommits) const {
    auto db = std::make_unique<PgConnection>(connection_);
    // "already exists, skipping" notices of a second start are not worth a line each
    db->command(asyncCommits ? "SET client_min_messages TO warning; SET synchronous_commit TO off"
                             : "SET client_min_messages TO warning");
    return db;
}

std::unique_ptr<PgConnection> PostgresStorage::take() {
    {
        std::unique_lock lock(poolMutex_);
        freed_.wait(lock, [&] { return inUse_ < maxConnections_; });
        ++inUse_;
        if (!idle_.empty()) {
            auto db = std::move(idle_.back());
            idle_.pop_back();
            return db;
        }
    }
    try {
        return open(true);
    } catch (const PostgresError&) {
        giveBack(nullptr);
        return nullptr;
    }
}

void PostgresStorage::giveBack(std::unique_ptr<PgConnection> db) {
    {
        std::lock_guard lock(poolMutex_);
        --inUse_;
        if (db && db->connected())
            idle_.push_back(std::move(db));
    }
    freed_.notify_one();
}

std::uint64_t PostgresStorage::flushConnection() {
    // the common case: no outage since the flush connection was last known open
    const std::uint64_t serial = flusherSerial_.load();
    const std::uint64_t downs = gate_.downs();
    if (flusherCheckedAt_.load() == downs)
        return serial;
    std::lock_guard lock(flushMutex_);
    try {
        if (flusher_)
            flusher_->command("SELECT 1");
    } catch (const PostgresError&) {
        flusher_.reset();
    }
    if (!flusher_) {
        flusher_ = open(false);
        ++flusherSerial_;
    }
    flusherCheckedAt_ = downs;
    return flusherSerial_.load();
}

std::uint64_t PostgresStorage::flush() {
    std::lock_guard lock(flushMutex_);
    if (!flusher_)
        throw PostgresError("no connection to make commits durable", "", true);
    try {
        flusher_->run(kMarkCommits, {writer_});
    } catch (const PostgresError& e) {
        if (e.connectionLost()) {
            flusher_.reset();
            gate_.markDown();
        }
        throw;
    }
    return flusherSerial_.load();
}

void PostgresStorage::transact(const std::function<void(StorageTransaction&)>& work) {
    constexpr int kAttempts = 3;
    int conflicts = 0;
    int dropped = 0;
    auto lost = [&](const char* what) {
        gate_.markDown();
        if (++dropped > maxConnections_)
            throw DatabaseUnavailable(what);
    };
    std::uint64_t coveredBy = 0;
    for (;;) {
        if (!gate_.waitUntilUp())
            throw DatabaseUnavailable("the database did not answer within the wait");
        auto db = take();
        if (!db) {
            lost("no connection to the database could be opened");
            continue;
        }
        bool committing = false;
        try {
            // BEGIN travels with the first statement
            db->deferCommand("BEGIN");
            PgTransaction tx(*db);
            work(tx);
            coveredBy = flushConnection();
            committing = true;
            db->command("COMMIT");
            giveBack(std::move(db));
            break;
        } catch (const StorageConflict&) {
            rollback(*db);
            giveBack(std::move(db));
            if (++conflicts == kAttempts)
                throw;
        } catch (const PostgresError& e) {
            rollback(*db);
            giveBack(std::move(db));
            // nobody knows whether a commit that failed on its way took effect; a deferred
            // write that failed before it means the COMMIT never ran
            if (committing && (e.connectionLost() || !e.deferred()))
                throw;
            // a connection the database dropped (a restart, an outage) fails at its first
            // use and leaves the pool; the work runs again on another once the database
            // answers, as often as the pool is large
            if (e.connectionLost()) {
                lost(e.what());
                continue;
            }
            if (++conflicts == kAttempts)
                throw;
        } catch (...) {
            rollback(*db);
            giveBack(std::move(db));
            throw;
        }
    }
    if (commits_.waitDurable() != coveredBy)
        throw DatabaseUnavailable("the database connection was renewed before the commit was known to be on disk");
}

} // namespace lumora::server
