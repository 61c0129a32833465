#pragma once

#include <memory>
#include <string>

#include "QMFoundation/QMDbModules/CDbWorker.h"

namespace QMFrameworkExt {
namespace DBModules {

// One transaction on a worker, ended exactly once: a top-level transaction when none is
// open, else a save point named "trans_sp_" and a number of its own, so transactions nest.
// Destroying an unfinished one rolls it back. Lives inside a procedure, on the thread that
// runs it.
class CDbTransaction {
public:
    explicit CDbTransaction(std::shared_ptr<CDbWorker> worker);
    ~CDbTransaction();
    CDbTransaction(const CDbTransaction&) = delete;
    CDbTransaction& operator=(const CDbTransaction&) = delete;

    bool Commit();
    bool Rollback();

    // Empty for a top-level transaction.
    const std::string& GetSavePointName() const { return savePoint_; }
    bool IsFinished() const { return finished_; }

private:
    std::shared_ptr<CDbWorker> worker_;
    std::string savePoint_;
    bool finished_ = false;
};

}  // namespace DBModules
}  // namespace QMFrameworkExt
