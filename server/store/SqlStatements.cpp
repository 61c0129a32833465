/*
 * Builds the list of CREATE statements for the whole database as plain strings, which the caller
 * then runs in order. The dialect supplies the two parts that differ: the type of generated ids,
 * and the suffix of tables that live in their primary key. No table refers to another by a foreign
 * key, so the code that writes rows has to keep user ids consistent.
 */
#include "server/store/SqlStatements.h"

namespace lumora::server::sql {

// The order matters where an index follows its table: gifts_receiver and events_kind fail if their
// tables do not exist yet. IF NOT EXISTS compares names only, so editing a column here leaves a
// table that already exists as it was.
std::vector<std::string> schema(const SqlDialect& dialect) {
    const std::string id = dialect.autoId();
    // Tables with a generated id never take the keyedTable() suffix, because SQLite does not allow
    // AUTOINCREMENT in a WITHOUT ROWID table. The facebook_id column may be NULL, and UNIQUE
    // accepts many NULLs, so players without one can coexist. The UNIQUE key of gifts allows one
    // gift per sender, receiver and day.
    std::vector<std::string> statements = {
        "CREATE TABLE IF NOT EXISTS players (id " + id +
            ", facebook_id TEXT UNIQUE, user_name TEXT NOT NULL, token_hash TEXT NOT NULL, "
            "coin BIGINT NOT NULL, experience BIGINT NOT NULL, push_token TEXT NOT NULL, ref_uri TEXT NOT NULL, "
            "ref_extra TEXT NOT NULL, merged_into BIGINT NOT NULL, app_version TEXT NOT NULL, "
            "os_version TEXT NOT NULL, device_type TEXT NOT NULL, created BIGINT NOT NULL, updated BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS devices (device_id TEXT PRIMARY KEY, user_id BIGINT NOT NULL, "
        "platform TEXT NOT NULL, created BIGINT NOT NULL)" + dialect.keyedTable(),
        "CREATE TABLE IF NOT EXISTS rooms (user_id BIGINT NOT NULL, room_id INTEGER NOT NULL, status TEXT NOT NULL, "
        "experience BIGINT NOT NULL, level INTEGER NOT NULL, key_amount INTEGER NOT NULL, "
        "purchased_unlock INTEGER NOT NULL, PRIMARY KEY (user_id, room_id))" + dialect.keyedTable(),
        "CREATE TABLE IF NOT EXISTS records (user_id BIGINT NOT NULL, transaction_id BIGINT NOT NULL, "
        "device_id TEXT NOT NULL, coin_gain BIGINT NOT NULL, exp_gain BIGINT NOT NULL, room_id INTEGER NOT NULL, "
        "room_exp BIGINT NOT NULL, applied_coin BIGINT NOT NULL, flags INTEGER NOT NULL, received BIGINT NOT NULL, "
        "PRIMARY KEY (user_id, transaction_id))" + dialect.keyedTable(),
        "CREATE TABLE IF NOT EXISTS room_events (id " + id +
            ", user_id BIGINT NOT NULL, room_id INTEGER NOT NULL, action TEXT NOT NULL, flags INTEGER NOT NULL, "
            "received BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS gifts (id " + id +
            ", sender_id BIGINT NOT NULL, sender_facebook_id TEXT NOT NULL, sender_name TEXT NOT NULL, "
            "receiver_facebook_id TEXT NOT NULL, product_id INTEGER NOT NULL, day BIGINT NOT NULL, "
            "status INTEGER NOT NULL, created BIGINT NOT NULL, answered BIGINT NOT NULL, "
            "UNIQUE (sender_id, receiver_facebook_id, day))",
        "CREATE INDEX IF NOT EXISTS gifts_receiver ON gifts (receiver_facebook_id, status)",
        "CREATE TABLE IF NOT EXISTS items (user_id BIGINT NOT NULL, item_id INTEGER NOT NULL, "
        "amount BIGINT NOT NULL, PRIMARY KEY (user_id, item_id))" + dialect.keyedTable(),
        "CREATE TABLE IF NOT EXISTS purchases (order_id TEXT PRIMARY KEY, user_id BIGINT NOT NULL, "
        "product_id TEXT NOT NULL, room_id INTEGER NOT NULL, new_room_level INTEGER NOT NULL, "
        "coin_amount BIGINT NOT NULL, received BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS events (id " + id +
            ", kind TEXT NOT NULL, user_id BIGINT NOT NULL, ev_key TEXT NOT NULL, subject TEXT NOT NULL, "
            "body TEXT NOT NULL, received BIGINT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS events_kind ON events (kind, id)",
        "CREATE TABLE IF NOT EXISTS ad_sessions (key_hash TEXT PRIMARY KEY, app_id TEXT NOT NULL, "
        "open_udid TEXT NOT NULL, created BIGINT NOT NULL)",
    };
    return statements;
}

} // namespace lumora::server::sql
