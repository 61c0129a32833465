/*
 * Collects SQL text with its bindings and extractions, and Execute builds a Poco statement from
 * them on the given session. The text goes in first and the constructors follow in the order they
 * were added, because bindings are matched to placeholders by position.
 */
#include "QMFoundation/QMDbModules/CDbProcedureAdaptor.h"

#include <Poco/Data/Statement.h>

#include "QMFoundation/QMDbModules/DbResultCode.h"

namespace QMFrameworkExt {
namespace DBModules {

CDbProcedureAdaptor::~CDbProcedureAdaptor() = default;

CDbProcedureAdaptor& CDbProcedureAdaptor::operator<<(const std::string& sql) {
    sql_ += sql;
    return *this;
}

CDbProcedureAdaptor& CDbProcedureAdaptor::Add(std::unique_ptr<IStatementConstructor> constructor) {
    if (constructor) constructors_.push_back(std::move(constructor));
    return *this;
}

int CDbProcedureAdaptor::Execute(Poco::Data::Session& connection) {
    if (sql_.empty()) return kDbNotReady;
    Poco::Data::Statement statement(connection);
    statement << sql_;
    for (const auto& constructor : constructors_) constructor->Append(statement);
    rowExtracted_ = statement.execute();
    if (rowExtracted_ != 0) {
        resultSet_ = std::make_shared<Poco::Data::RecordSet>(statement);
    }
    return kDbOk;
}

// The row count and result set of the last run stay readable.
void CDbProcedureAdaptor::Reset() {
    sql_.clear();
    constructors_.clear();
}

}  // namespace DBModules
}  // namespace QMFrameworkExt
