#pragma once

#include <Poco/Data/Statement.h>

namespace QMFrameworkExt {
namespace DBModules {

// One piece a procedure attaches to its statement before running it: a binding or an
// extraction.
class IStatementConstructor {
public:
    virtual void Append(Poco::Data::Statement& statement) = 0;
    virtual ~IStatementConstructor() = default;
};

}  // namespace DBModules
}  // namespace QMFrameworkExt
