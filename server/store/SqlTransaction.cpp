/*
 * Runs the shared SQL over a Poco session and converts between table rows and the row structs.
 * Reads of one row fill local variables and return nullopt when execute() counts no rows; reads of
 * many rows fill one vector per column and then join them by index. Nothing here begins, commits
 * or rolls back, so atomicity and the life of row locks depend on the transaction that the caller
 * has open on the session. Values are bound by position, which works because these statements
 * first mention their placeholders in ascending order.
 */
#include "server/store/SqlTransaction.h"

#include "server/store/SqlStatements.h"

#include <Poco/Data/Statement.h>

namespace lumora::server {

using namespace Poco::Data::Keywords;
using Poco::Data::Statement;

SqlTransaction::SqlTransaction(Poco::Data::Session& session, const SqlDialect& dialect)
    : session_(session), dialect_(dialect) {}

void SqlTransaction::createSchema(Poco::Data::Session& session, const SqlDialect& dialect) {
    // Here "now" is the Poco keyword that executes a statement at once. An exception stops the
    // loop with the later statements not run; calling again is fine because tables that already
    // exist are skipped.
    for (const auto& statement : sql::schema(dialect))
        session << statement, now;
}

std::optional<std::int64_t> SqlTransaction::deviceUser(const std::string& deviceId) {
    std::int64_t userId = 0;
    Statement st(session_);
    // bind() copies its value into the statement, while into() keeps a reference, so the target
    // must live until execute() returns.
    st << sql::kDeviceUser, bind(deviceId), into(userId);
    if (st.execute() == 0)
        return std::nullopt;
    return userId;
}

// Points the device at userId whether or not it was known. The parameter "now" hides Poco's
// keyword of that name, so the statement is run through execute().
void SqlTransaction::mapDevice(const std::string& deviceId, std::int64_t userId, const std::string& platform,
                               std::int64_t now) {
    Statement st(session_);
    st << sql::kMapDevice,
        bind(deviceId), bind(userId), bind(platform), bind(now);
    st.execute();
}

// Returns true only if this call stored the mapping. On false the device already belongs to a
// player, whom deviceUser() can return, and nothing was changed.
bool SqlTransaction::insertDevice(const std::string& deviceId, std::int64_t userId, const std::string& platform,
                                  std::int64_t now) {
    Statement st(session_);
    st << sql::kInsertDevice,
        bind(deviceId), bind(userId), bind(platform), bind(now);
    return st.execute() > 0;
}

// Ignores p.id and returns the key the database generated, which arrives through RETURNING as a
// result column. A Facebook id that another player holds makes execute() throw.
std::int64_t SqlTransaction::createPlayer(const PlayerRow& p) {
    std::int64_t id = 0;
    Statement st(session_);
    st << sql::kCreatePlayer,
        bind(p.facebookId), bind(p.userName), bind(p.tokenHash), bind(p.coin), bind(p.experience),
        bind(p.pushToken), bind(p.refUri), bind(p.refExtra), bind(p.mergedInto), bind(p.appVersion),
        bind(p.osVersion), bind(p.deviceType), bind(p.created), bind(p.updated), into(id);
    st.execute();
    return id;
}

// Shared by player() and lockPlayer(). The into() targets must follow the order of kPlayerColumns,
// because a swap between two columns of the same type would go unnoticed. A player with mergedInto
// set is returned as stored; the link is not followed.
std::optional<PlayerRow> SqlTransaction::readPlayer(std::int64_t userId, bool lock) {
    PlayerRow p;
    Statement st(session_);
    st << sql::selectPlayer(lock, dialect_),
        bind(userId), into(p.id), into(p.facebookId), into(p.userName), into(p.tokenHash), into(p.coin),
        into(p.experience), into(p.pushToken), into(p.refUri), into(p.refExtra), into(p.mergedInto),
        into(p.appVersion), into(p.osVersion), into(p.deviceType), into(p.created), into(p.updated);
    if (st.execute() == 0)
        return std::nullopt;
    return p;
}

std::optional<PlayerRow> SqlTransaction::player(std::int64_t userId) { return readPlayer(userId, false); }

// Use this before changing a player and calling updatePlayer(). If two PostgreSQL transactions
// both read 500 coins without the lock and add 100 and 50, the later write leaves 600 or 550
// instead of 650.
std::optional<PlayerRow> SqlTransaction::lockPlayer(std::int64_t userId) { return readPlayer(userId, true); }

// An empty id finds nobody, since it is stored as NULL and NULL equals nothing.
std::optional<std::int64_t> SqlTransaction::playerByFacebookId(const std::string& facebookId) {
    std::int64_t id = 0;
    Statement st(session_);
    st << sql::kPlayerByFacebookId, bind(facebookId), into(id);
    if (st.execute() == 0)
        return std::nullopt;
    return id;
}

// Writes the whole row except created, so p should come from a fresh read and not be filled in
// part. An id that does not exist changes nothing and is not reported.
void SqlTransaction::updatePlayer(const PlayerRow& p) {
    Statement st(session_);
    st << sql::kUpdatePlayer,
        bind(p.facebookId), bind(p.userName), bind(p.tokenHash), bind(p.coin), bind(p.experience),
        bind(p.pushToken), bind(p.refUri), bind(p.refExtra), bind(p.mergedInto), bind(p.appVersion),
        bind(p.osVersion), bind(p.deviceType), bind(p.updated), bind(p.id);
    st.execute();
}

std::vector<RoomRow> SqlTransaction::rooms(std::int64_t userId) {
    // One vector per selected column; row i is element i of each. The unlock flag is read as an
    // int because its column is an INTEGER in both backends.
    std::vector<int> ids, levels, keys, purchased;
    std::vector<std::string> statuses;
    std::vector<std::int64_t> exps;
    Statement st(session_);
    st << sql::kRooms,
        bind(userId), into(ids), into(statuses), into(exps), into(levels), into(keys), into(purchased);
    st.execute();
    std::vector<RoomRow> out;
    for (std::size_t i = 0; i < ids.size(); ++i)
        out.push_back(RoomRow{userId, ids[i], statuses[i], exps[i], levels[i], keys[i], purchased[i] != 0});
    return out;
}

// Returns nullopt for a room that was never saved, which leaves the choice of starting values to
// the caller.
std::optional<RoomRow> SqlTransaction::room(std::int64_t userId, int roomId) {
    RoomRow r;
    r.userId = userId;
    r.roomId = roomId;
    int purchased = 0;
    Statement st(session_);
    st << sql::kRoom,
        bind(userId), bind(roomId), into(r.status), into(r.experience), into(r.level), into(r.keyAmount),
        into(purchased);
    if (st.execute() == 0)
        return std::nullopt;
    r.purchasedUnlock = purchased != 0;
    return r;
}

void SqlTransaction::saveRoom(const RoomRow& r) {
    Statement st(session_);
    // The flag is converted to 0 or 1 to match its INTEGER column. bind() accepts such a temporary
    // because it takes a copy.
    st << sql::kSaveRoom,
        bind(r.userId), bind(r.roomId), bind(r.status), bind(r.experience), bind(r.level), bind(r.keyAmount),
        bind(r.purchasedUnlock ? 1 : 0);
    st.execute();
}

// Each call appends a row, even when an identical event is already there.
void SqlTransaction::addRoomEvent(std::int64_t userId, int roomId, const std::string& action, int flags,
                                  std::int64_t now) {
    Statement st(session_);
    st << sql::kAddRoomEvent,
        bind(userId), bind(roomId), bind(action), bind(flags), bind(now);
    st.execute();
}

// Gives the first limit events in id order. The query does not select user_id, so it is filled in
// from the argument.
std::vector<RoomEventRow> SqlTransaction::roomEvents(std::int64_t userId, int limit) {
    std::vector<std::int64_t> ids, received;
    std::vector<int> roomIds, flags;
    std::vector<std::string> actions;
    Statement st(session_);
    st << sql::kRoomEvents,
        bind(userId), bind(limit), into(ids), into(roomIds), into(actions), into(flags), into(received);
    st.execute();
    std::vector<RoomEventRow> out;
    for (std::size_t i = 0; i < ids.size(); ++i)
        out.push_back(RoomEventRow{ids[i], userId, roomIds[i], actions[i], flags[i], received[i]});
    return out;
}

// Returns false when this user's transaction id is already stored, which lets the caller tell a
// resend from a first arrival. The values of appliedCoin and flags must be final before the call,
// as no statement here updates a record afterwards.
bool SqlTransaction::insertRecord(const RecordRow& r) {
    Statement st(session_);
    st << sql::kInsertRecord,
        bind(r.userId), bind(r.transactionId), bind(r.deviceId), bind(r.coinGain), bind(r.expGain), bind(r.roomId),
        bind(r.roomExp), bind(r.appliedCoin), bind(r.flags), bind(r.received);
    return st.execute() > 0;
}

// Sorted by arrival time, then by transaction id so that records received at the same moment keep
// a stable order.
std::vector<RecordRow> SqlTransaction::records(std::int64_t userId, int limit) {
    std::vector<std::int64_t> txIds, coins, exps, roomExps, applied, received;
    std::vector<std::string> devices;
    std::vector<int> roomIds, flags;
    Statement st(session_);
    st << sql::kRecords,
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
    // A vector is used because RETURNING gives one row for a new gift and none for a duplicate;
    // empty therefore means that this sender already has a gift for this receiver and day.
    std::vector<std::int64_t> ids;
    Statement st(session_);
    st << sql::kInsertGift,
        bind(g.senderId), bind(g.senderFacebookId), bind(g.senderName), bind(g.receiverFacebookId), bind(g.productId),
        bind(g.day), bind(g.status), bind(g.created), bind(g.answered), into(ids);
    st.execute();
    if (ids.empty())
        return std::nullopt;
    return ids.front();
}

// Counts gifts of every status, so a receiver stays in the list for that day after answering.
std::vector<std::string> SqlTransaction::giftReceivers(std::int64_t senderId, std::int64_t day) {
    std::vector<std::string> receivers;
    Statement st(session_);
    st << sql::kGiftReceivers, bind(senderId), bind(day),
        into(receivers);
    st.execute();
    return receivers;
}

std::vector<GiftRow> SqlTransaction::pendingGifts(const std::string& receiverFacebookId) {
    std::vector<std::int64_t> ids, senders, days, created;
    std::vector<std::string> senderFbs, names;
    std::vector<int> products;
    Statement st(session_);
    st << sql::kPendingGifts,
        bind(receiverFacebookId), bind(GiftRow::kPending), into(ids), into(senders), into(senderFbs), into(names),
        into(products), into(days), into(created);
    st.execute();
    std::vector<GiftRow> out;
    for (std::size_t i = 0; i < ids.size(); ++i)
        out.push_back(GiftRow{ids[i], senders[i], senderFbs[i], names[i], receiverFacebookId, products[i], days[i],
                              GiftRow::kPending, created[i], 0});
    return out;
}

// Locks the gift on PostgreSQL even if the caller only wants to look at it. Answering should go
// through here first, so that the status is checked and then changed under the same lock.
std::optional<GiftRow> SqlTransaction::gift(std::int64_t giftId) {
    GiftRow g;
    Statement st(session_);
    st << sql::selectGift(dialect_),
        bind(giftId), into(g.id), into(g.senderId), into(g.senderFacebookId), into(g.senderName),
        into(g.receiverFacebookId), into(g.productId), into(g.day), into(g.status), into(g.created), into(g.answered);
    if (st.execute() == 0)
        return std::nullopt;
    return g;
}

// Overwrites status and answer time without looking at the previous status; an unknown gift id has
// no effect.
void SqlTransaction::setGiftStatus(std::int64_t giftId, int status, std::int64_t now) {
    Statement st(session_);
    st << sql::kSetGiftStatus, bind(status), bind(now), bind(giftId);
    st.execute();
}

std::vector<ItemRow> SqlTransaction::items(std::int64_t userId) {
    std::vector<int> ids;
    std::vector<std::int64_t> amounts;
    Statement st(session_);
    st << sql::kItems, bind(userId), into(ids),
        into(amounts);
    st.execute();
    std::vector<ItemRow> out;
    for (std::size_t i = 0; i < ids.size(); ++i)
        out.push_back(ItemRow{userId, ids[i], amounts[i]});
    return out;
}

// Stores the new total, so adding 3 to a stored 5 means passing 8. An amount of 0 keeps the row,
// and items() still returns it.
void SqlTransaction::setItemAmount(std::int64_t userId, int itemId, std::int64_t amount) {
    Statement st(session_);
    st << sql::kSetItemAmount,
        bind(userId), bind(itemId), bind(amount);
    st.execute();
}

// Returns true for the first insert of an order id and false for any repeat. Crediting only on
// true, in the same transaction, keeps an order from being credited twice.
bool SqlTransaction::insertPurchase(const PurchaseRow& p) {
    Statement st(session_);
    st << sql::kInsertPurchase,
        bind(p.orderId), bind(p.userId), bind(p.productId), bind(p.roomId), bind(p.newRoomLevel), bind(p.coinAmount),
        bind(p.received);
    return st.execute() > 0;
}

// Returns the full history without a limit, oldest first.
std::vector<PurchaseRow> SqlTransaction::purchases(std::int64_t userId) {
    std::vector<std::string> orders, products;
    std::vector<int> rooms, levels;
    std::vector<std::int64_t> amounts, received;
    Statement st(session_);
    st << sql::kPurchases,
        bind(userId), into(orders), into(products), into(rooms), into(levels), into(amounts), into(received);
    st.execute();
    std::vector<PurchaseRow> out;
    for (std::size_t i = 0; i < orders.size(); ++i)
        out.push_back(PurchaseRow{orders[i], userId, products[i], rooms[i], levels[i], amounts[i], received[i]});
    return out;
}

// The value of e.id is not bound, because the database generates it.
void SqlTransaction::addEvent(const EventRow& e) {
    Statement st(session_);
    st << sql::kAddEvent,
        bind(e.kind), bind(e.userId), bind(e.key), bind(e.subject), bind(e.body), bind(e.received);
    st.execute();
}

std::vector<EventRow> SqlTransaction::events(const std::string& kindPrefix, int limit) {
    std::vector<std::int64_t> ids, users, received;
    std::vector<std::string> kinds, keys, subjects, bodies;
    Statement st(session_);
    // The prefix goes in twice, as its length and as its text. For "ab" the query compares the
    // first 2 characters of kind with "ab", so "abc" matches and "a" does not; an empty prefix
    // matches every event.
    st << sql::kEvents,
        bind(static_cast<int>(kindPrefix.size())), bind(kindPrefix), bind(limit), into(ids), into(kinds), into(users),
        into(keys), into(subjects), into(bodies), into(received);
    st.execute();
    std::vector<EventRow> out;
    for (std::size_t i = 0; i < ids.size(); ++i)
        out.push_back(EventRow{ids[i], kinds[i], users[i], keys[i], subjects[i], bodies[i], received[i]});
    return out;
}

// Fails with an exception if the key hash is already stored, so an existing session is never
// overwritten.
void SqlTransaction::addAdSession(const AdSessionRow& s) {
    Statement st(session_);
    st << sql::kAddAdSession,
        bind(s.keyHash), bind(s.appId), bind(s.openUdid), bind(s.created);
    st.execute();
}

// Looks up by hash, so the caller must hash a key in the same way as when the session was added.
std::optional<AdSessionRow> SqlTransaction::adSession(const std::string& keyHash) {
    AdSessionRow s;
    Statement st(session_);
    st << sql::kAdSession, bind(keyHash),
        into(s.keyHash), into(s.appId), into(s.openUdid), into(s.created);
    if (st.execute() == 0)
        return std::nullopt;
    return s;
}

} // namespace lumora::server
