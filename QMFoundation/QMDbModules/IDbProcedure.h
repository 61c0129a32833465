#pragma once

#include <Poco/Data/Session.h>

namespace QMFrameworkExt {
namespace DBModules {

// Work run on a worker's connection under the worker's lock (CDbWorker::Invoke). Returns a
// result code (DbResultCode); data-library exceptions may be left to the worker, which turns
// them into codes.
class IDbProcedure {
public:
    virtual ~IDbProcedure() = default;
    virtual int Execute(Poco::Data::Session& connection) = 0;
};

}  // namespace DBModules
}  // namespace QMFrameworkExt
