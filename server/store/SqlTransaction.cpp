#include "server/store/SqlTransaction.h"

#include <Poco/Data/Statement.h>

namespace lumora::server {

using namespace Poco::Data::Keywords;
using Poco::Data::Statement;

namespace {

constexpr const char* kPlayerColumns =
    "id, COALESCE(facebook_id, ''), user_name, token_hash, coin, experience, push_token, ref_uri, "
    "ref_extra, merged_into, app_version, os_version, device_type, created, updated";

} // namespace

SqlTransaction::SqlTransaction(Poco::Data::Session& session, const SqlDialect& dialect)
    : session_(session), dialect_(dialect) {}

void SqlTransaction::createSchema(Poco::Data::Session& session, const SqlDialect& dialect) {
    const std::string id = dialect.autoId();
    const std::vector<std::string> statements = {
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
    for (const auto& sql : statements)
        session << sql, now;
}

std::optional<std::int64_t> SqlTransaction::deviceUser(const std::string& deviceId) {
    std::int64_t userId = 0;
    Statement st(session_);
    st << "SELECT user_id FROM devices WHERE device_id = $1", bind(deviceId), into(userId);
    if (st.execute() == 0)
        return std::nullopt;
    return userId;
}

void SqlTransaction::mapDevice(const std::string& deviceId, std::int64_t userId, const std::string& platform,
                               std::int64_t now) {
    Statement st(session_);
    st << "INSERT INTO devices (device_id, user_id, platform, created) VALUES ($1, $2, $3, $4) "
          "ON CONFLICT (device_id) DO UPDATE SET user_id = excluded.user_id",
        bind(deviceId), bind(userId), bind(platform), bind(now);
    st.execute();
}

bool SqlTransaction::insertDevice(const std::string& deviceId, std::int64_t userId, const std::string& platform,
                                  std::int64_t now) {
    Statement st(session_);
    st << "INSERT INTO devices (device_id, user_id, platform, created) VALUES ($1, $2, $3, $4) "
          "ON CONFLICT (device_id) DO NOTHING",
        bind(deviceId), bind(userId), bind(platform), bind(now);
    return st.execute() > 0;
}

std::int64_t SqlTransaction::createPlayer(const PlayerRow& p) {
    std::int64_t id = 0;
    Statement st(session_);
    st << "INSERT INTO players (facebook_id, user_name, token_hash, coin, experience, push_token, ref_uri, "
          "ref_extra, merged_into, app_version, os_version, device_type, created, updated) "
          "VALUES (NULLIF($1, ''), $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14) RETURNING id",
        bind(p.facebookId), bind(p.userName), bind(p.tokenHash), bind(p.coin), bind(p.experience),
        bind(p.pushToken), bind(p.refUri), bind(p.refExtra), bind(p.mergedInto), bind(p.appVersion),
        bind(p.osVersion), bind(p.deviceType), bind(p.created), bind(p.updated), into(id);
    st.execute();
    return id;
}

std::optional<PlayerRow> SqlTransaction::readPlayer(std::int64_t userId, bool lock) {
    PlayerRow p;
    Statement st(session_);
    st << std::string("SELECT ") + kPlayerColumns + " FROM players WHERE id = $1" +
              (lock ? dialect_.forUpdate() : std::string()),
        bind(userId), into(p.id), into(p.facebookId), into(p.userName), into(p.tokenHash), into(p.coin),
        into(p.experience), into(p.pushToken), into(p.refUri), into(p.refExtra), into(p.mergedInto),
        into(p.appVersion), into(p.osVersion), into(p.deviceType), into(p.created), into(p.updated);
    if (st.execute() == 0)
        return std::nullopt;
    return p;
}

std::optional<PlayerRow> SqlTransaction::player(std::int64_t userId) { return readPlayer(userId, false); }

std::optional<PlayerRow> SqlTransaction::lockPlayer(std::int64_t userId) { return readPlayer(userId, true); }

std::optional<std::int64_t> SqlTransaction::playerByFacebookId(const std::string& facebookId) {
    std::int64_t id = 0;
    Statement st(session_);
    st << "SELECT id FROM players WHERE facebook_id = $1", bind(facebookId), into(id);
    if (st.execute() == 0)
        return std::nullopt;
    return id;
}

void SqlTransaction::updatePlayer(const PlayerRow& p) {
    Statement st(session_);
    st << "UPDATE players SET facebook_id = NULLIF($1, ''), user_name = $2, token_hash = $3, coin = $4, "
          "experience = $5, push_token = $6, ref_uri = $7, ref_extra = $8, merged_into = $9, app_version = $10, "
          "os_version = $11, device_type = $12, updated = $13 WHERE id = $14",
        bind(p.facebookId), bind(p.userName), bind(p.tokenHash), bind(p.coin), bind(p.experience),
        bind(p.pushToken), bind(p.refUri), bind(p.refExtra), bind(p.mergedInto), bind(p.appVersion),
        bind(p.osVersion), bind(p.deviceType), bind(p.updated), bind(p.id);
    st.execute();
}

std::vector<RoomRow> SqlTransaction::rooms(std::int64_t userId) {
    std::vector<int> ids, levels, keys, purchased;
    std::vector<std::string> statuses;
    std::vector<std::int64_t> exps;
    Statement st(session_);
    st << "SELECT room_id, status, experience, level, key_amount, purchased_unlock FROM rooms "
          "WHERE user_id = $1 ORDER BY room_id",
        bind(userId), into(ids), into(statuses), into(exps), into(levels), into(keys), into(purchased);
    st.execute();
    std::vector<RoomRow> out;
    for (std::size_t i = 0; i < ids.size(); ++i)
        out.push_back(RoomRow{userId, ids[i], statuses[i], exps[i], levels[i], keys[i], purchased[i] != 0});
    return out;
}

std::optional<RoomRow> SqlTransaction::room(std::int64_t userId, int roomId) {
    RoomRow r;
    r.userId = userId;
    r.roomId = roomId;
    int purchased = 0;
    Statement st(session_);
    st << "SELECT status, experience, level, key_amount, purchased_unlock FROM rooms "
          "WHERE user_id = $1 AND room_id = $2",
        bind(userId), bind(roomId), into(r.status), into(r.experience), into(r.level), into(r.keyAmount),
        into(purchased);
    if (st.execute() == 0)
        return std::nullopt;
    r.purchasedUnlock = purchased != 0;
    return r;
}

void SqlTransaction::saveRoom(const RoomRow& r) {
    Statement st(session_);
    st << "INSERT INTO rooms (user_id, room_id, status, experience, level, key_amount, purchased_unlock) "
          "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (user_id, room_id) DO UPDATE SET "
          "status = excluded.status, experience = excluded.experience, level = excluded.level, "
          "key_amount = excluded.key_amount, purchased_unlock = excluded.purchased_unlock",
        bind(r.userId), bind(r.roomId), bind(r.status), bind(r.experience), bind(r.level), bind(r.keyAmount),
        bind(r.purchasedUnlock ? 1 : 0);
    st.execute();
}

void SqlTransaction::addRoomEvent(std::int64_t userId, int roomId, const std::string& action, int flags,
                                  std::int64_t now) {
    Statement st(session_);
    st << "INSERT INTO room_events (user_id, room_id, action, flags, received) VALUES ($1, $2, $3, $4, $5)",
        bind(userId), bind(roomId), bind(action), bind(flags), bind(now);
    st.execute();
}

std::vector<RoomEventRow> SqlTransaction::roomEvents(std::int64_t userId, int limit) {
    std::vector<std::int64_t> ids, received;
    std::vector<int> roomIds, flags;
    std::vector<std::string> actions;
    Statement st(session_);
    st << "SELECT id, room_id, action, flags, received FROM room_events WHERE user_id = $1 ORDER BY id LIMIT $2",
        bind(userId), bind(limit), into(ids), into(roomIds), into(actions), into(flags), into(received);
    st.execute();
    std::vector<RoomEventRow> out;
    for (std::size_t i = 0; i < ids.size(); ++i)
        out.push_back(RoomEventRow{ids[i], userId, roomIds[i], actions[i], flags[i], received[i]});
    return out;
}

bool SqlTransaction::insertRecord(const RecordRow& r) {
    Statement st(session_);
    st << "INSERT INTO records (user_id, transaction_id, device_id, coin_gain, exp_gain, room_id, room_exp, "
          "applied_coin, flags, received) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) "
          "ON CONFLICT (user_id, transaction_id) DO NOTHING",
        bind(r.userId), bind(r.transactionId), bind(r.deviceId), bind(r.coinGain), bind(r.expGain), bind(r.roomId),
        bind(r.roomExp), bind(r.appliedCoin), bind(r.flags), bind(r.received);
    return st.execute() > 0;
}

std::vector<RecordRow> SqlTransaction::records(std::int64_t userId, int limit) {
    std::vector<std::int64_t> txIds, coins, exps, roomExps, applied, received;
    std::vector<std::string> devices;
    std::vector<int> roomIds, flags;
    Statement st(session_);
    st << "SELECT transaction_id, device_id, coin_gain, exp_gain, room_id, room_exp, applied_coin, flags, received "
          "FROM records WHERE user_id = $1 ORDER BY received, transaction_id LIMIT $2",
        bind(userId), bind(limit), into(txIds), into(devices), into(coins), into(exps), into(roomIds), into(roomExps),
        into(applied), into(flags), into(received);
    st.execute();
    std::vector<RecordRow> out;
    for (std::size_t i = 0; i < txIds.size(); ++i)
        out.push_back(RecordRow{userId, txIds[i], devices[i], coins[i], exps[i], roomIds[i], roomExps[i], applied[i],
                                flags[i], received[i]});
    return out;
}

std::optional<std::int64_t> SqlTransaction::insertGift(const GiftRow& g) {
    std::vector<std::int64_t> ids;
    Statement st(session_);
    st << "INSERT INTO gifts (sender_id, sender_facebook_id, sender_name, receiver_facebook_id, product_id, day, "
          "status, created, answered) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) "
          "ON CONFLICT (sender_id, receiver_facebook_id, day) DO NOTHING RETURNING id",
        bind(g.senderId), bind(g.senderFacebookId), bind(g.senderName), bind(g.receiverFacebookId), bind(g.productId),
        bind(g.day), bind(g.status), bind(g.created), bind(g.answered), into(ids);
    st.execute();
    if (ids.empty())
        return std::nullopt;
    return ids.front();
}

std::vector<std::string> SqlTransaction::giftReceivers(std::int64_t senderId, std::int64_t day) {
    std::vector<std::string> receivers;
    Statement st(session_);
    st << "SELECT receiver_facebook_id FROM gifts WHERE sender_id = $1 AND day = $2", bind(senderId), bind(day),
        into(receivers);
    st.execute();
    return receivers;
}

std::vector<GiftRow> SqlTransaction::pendingGifts(const std::string& receiverFacebookId) {
    std::vector<std::int64_t> ids, senders, days, created;
    std::vector<std::string> senderFbs, names;
    std::vector<int> products;
    Statement st(session_);
    st << "SELECT id, sender_id, sender_facebook_id, sender_name, product_id, day, created FROM gifts "
          "WHERE receiver_facebook_id = $1 AND status = $2 ORDER BY id",
        bind(receiverFacebookId), bind(GiftRow::kPending), into(ids), into(senders), into(senderFbs), into(names),
        into(products), into(days), into(created);
    st.execute();
    std::vector<GiftRow> out;
    for (std::size_t i = 0; i < ids.size(); ++i)
        out.push_back(GiftRow{ids[i], senders[i], senderFbs[i], names[i], receiverFacebookId, products[i], days[i],
                              GiftRow::kPending, created[i], 0});
    return out;
}

std::optional<GiftRow> SqlTransaction::gift(std::int64_t giftId) {
    GiftRow g;
    Statement st(session_);
    st << "SELECT id, sender_id, sender_facebook_id, sender_name, receiver_facebook_id, product_id, day, status, "
          "created, answered FROM gifts WHERE id = $1" + dialect_.forUpdate(),
        bind(giftId), into(g.id), into(g.senderId), into(g.senderFacebookId), into(g.senderName),
        into(g.receiverFacebookId), into(g.productId), into(g.day), into(g.status), into(g.created), into(g.answered);
    if (st.execute() == 0)
        return std::nullopt;
    return g;
}

void SqlTransaction::setGiftStatus(std::int64_t giftId, int status, std::int64_t now) {
    Statement st(session_);
    st << "UPDATE gifts SET status = $1, answered = $2 WHERE id = $3", bind(status), bind(now), bind(giftId);
    st.execute();
}

std::vector<ItemRow> SqlTransaction::items(std::int64_t userId) {
    std::vector<int> ids;
    std::vector<std::int64_t> amounts;
    Statement st(session_);
    st << "SELECT item_id, amount FROM items WHERE user_id = $1 ORDER BY item_id", bind(userId), into(ids),
        into(amounts);
    st.execute();
    std::vector<ItemRow> out;
    for (std::size_t i = 0; i < ids.size(); ++i)
        out.push_back(ItemRow{userId, ids[i], amounts[i]});
    return out;
}

void SqlTransaction::setItemAmount(std::int64_t userId, int itemId, std::int64_t amount) {
    Statement st(session_);
    st << "INSERT INTO items (user_id, item_id, amount) VALUES ($1, $2, $3) "
          "ON CONFLICT (user_id, item_id) DO UPDATE SET amount = excluded.amount",
        bind(userId), bind(itemId), bind(amount);
    st.execute();
}

bool SqlTransaction::insertPurchase(const PurchaseRow& p) {
    Statement st(session_);
    st << "INSERT INTO purchases (order_id, user_id, product_id, room_id, new_room_level, coin_amount, received) "
          "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (order_id) DO NOTHING",
        bind(p.orderId), bind(p.userId), bind(p.productId), bind(p.roomId), bind(p.newRoomLevel), bind(p.coinAmount),
        bind(p.received);
    return st.execute() > 0;
}

std::vector<PurchaseRow> SqlTransaction::purchases(std::int64_t userId) {
    std::vector<std::string> orders, products;
    std::vector<int> rooms, levels;
    std::vector<std::int64_t> amounts, received;
    Statement st(session_);
    st << "SELECT order_id, product_id, room_id, new_room_level, coin_amount, received FROM purchases "
          "WHERE user_id = $1 ORDER BY received, order_id",
        bind(userId), into(orders), into(products), into(rooms), into(levels), into(amounts), into(received);
    st.execute();
    std::vector<PurchaseRow> out;
    for (std::size_t i = 0; i < orders.size(); ++i)
        out.push_back(PurchaseRow{orders[i], userId, products[i], rooms[i], levels[i], amounts[i], received[i]});
    return out;
}

void SqlTransaction::addEvent(const EventRow& e) {
    Statement st(session_);
    st << "INSERT INTO events (kind, user_id, ev_key, subject, body, received) VALUES ($1, $2, $3, $4, $5, $6)",
        bind(e.kind), bind(e.userId), bind(e.key), bind(e.subject), bind(e.body), bind(e.received);
    st.execute();
}

std::vector<EventRow> SqlTransaction::events(const std::string& kindPrefix, int limit) {
    std::vector<std::int64_t> ids, users, received;
    std::vector<std::string> kinds, keys, subjects, bodies;
    // prefix match without LIKE so that "%" or "_" in the prefix mean themselves
    Statement st(session_);
    st << "SELECT id, kind, user_id, ev_key, subject, body, received FROM events "
          "WHERE substr(kind, 1, $1) = $2 ORDER BY id DESC LIMIT $3",
        bind(static_cast<int>(kindPrefix.size())), bind(kindPrefix), bind(limit), into(ids), into(kinds), into(users),
        into(keys), into(subjects), into(bodies), into(received);
    st.execute();
    std::vector<EventRow> out;
    for (std::size_t i = 0; i < ids.size(); ++i)
        out.push_back(EventRow{ids[i], kinds[i], users[i], keys[i], subjects[i], bodies[i], received[i]});
    return out;
}

void SqlTransaction::addAdSession(const AdSessionRow& s) {
    Statement st(session_);
    st << "INSERT INTO ad_sessions (key_hash, app_id, open_udid, created) VALUES ($1, $2, $3, $4)",
        bind(s.keyHash), bind(s.appId), bind(s.openUdid), bind(s.created);
    st.execute();
}

std::optional<AdSessionRow> SqlTransaction::adSession(const std::string& keyHash) {
    AdSessionRow s;
    Statement st(session_);
    st << "SELECT key_hash, app_id, open_udid, created FROM ad_sessions WHERE key_hash = $1", bind(keyHash),
        into(s.keyHash), into(s.appId), into(s.openUdid), into(s.created);
    if (st.execute() == 0)
        return std::nullopt;
    return s;
}

} // namespace lumora::server
