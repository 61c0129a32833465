#pragma once

#include "server/store/SqlDialect.h"
#include "server/store/Storage.h"

#include <Poco/Data/Session.h>

#include <memory>
#include <mutex>

namespace lumora::server {

// The embedded backend: one SQLite file in WAL mode (a committed transaction survives a
// killed process). One connection serves all request threads; transactions are
// serialised by a mutex, which for SQLite is also the fastest way to write.
class SqliteStorage final : public Storage {
public:
    // Opens or creates the file and its schema; throws Poco::Exception on failure.
    explicit SqliteStorage(const std::string& path);
    ~SqliteStorage() override;

    void transact(const std::function<void(StorageTransaction&)>& work) override;
    std::string backend() const override { return "sqlite"; }

private:
    SqlDialect dialect_{false};
    std::mutex mutex_;
    std::unique_ptr<Poco::Data::Session> session_;
};

} // namespace lumora::server
