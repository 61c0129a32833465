#pragma once

#include <Poco/Data/Session.h>
#include <Poco/Exception.h>
#include <Poco/Mutex.h>

#include <memory>
#include <string>

#include "QMFoundation/QMDbModules/IDbProcedure.h"

namespace QMFrameworkExt {
namespace DBModules {

// Owns one SQLite connection on a database file and runs procedures on it one at a time,
// turning every data-library exception into a result code (DbResultCode), so nothing of the
// library escapes Init or Invoke. Shared (std::shared_ptr) by its users and the transactions
// opened on it; any thread may Invoke.
//
// The lock is recursive: a procedure may Invoke another one on the same worker, whose
// transaction then nests as a save point.
class CDbWorker {
public:
    static constexpr std::size_t kOpenTimeoutSeconds = 2;

    explicit CDbWorker(const std::string& path);
    virtual ~CDbWorker();
    CDbWorker(const CDbWorker&) = delete;
    CDbWorker& operator=(const CDbWorker&) = delete;

    // Creates the parent folders, then opens the connection once (later calls answer 0).
    virtual int Init();
    // -10 before Init; else the procedure's result, or the code of what it threw.
    virtual int Invoke(IDbProcedure& procedure);

    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();
    bool IsTransaction();
    bool BeginSavePoint(const std::string& name);
    bool CommitSavePoint(const std::string& name);
    bool RollbackSavePoint(const std::string& name);

    const std::string& GetPath() const { return path_; }
    bool IsInitialized() const { return initialized_; }

    // The code of a data-library exception; `withConstraint` false maps a constraint
    // violation to the data error, as Init does.
    static int ResultCodeOf(const Poco::Exception& e, bool withConstraint);

protected:
    // Called with every exception the worker catches; records nothing here.
    virtual void LogException(const Poco::Exception& e);

private:
    bool Execute(const std::string& sql);

    std::string path_;
    std::shared_ptr<Poco::Data::Session> connection_;
    bool initialized_ = false;
    Poco::Mutex mutex_;  // recursive
};

}  // namespace DBModules
}  // namespace QMFrameworkExt
