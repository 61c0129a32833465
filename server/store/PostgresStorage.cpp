#include "server/store/PostgresStorage.h"

#include "server/store/SqlTransaction.h"
#include "server/store/StorageConflict.h"

#include <Poco/Data/PostgreSQL/Connector.h>
#include <Poco/Data/PostgreSQL/PostgreSQLException.h>

namespace lumora::server {

using namespace Poco::Data::Keywords;

namespace {

// Any number, as long as every server process uses the same one.
constexpr Poco::Int64 kSchemaLock = 0x4c756d6f7261;

} // namespace

PostgresStorage::PostgresStorage(const std::string& connection, int maxConnections) {
    Poco::Data::PostgreSQL::Connector::registerConnector();
    pool_ = std::make_unique<Poco::Data::SessionPool>(Poco::Data::PostgreSQL::Connector::KEY, connection, 1,
                                                      maxConnections, 60);
    free_ = std::make_unique<std::counting_semaphore<>>(maxConnections);
    Poco::Data::Session session = pool_->get();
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

void PostgresStorage::transact(const std::function<void(StorageTransaction&)>& work) {
    // the pool throws when it is empty; the request threads outnumber its connections
    free_->acquire();
    struct Release {
        std::counting_semaphore<>& s;
        ~Release() { s.release(); }
    } release{*free_};
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        Poco::Data::Session session = pool_->get();
        session.begin();
        try {
            SqlTransaction tx(session, dialect_);
            work(tx);
            session.commit();
            return;
        } catch (const StorageConflict&) {
            try {
                session.rollback();
            } catch (...) {
            }
            if (attempt == kAttempts)
                throw;
        } catch (const Poco::Data::PostgreSQL::PostgreSQLException&) {
            try {
                session.rollback();
            } catch (...) {
            }
            if (attempt == kAttempts)
                throw;
        } catch (...) {
            try {
                session.rollback();
            } catch (...) {
            }
            throw;
        }
    }
}

} // namespace lumora::server
