/*
 * Keeps fixed statements as constants and builds the ones that may lock rows in functions, since
 * the lock suffix depends on the dialect. The order of columns and the numbers of placeholders are
 * a contract with the code that binds and reads by position, so both sides must change together.
 * Inserts that may be repeated carry ON CONFLICT: DO NOTHING keeps the first row, DO UPDATE
 * overwrites the named columns.
 */
#pragma once

#include "server/store/SqlDialect.h"

#include <string>
#include <vector>

namespace lumora::server {

// The SQL of every storage operation, written once for both backends (SqliteTransaction over
// SQLite's own statements, PgTransaction over libpq). Values are "$n" parameters.
namespace sql {

// Creates the tables and indexes that do not exist yet (idempotent).
std::vector<std::string> schema(const SqlDialect& dialect);

// COALESCE turns a NULL facebook_id into an empty string so that it can be read into a
// std::string. The writing statements do the reverse with NULLIF.
inline const std::string kPlayerColumns =
    "id, COALESCE(facebook_id, ''), user_name, token_hash, coin, experience, push_token, ref_uri, "
    "ref_extra, merged_into, app_version, os_version, device_type, created, updated";

inline const std::string kDeviceUser = "SELECT user_id FROM devices WHERE device_id = $1";
// Only user_id changes for a known device; platform and created keep the values of the first
// insert.
inline const std::string kMapDevice =
    "INSERT INTO devices (device_id, user_id, platform, created) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (device_id) DO UPDATE SET user_id = excluded.user_id";
// Unlike kMapDevice this leaves an existing mapping alone, so a device cannot change its player
// through it.
inline const std::string kInsertDevice = "INSERT INTO devices (device_id, user_id, platform, created) "
                                         "VALUES ($1, $2, $3, $4) ON CONFLICT (device_id) DO NOTHING";
// NULLIF stores an empty Facebook id as NULL; stored as text, the second player without one would
// break the UNIQUE constraint. There is no conflict clause, so a Facebook id already in use makes
// the insert fail.
inline const std::string kCreatePlayer =
    "INSERT INTO players (facebook_id, user_name, token_hash, coin, experience, push_token, ref_uri, "
    "ref_extra, merged_into, app_version, os_version, device_type, created, updated) "
    "VALUES (NULLIF($1, ''), $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14) RETURNING id";
inline std::string selectPlayer(bool lock, const SqlDialect& dialect) {
    // On PostgreSQL the lock lasts until the transaction ends; on SQLite both values of lock give
    // the same text.
    return "SELECT " + kPlayerColumns + " FROM players WHERE id = $1" + (lock ? dialect.forUpdate() : "");
}
// a device's player (columns as kPlayerColumns) and its room $2 (status, experience, level,
// key_amount, purchased_unlock, room_id; NULL when not stored), the player's row locked
inline std::string selectDevicePlayer(const SqlDialect& dialect) {
    // The lock names p alone because PostgreSQL refuses FOR UPDATE on the nullable side of an
    // outer join, which is r here. An unknown device gives no row, while a missing room still
    // gives the player. Note that $2 comes before $1 in the text, so values must be bound by
    // number, not by order of appearance.
    return "SELECT p.id, COALESCE(p.facebook_id, ''), p.user_name, p.token_hash, p.coin, p.experience, "
           "p.push_token, p.ref_uri, p.ref_extra, p.merged_into, p.app_version, p.os_version, p.device_type, "
           "p.created, p.updated, r.status, r.experience, r.level, r.key_amount, r.purchased_unlock, r.room_id "
           "FROM devices d JOIN players p ON p.id = d.user_id "
           "LEFT JOIN rooms r ON r.user_id = p.id AND r.room_id = $2 WHERE d.device_id = $1" +
           dialect.forUpdateOf("p");
}
inline const std::string kPlayerByFacebookId = "SELECT id FROM players WHERE facebook_id = $1";
// Writes absolute values, not differences, so the row should have been read under its lock in the
// same transaction. The created column is left out on purpose of keeping the first value.
inline const std::string kUpdatePlayer =
    "UPDATE players SET facebook_id = NULLIF($1, ''), user_name = $2, token_hash = $3, coin = $4, "
    "experience = $5, push_token = $6, ref_uri = $7, ref_extra = $8, merged_into = $9, app_version = $10, "
    "os_version = $11, device_type = $12, updated = $13 WHERE id = $14";

inline const std::string kRooms = "SELECT room_id, status, experience, level, key_amount, purchased_unlock FROM rooms "
                                  "WHERE user_id = $1 ORDER BY room_id";
inline const std::string kRoom = "SELECT status, experience, level, key_amount, purchased_unlock FROM rooms "
                                 "WHERE user_id = $1 AND room_id = $2";
// Replaces every column outside the key, so the caller must pass the complete state and not just
// what changed.
inline const std::string kSaveRoom =
    "INSERT INTO rooms (user_id, room_id, status, experience, level, key_amount, purchased_unlock) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (user_id, room_id) DO UPDATE SET "
    "status = excluded.status, experience = excluded.experience, level = excluded.level, "
    "key_amount = excluded.key_amount, purchased_unlock = excluded.purchased_unlock";
inline const std::string kAddRoomEvent =
    "INSERT INTO room_events (user_id, room_id, action, flags, received) VALUES ($1, $2, $3, $4, $5)";
// Ascending order with a limit returns the oldest $2 events, whereas kEvents returns the newest.
inline const std::string kRoomEvents =
    "SELECT id, room_id, action, flags, received FROM room_events WHERE user_id = $1 ORDER BY id LIMIT $2";

// The key includes the user, so two players may use the same transaction id, but one player's
// repeated id changes nothing.
inline const std::string kInsertRecord =
    "INSERT INTO records (user_id, transaction_id, device_id, coin_gain, exp_gain, room_id, room_exp, "
    "applied_coin, flags, received) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) "
    "ON CONFLICT (user_id, transaction_id) DO NOTHING";
inline const std::string kRecords =
    "SELECT transaction_id, device_id, coin_gain, exp_gain, room_id, room_exp, applied_coin, flags, received "
    "FROM records WHERE user_id = $1 ORDER BY received, transaction_id LIMIT $2";

// A conflict returns no row, and that absence is how a duplicate shows. For sender 7 and one
// receiver, a second gift on day 100 yields no id, while one on day 101 does.
inline const std::string kInsertGift =
    "INSERT INTO gifts (sender_id, sender_facebook_id, sender_name, receiver_facebook_id, product_id, day, "
    "status, created, answered) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) "
    "ON CONFLICT (sender_id, receiver_facebook_id, day) DO NOTHING RETURNING id";
inline const std::string kGiftReceivers = "SELECT receiver_facebook_id FROM gifts WHERE sender_id = $1 AND day = $2";
inline const std::string kPendingGifts =
    "SELECT id, sender_id, sender_facebook_id, sender_name, product_id, day, created FROM gifts "
    "WHERE receiver_facebook_id = $1 AND status = $2 ORDER BY id";
// The row lock makes two transactions answering the same gift run one after the other on
// PostgreSQL.
inline std::string selectGift(const SqlDialect& dialect) {
    return "SELECT id, sender_id, sender_facebook_id, sender_name, receiver_facebook_id, product_id, day, status, "
           "created, answered FROM gifts WHERE id = $1" +
           dialect.forUpdate();
}
// The old status is not tested here, so a caller that depends on it has to read the gift first in
// the same transaction.
inline const std::string kSetGiftStatus = "UPDATE gifts SET status = $1, answered = $2 WHERE id = $3";

inline const std::string kItems = "SELECT item_id, amount FROM items WHERE user_id = $1 ORDER BY item_id";
// Sets the amount and does not add to it.
inline const std::string kSetItemAmount = "INSERT INTO items (user_id, item_id, amount) VALUES ($1, $2, $3) "
                                          "ON CONFLICT (user_id, item_id) DO UPDATE SET amount = excluded.amount";

// The order id alone is the key, so an order stored for one user is also skipped when it arrives
// for another.
inline const std::string kInsertPurchase =
    "INSERT INTO purchases (order_id, user_id, product_id, room_id, new_room_level, coin_amount, received) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (order_id) DO NOTHING";
inline const std::string kPurchases =
    "SELECT order_id, product_id, room_id, new_room_level, coin_amount, received FROM purchases "
    "WHERE user_id = $1 ORDER BY received, order_id";

inline const std::string kAddEvent =
    "INSERT INTO events (kind, user_id, ev_key, subject, body, received) VALUES ($1, $2, $3, $4, $5, $6)";
// prefix match without LIKE so that "%" or "_" in the prefix mean themselves
inline const std::string kEvents = "SELECT id, kind, user_id, ev_key, subject, body, received FROM events "
                                   "WHERE substr(kind, 1, $1) = $2 ORDER BY id DESC LIMIT $3";
// A key_hash that is already stored violates the primary key and fails.
inline const std::string kAddAdSession =
    "INSERT INTO ad_sessions (key_hash, app_id, open_udid, created) VALUES ($1, $2, $3, $4)";
inline const std::string kAdSession = "SELECT key_hash, app_id, open_udid, created FROM ad_sessions WHERE key_hash = $1";

} // namespace sql
} // namespace lumora::server
