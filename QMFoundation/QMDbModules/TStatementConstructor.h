#pragma once

#include "QMFoundation/QMDbModules/IStatementConstructor.h"

namespace QMFrameworkExt {
namespace DBModules {

// Holds one binding or extraction of the data library (T is its shared pointer type,
// AbstractBinding::Ptr or AbstractExtraction::Ptr) and hands it to the statement, which
// keeps it for as long as it runs.
template <typename T>
class TStatementConstructor : public IStatementConstructor {
public:
    explicit TStatementConstructor(T piece) : piece_(std::move(piece)) {}

    void Append(Poco::Data::Statement& statement) override { statement, piece_; }

private:
    T piece_;
};

}  // namespace DBModules
}  // namespace QMFrameworkExt
