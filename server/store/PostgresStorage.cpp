#include "server/store/PostgresStorage.h"

#include "server/store/SqlTransaction.h"
#include "server/store/StorageConflict.h"

#include <Poco/Data/PostgreSQL/Connector.h>
#include <Poco/Data/PostgreSQL/PostgreSQLException.h>
#include <Poco/Data/DataException.h>

#include <optional>

namespace lumora::server {

using namespace Poco::Data::Keywords;

namespace {

// Any number, as long as every server process uses the same one.
constexpr Poco::Int64 kSchemaLock = 0x4c756d6f7261;

} // namespace

PostgresStorage::PostgresStorage(const std::string& connection, int maxConnections,
                                 std::chrono::milliseconds outageWait)
    : gate_(connection, outageWait) {
    Poco::Data::PostgreSQL::Connector::registerConnector();
    pool_ = std::make_unique<Poco::Data::SessionPool>(Poco::Data::PostgreSQL::Connector::KEY, connection, 1,
                                                      maxConnections, 60);
    free_ = std::make_unique<std::counting_semaphore<>>(maxConnections);
    maxConnections_ = maxConnections;
    Poco::Data::Session session = pool_->get();
    // "already exists, skipping" notices of a second start are not worth a line each
    session << "SET client_min_messages TO WARNING", now;
    // processes starting together must not race on CREATE TABLE
    session << "SELECT pg_advisory_lock($1)", bind(kSchemaLock), now;
    try {
        session.begin();
        SqlTransaction::createSchema(session, dialect_);
        session.commit();
    } catch (...) {
        if (session.isTransaction())
            session.rollback();
        session << "SELECT pg_advisory_unlock($1)", bind(kSchemaLock), now;
        throw;
    }
    session << "SELECT pg_advisory_unlock($1)", bind(kSchemaLock), now;
}

PostgresStorage::~PostgresStorage() {
    try {
        pool_->shutdown();
    } catch (...) {
        // closing at exit: nothing left to report to
    }
}

namespace {

// The connector deallocates the transaction's prepared statements right after a COMMIT
// that went through, and reports a failure of that clean-up as a failure of the commit;
// the work is saved all the same and must be answered as applied.
bool failedOnlyInCleanUp(const Poco::Exception& e) {
    return e.message().rfind("DEALLOCATE", 0) == 0 || e.displayText().find("DEALLOCATE statement failed") != std::string::npos;
}

} // namespace

void PostgresStorage::transact(const std::function<void(StorageTransaction&)>& work) {
    // the pool throws when it is empty; the request threads outnumber its connections
    free_->acquire();
    struct Release {
        std::counting_semaphore<>& s;
        ~Release() { s.release(); }
    } release{*free_};
    auto rollback = [](Poco::Data::Session& session) {
        try {
            if (session.isTransaction())
                session.rollback();
        } catch (...) {
            // the failure being handled is the one to report
        }
    };
    constexpr int kAttempts = 3;
    int conflicts = 0;
    int dropped = 0;
    for (;;) {
        if (!gate_.waitUntilUp())
            throw DatabaseUnavailable("the database did not answer within the wait");
        std::optional<Poco::Data::Session> pooled;
        try {
            pooled.emplace(pool_->get());
        } catch (const Poco::Data::DataException&) {
            // no connection could be opened (the connector's own, or the pool's)
            gate_.markDown();
            if (++dropped > maxConnections_)
                throw;
            continue;
        }
        Poco::Data::Session& session = *pooled;
        bool committing = false;
        try {
            session.begin();
            SqlTransaction tx(session, dialect_);
            work(tx);
            committing = true;
            session.commit();
            return;
        } catch (const StorageConflict&) {
            rollback(session);
            if (++conflicts == kAttempts)
                throw;
        } catch (const Poco::Data::PostgreSQL::PostgreSQLException& e) {
            if (committing && failedOnlyInCleanUp(e))
                return;
            rollback(session);
            // nobody knows whether a commit that failed on its way took effect
            if (committing)
                throw;
            // a connection the database dropped (a restart, an outage) fails at its first
            // use and leaves the pool; the work runs again on another once the database
            // answers, as often as the pool is large
            if (!session.isConnected()) {
                gate_.markDown();
                if (++dropped > maxConnections_)
                    throw;
                continue;
            }
            if (++conflicts == kAttempts)
                throw;
        } catch (...) {
            rollback(session);
            throw;
        }
    }
}

} // namespace lumora::server
