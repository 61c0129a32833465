#pragma once

#include "server/store/StorageTransaction.h"

#include <functional>
#include <string>

namespace lumora::server {

// The server's database. Created once by ServerApp (StorageFactory picks the backend from
// the connection string) and shared by all request threads; transact may be called from
// any thread. The work function runs inside one transaction: it commits when the function
// returns and rolls back when it throws (the exception is passed on). A backend may run the
// function again after a transient conflict, so it must not have effects outside the
// transaction other than assigning its results.
class Storage {
public:
    virtual ~Storage() = default;

    virtual void transact(const std::function<void(StorageTransaction&)>& work) = 0;
    // The same for work no player waits on (the offline records a game sends in the
    // background): a backend that runs one unit at a time lets other work go first, so a
    // login is not held up by a queue of records.
    virtual void transactRecord(const std::function<void(StorageTransaction&)>& work) { transact(work); }

    // "sqlite" or "postgresql"
    virtual std::string backend() const = 0;
};

} // namespace lumora::server
