/*
 * Brackets a subclass's work in a CDbTransaction on the worker, and commits it only when the work
 * answers zero or more.
 */
#include "QMFoundation/QMDbModules/CTransactionProcedure.h"

#include "QMFoundation/QMDbModules/CDbTransaction.h"

namespace QMFrameworkExt {
namespace DBModules {

int CTransactionProcedure::Execute(Poco::Data::Session& connection) {
    CDbTransaction transaction(worker_);
    const int result = ExecuteInTransaction(connection);
    if (result >= 0) transaction.Commit();
    return result;
}

}  // namespace DBModules
}  // namespace QMFrameworkExt
