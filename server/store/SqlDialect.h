#pragma once

#include <string>

namespace lumora::server {

// The few places where the SQL of the two backends differs. Statements otherwise use the
// common subset: "$n" placeholders, ON CONFLICT, RETURNING.
class SqlDialect {
public:
    explicit SqlDialect(bool postgres) : postgres_(postgres) {}

    bool postgres() const { return postgres_; }
    // column type of an generated integer key
    std::string autoId() const { return postgres_ ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT"; }
    // suffix of tables whose primary key is their identity: SQLite keeps them in one tree
    std::string keyedTable() const { return postgres_ ? "" : " WITHOUT ROWID"; }
    // suffix taking row locks; SQLite serialises whole transactions instead
    std::string forUpdate() const { return postgres_ ? " FOR UPDATE" : ""; }
    // the same, of one table of a join
    std::string forUpdateOf(const std::string& table) const { return postgres_ ? " FOR UPDATE OF " + table : ""; }

private:
    bool postgres_;
};

} // namespace lumora::server
