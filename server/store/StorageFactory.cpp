/*
 * Picks the storage backend from the form of the database string alone, without trying to open
 * anything first.
 */
#include "server/store/StorageFactory.h"

#include "server/store/PostgresStorage.h"
#include "server/store/SqliteStorage.h"

namespace lumora::server {

bool StorageFactory::isPostgres(const std::string& database) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0)
        return true;
    // Key=value pairs come in any order, so either name counts anywhere in the string, in a file
    // path too.
    return database.find("dbname=") != std::string::npos || database.find("host=") != std::string::npos;
}

std::unique_ptr<Storage> StorageFactory::open(const std::string& database, int maxConnections) {
    if (isPostgres(database))
        return std::make_unique<PostgresStorage>(database, maxConnections);
    return std::make_unique<SqliteStorage>(database);
}

} // namespace lumora::server
