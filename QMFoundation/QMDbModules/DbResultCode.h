#pragma once

namespace QMFrameworkExt {
namespace DBModules {

// Result codes of the database worker and its procedures.
enum DbResultCode {
    kDbOk = 0,
    kDbError = -7,               // any other error of the data library
    kDbNotReady = -10,           // worker not initialised, or a procedure without SQL
    kDbDataError = -19200,       // any other SQLite-layer error
    kDbAccessDenied = -19201,
    kDbSessionUnavailable = -19202,
    kDbCantOpen = -19203,
    kDbCorrupt = -19204,
    kDbConstraintViolation = -19205,  // only from Invoke
};

}  // namespace DBModules
}  // namespace QMFrameworkExt
