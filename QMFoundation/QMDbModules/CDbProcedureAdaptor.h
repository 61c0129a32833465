#pragma once

#include <Poco/Data/Binding.h>
#include <Poco/Data/Extraction.h>
#include <Poco/Data/RecordSet.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "QMFoundation/QMDbModules/IDbProcedure.h"
#include "QMFoundation/QMDbModules/TStatementConstructor.h"

namespace QMFrameworkExt {
namespace DBModules {

// A procedure made of SQL text and its bindings and extractions, attached in the order they
// were added. Values are bound as copies, so the adaptor may outlive them; extractions write
// into the caller's variables, which must outlive Execute. Reset() makes it reusable. Owned
// by its caller; run through CDbWorker::Invoke.
class CDbProcedureAdaptor : public IDbProcedure {
public:
    ~CDbProcedureAdaptor() override;

    // Appends SQL text.
    CDbProcedureAdaptor& operator<<(const std::string& sql);

    // Binds a copy of `value` to the next placeholder.
    template <typename T>
    CDbProcedureAdaptor& Bind(const T& value) {
        return Add(std::make_unique<TStatementConstructor<Poco::Data::AbstractBinding::Ptr>>(
            Poco::Data::Keywords::bind(value)));
    }
    // Extracts the result into `target` (one value, or every row into a vector).
    template <typename T>
    CDbProcedureAdaptor& Into(T& target) {
        return Add(std::make_unique<TStatementConstructor<Poco::Data::AbstractExtraction::Ptr>>(
            Poco::Data::Keywords::into(target)));
    }
    CDbProcedureAdaptor& Add(std::unique_ptr<IStatementConstructor> constructor);

    // -10 when there is no SQL text; else runs the statement and returns 0. Rows the
    // statement reported are kept in GetRowExtracted(); a statement that reported rows
    // replaces the result set.
    int Execute(Poco::Data::Session& connection) override;
    virtual void Reset();

    virtual std::size_t& GetRowExtracted() { return rowExtracted_; }
    virtual const std::size_t& GetRowExtracted() const { return rowExtracted_; }
    virtual std::shared_ptr<Poco::Data::RecordSet>& GetResultSet() { return resultSet_; }
    virtual const std::shared_ptr<Poco::Data::RecordSet>& GetResultSet() const { return resultSet_; }

    const std::string& GetSql() const { return sql_; }

private:
    std::string sql_;
    std::vector<std::unique_ptr<IStatementConstructor>> constructors_;
    std::size_t rowExtracted_ = 0;
    std::shared_ptr<Poco::Data::RecordSet> resultSet_;
};

}  // namespace DBModules
}  // namespace QMFrameworkExt
