/*
 * Opens a transaction or a save point on the shared worker and ends it through Commit, Rollback or
 * the destructor, whichever comes first; finished_ turns later calls into no-ops.
 */
#include "QMFoundation/QMDbModules/CDbTransaction.h"

#include <atomic>
#include <cstdint>

namespace QMFrameworkExt {
namespace DBModules {
namespace {

std::atomic<std::uint64_t> nextSavePoint{0};

}  // namespace

CDbTransaction::CDbTransaction(std::shared_ptr<CDbWorker> worker) : worker_(std::move(worker)) {
    if (!worker_) {
        finished_ = true;
        return;
    }
    if (worker_->IsTransaction()) {
        // The counter spans the process, so nested transactions get distinct names such as
        // "trans_sp_1" and "trans_sp_2".
        savePoint_ = "trans_sp_" + std::to_string(++nextSavePoint);
        worker_->BeginSavePoint(savePoint_);
    } else {
        worker_->BeginTrans();
    }
}

CDbTransaction::~CDbTransaction() { Rollback(); }

bool CDbTransaction::Commit() {
    if (finished_) return false;
    finished_ = true;
    return savePoint_.empty() ? worker_->CommitTrans() : worker_->CommitSavePoint(savePoint_);
}

bool CDbTransaction::Rollback() {
    if (finished_) return false;
    finished_ = true;
    return savePoint_.empty() ? worker_->RollbackTrans() : worker_->RollbackSavePoint(savePoint_);
}

}  // namespace DBModules
}  // namespace QMFrameworkExt
