#pragma once

#include "server/store/Storage.h"

#include <memory>
#include <string>

namespace lumora::server {

// Chooses the backend from the database option: a PostgreSQL connection string
// ("postgresql://...", "postgres://..." or key=value pairs naming host or dbname) opens
// PostgreSQL; anything else is the path of an SQLite file.
class StorageFactory {
public:
    static bool isPostgres(const std::string& database);
    static std::unique_ptr<Storage> open(const std::string& database, int maxConnections);
};

} // namespace lumora::server
