#pragma once

#include <memory>
#include <string>

#include "QMFoundation/QMDbModules/CDbWorker.h"
#include "QMFoundation/QMDbModules/IDbProcedure.h"

namespace QMFrameworkExt {
namespace DBModules {

// A procedure whose work runs in a transaction: committed when the work answers a code >= 0,
// rolled back otherwise (or when it throws). Subclasses supply ExecuteInTransaction; run it
// through the same worker's Invoke.
class CTransactionProcedure : public IDbProcedure {
public:
    explicit CTransactionProcedure(std::shared_ptr<CDbWorker> worker) : worker_(std::move(worker)) {}

    int Execute(Poco::Data::Session& connection) override;

protected:
    virtual int ExecuteInTransaction(Poco::Data::Session& connection) = 0;

    bool BeginSavePoint(const std::string& name) { return worker_->BeginSavePoint(name); }
    bool CommitSavePoint(const std::string& name) { return worker_->CommitSavePoint(name); }
    bool RollbackSavePoint(const std::string& name) { return worker_->RollbackSavePoint(name); }
    const std::shared_ptr<CDbWorker>& GetWorker() const { return worker_; }

private:
    std::shared_ptr<CDbWorker> worker_;
};

}  // namespace DBModules
}  // namespace QMFrameworkExt
