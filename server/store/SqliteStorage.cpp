#include "server/store/SqliteStorage.h"

#include "server/store/SqlTransaction.h"

#include <Poco/Data/SQLite/Connector.h>

namespace lumora::server {

using namespace Poco::Data::Keywords;

SqliteStorage::SqliteStorage(const std::string& path) {
    Poco::Data::SQLite::Connector::registerConnector();
    session_ = std::make_unique<Poco::Data::Session>(Poco::Data::SQLite::Connector::KEY, path);
    std::string mode;
    *session_ << "PRAGMA journal_mode=WAL", into(mode), now;
    // NORMAL in WAL mode: a commit is not synced on its own, but a crash of the process
    // never loses or tears a committed transaction.
    *session_ << "PRAGMA synchronous=NORMAL", now;
    *session_ << "PRAGMA busy_timeout=5000", now;
    session_->begin();
    try {
        SqlTransaction::createSchema(*session_, dialect_);
        session_->commit();
    } catch (...) {
        session_->rollback();
        throw;
    }
}

SqliteStorage::~SqliteStorage() {
    try {
        std::lock_guard lock(mutex_);
        *session_ << "PRAGMA wal_checkpoint(TRUNCATE)", now;
        session_->close();
    } catch (...) {
        // closing at exit: nothing left to report to
    }
}

void SqliteStorage::transact(const std::function<void(StorageTransaction&)>& work) {
    std::lock_guard lock(mutex_);
    session_->begin();
    try {
        SqlTransaction tx(*session_, dialect_);
        work(tx);
        session_->commit();
    } catch (...) {
        try {
            session_->rollback();
        } catch (...) {
            // the original error is the one worth passing on
        }
        throw;
    }
}

} // namespace lumora::server
