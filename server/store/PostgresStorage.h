#pragma once

#include "server/store/DatabaseGate.h"
#include "server/store/SqlDialect.h"
#include "server/store/Storage.h"

#include <Poco/Data/SessionPool.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <semaphore>

namespace lumora::server {

// The database stayed out of reach for the whole wait.
class DatabaseUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shared backend: a PostgreSQL database that several server processes may use at
// once. Request threads take connections from a pool; concurrent changes of one player
// are ordered by row locks, repeats are caught by unique keys. A transaction that fails
// on a conflict (deadlock, serialisation, StorageConflict) is run again, at most three
// times in all, and so is one that met a connection the database had dropped (after a
// restart of the database). More requests than connections wait for one to come free
// rather than fail, and during an outage requests wait, up to `outageWait`, for the
// database to answer again (DatabaseGate) rather than fail at once.
class PostgresStorage final : public Storage {
public:
    // connection: a libpq connection string or URI. Throws Poco::Exception when the
    // database cannot be reached or the schema cannot be created.
    PostgresStorage(const std::string& connection, int maxConnections,
                    std::chrono::milliseconds outageWait = std::chrono::seconds(10));
    ~PostgresStorage() override;

    void transact(const std::function<void(StorageTransaction&)>& work) override;
    std::string backend() const override { return "postgresql"; }

private:
    SqlDialect dialect_{true};
    DatabaseGate gate_;
    std::unique_ptr<Poco::Data::SessionPool> pool_;
    std::unique_ptr<std::counting_semaphore<>> free_; // connections not in use
    int maxConnections_ = 1;
};

} // namespace lumora::server
