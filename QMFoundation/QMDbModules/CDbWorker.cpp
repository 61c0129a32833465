/*
 * Owns one SQLite session and runs procedures and transaction commands on it, one thread at a
 * time. Init opens the file and has to succeed before Invoke runs anything; until then the
 * transaction methods return false. Poco exceptions are caught here and become result codes or
 * false, so callers check return values. The mutex is recursive, which lets a procedure running
 * inside Invoke begin and end transactions on the same worker.
 */
#include "QMFoundation/QMDbModules/CDbWorker.h"

#include <Poco/Data/DataException.h>
#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/SQLite/SQLiteException.h>
#include <Poco/File.h>
#include <Poco/Path.h>
#include <Poco/String.h>

#include <exception>

#include "QMFoundation/QMDbModules/DbResultCode.h"

namespace QMFrameworkExt {
namespace DBModules {
namespace {

// The folder that holds the file, as an SQL string literal.
std::string quotedParent(const std::string& path) {
    // "/data/o'k/app.db" gives '/data/o''k': the file name and the last slash go, and the inner
    // quote is doubled so it does not end the literal. The root folder keeps its only slash.
    Poco::Path parent(Poco::Path(path).absolute().parent());
    std::string text = parent.toString();
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return "'" + Poco::replace(text, "'", "''") + "'";
}

}  // namespace

CDbWorker::CDbWorker(const std::string& path) : path_(path) {
    // registration is counted, so every worker may register and unregister
    Poco::Data::SQLite::Connector::registerConnector();
}

CDbWorker::~CDbWorker() {
    {
        Poco::Mutex::ScopedLock lock(mutex_);
        try {
            // Work left uncommitted is undone before the session closes. The pointer is null when
            // Init never succeeded.
            if (connection_ && connection_->isTransaction()) connection_->rollback();
            if (connection_) connection_->close();
        } catch (const Poco::Exception& e) {
            LogException(e);
        }
        // The session is released before the connector it came from is unregistered.
        connection_.reset();
    }
    Poco::Data::SQLite::Connector::unregisterConnector();
}

// The order of the tests matters: the constraint, access, open and corruption errors are kinds of
// SQLiteException, so the general test has to come after them. Invoke asks for constraint
// violations as a code of their own, while Init gets them as a plain data error.
int CDbWorker::ResultCodeOf(const Poco::Exception& e, bool withConstraint) {
    using namespace Poco::Data;
    if (dynamic_cast<const SQLite::ConstraintViolationException*>(&e)) {
        return withConstraint ? kDbConstraintViolation : kDbDataError;
    }
    if (dynamic_cast<const SQLite::AuthorizationDeniedException*>(&e) ||
        dynamic_cast<const SQLite::DBAccessDeniedException*>(&e)) {
        return kDbAccessDenied;
    }
    if (dynamic_cast<const SessionUnavailableException*>(&e) || dynamic_cast<const NotConnectedException*>(&e)) {
        return kDbSessionUnavailable;
    }
    // the connector reports a file it cannot open as a failed connection
    if (dynamic_cast<const SQLite::CantOpenDBFileException*>(&e) || dynamic_cast<const ConnectionFailedException*>(&e)) {
        return kDbCantOpen;
    }
    if (dynamic_cast<const SQLite::CorruptImageException*>(&e)) return kDbCorrupt;
    if (dynamic_cast<const SQLite::SQLiteException*>(&e)) return kDbDataError;
    return kDbError;
}

int CDbWorker::Init() {
    Poco::Mutex::ScopedLock lock(mutex_);
    try {
        // Stands before the initialized_ test, so a repeated Init also recreates a folder that has
        // since been removed.
        Poco::File(Poco::Path(path_).absolute().parent()).createDirectories();
        if (initialized_) return kDbOk;
        // the connector retries a file it cannot open until the login time-out ends
        if (Poco::File(path_).exists() && Poco::File(path_).isDirectory()) {
            // Caught below, so the caller gets kDbCantOpen at once instead of after the time-out.
            throw Poco::Data::SQLite::CantOpenDBFileException(path_);
        }
        auto connection = std::make_shared<Poco::Data::Session>(Poco::Data::SQLite::Connector::KEY, path_,
                                                                kOpenTimeoutSeconds);
        *connection << "pragma foreign_keys = ON", Poco::Data::Keywords::now;
        *connection << "pragma temp_store_directory = " + quotedParent(path_), Poco::Data::Keywords::now;
        // reads the first page, so a file that is not a database is found here
        int tables = 0;
        *connection << "SELECT count(*) FROM sqlite_master", Poco::Data::Keywords::into(tables),
            Poco::Data::Keywords::now;
        connection_ = std::move(connection);
        initialized_ = true;
        return kDbOk;
    } catch (const Poco::Exception& e) {
        LogException(e);
        return ResultCodeOf(e, false);
    } catch (const std::exception&) {
        return kDbError;
    }
}

int CDbWorker::Invoke(IDbProcedure& procedure) {
    // Held for the whole procedure, so statements from other threads cannot slip in between its
    // steps.
    Poco::Mutex::ScopedLock lock(mutex_);
    if (!initialized_ || !connection_) return kDbNotReady;
    try {
        return procedure.Execute(*connection_);
    } catch (const Poco::Exception& e) {
        LogException(e);
        return ResultCodeOf(e, true);
    } catch (const std::exception&) {
        return kDbError;
    }
}

bool CDbWorker::BeginTrans() {
    Poco::Mutex::ScopedLock lock(mutex_);
    try {
        // A transaction that is already open is refused rather than nested; CDbTransaction uses a
        // save point in that case.
        if (!connection_ || connection_->isTransaction()) return false;
        connection_->begin();
        return true;
    } catch (const Poco::Exception& e) {
        LogException(e);
        return false;
    }
}

bool CDbWorker::CommitTrans() {
    Poco::Mutex::ScopedLock lock(mutex_);
    try {
        // Without an open transaction there is nothing to commit, which is reported as false
        // rather than as an exception.
        if (!connection_ || !connection_->isTransaction()) return false;
        connection_->commit();
        return true;
    } catch (const Poco::Exception& e) {
        LogException(e);
        return false;
    }
}

bool CDbWorker::RollbackTrans() {
    Poco::Mutex::ScopedLock lock(mutex_);
    try {
        if (!connection_ || !connection_->isTransaction()) return false;
        connection_->rollback();
        return true;
    } catch (const Poco::Exception& e) {
        LogException(e);
        return false;
    }
}

bool CDbWorker::IsTransaction() {
    Poco::Mutex::ScopedLock lock(mutex_);
    try {
        // A missing connection and a failed query both read as no transaction.
        return connection_ && connection_->isTransaction();
    } catch (const Poco::Exception& e) {
        LogException(e);
        return false;
    }
}

bool CDbWorker::Execute(const std::string& sql) {
    Poco::Mutex::ScopedLock lock(mutex_);
    if (!connection_) return false;
    try {
        *connection_ << sql, Poco::Data::Keywords::now;
        return true;
    } catch (const Poco::Exception& e) {
        LogException(e);
        return false;
    }
}

// The name goes into the SQL as it stands, so it has to be a plain identifier such as
// "trans_sp_3".
bool CDbWorker::BeginSavePoint(const std::string& name) { return Execute("SavePoint " + name); }

bool CDbWorker::CommitSavePoint(const std::string& name) { return Execute("release SavePoint " + name); }

bool CDbWorker::RollbackSavePoint(const std::string& name) {
    // rolling back keeps the save point open; release it too, so it ends here
    return Execute("rollback transaction to SavePoint " + name) && Execute("release SavePoint " + name);
}

void CDbWorker::LogException(const Poco::Exception& /*e*/) {}

}  // namespace DBModules
}  // namespace QMFrameworkExt
