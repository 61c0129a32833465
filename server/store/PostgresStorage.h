#pragma once

#include "server/store/CommitGroup.h"
#include "server/store/DatabaseGate.h"
#include "server/store/PgConnection.h"
#include "server/store/Storage.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace lumora::server {

// The database stayed out of reach for the whole wait.
class DatabaseUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shared backend: a PostgreSQL database that several server processes may use at
// once. Request threads take connections (libpq) from a pool of at most `maxConnections`,
// each keeping its statements prepared; concurrent changes of one player are ordered by row
// locks, repeats are caught by unique keys. A transaction that fails on a conflict
// (deadlock, serialisation, StorageConflict) is run again, at most three times in all, and
// so is one that met a connection the database had dropped (after a restart of the
// database). More requests than connections wait for one to come free rather than fail,
// and during an outage requests wait, up to `outageWait`, for the database to answer again
// (DatabaseGate) rather than fail at once.
//
// Durability by group commit: a request's transaction commits without waiting for the
// disk, gives its connection back, and is answered only once one flush on a connection of
// its own (a synchronous commit of a one-row update, at the database's own
// synchronous_commit level) has put it on disk (CommitGroup); one flush covers every request
// that committed before it began. The flush connection must have been open since before
// the commit it covers, so a database restart in between fails the request (its record may
// be gone; the client sends it again) instead of answering it as saved.
class PostgresStorage final : public Storage {
public:
    // connection: a libpq connection string or URI. Throws PostgresError when the database
    // cannot be reached or the schema cannot be created.
    PostgresStorage(const std::string& connection, int maxConnections,
                    std::chrono::milliseconds outageWait = std::chrono::seconds(10));
    ~PostgresStorage() override;

    void transact(const std::function<void(StorageTransaction&)>& work) override;
    std::string backend() const override { return "postgresql"; }

private:
    std::unique_ptr<PgConnection> open(bool asyncCommits) const;
    // a connection of the pool (waiting for a free one); nothing when none could be opened
    std::unique_ptr<PgConnection> take();
    void giveBack(std::unique_ptr<PgConnection> connection);
    // the serial of a flush connection open now, checked after an outage
    std::uint64_t flushConnection();
    std::uint64_t flush();

    const std::string connection_;
    DatabaseGate gate_;
    const int maxConnections_;
    std::mutex poolMutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
    int inUse_ = 0;

    std::mutex flushMutex_; // the flush connection and the fields below it
    std::unique_ptr<PgConnection> flusher_;
    const std::string writer_; // this process's row of commit_marks
    std::atomic<std::uint64_t> flusherSerial_{0}; // counts the flush connections opened
    std::atomic<std::uint64_t> flusherCheckedAt_{0}; // gate_.downs() when it was last known open
    CommitGroup commits_;
};

} // namespace lumora::server
