/*
 * Carries out each storage operation as one SQL statement: values are bound by position, and
 * result columns are read back by index into row structs. SqliteStorage builds one object for each
 * batch on its writer thread and hands it to the units of work in turn, so what one unit wrote is
 * visible to the next. Nothing here begins or commits; an exception leaves through the unit of
 * work, and SqliteStorage then rolls that unit back. The order of bound values and the column
 * numbers must agree with the texts in SqlStatements, which the compiler cannot check.
 */
#include "server/store/SqliteTransaction.h"

#include "server/store/SqlStatements.h"

#include <Poco/Data/Statement.h>

namespace lumora::server {

using namespace Poco::Data::Keywords;

// The statements belong to SqliteStorage and stay compiled from batch to batch, while an object of
// this class lasts for one batch only.
SqliteTransaction::SqliteTransaction(SqliteStatements& statements) : db_(statements) {}

// Works on the plain session because SqliteStorage calls it before its compiled statements exist.
// The caller has already begun a transaction, so a failing statement leaves no half-made schema.
// It runs each time the file is opened, so the statements must also succeed on a database that
// already has its tables.
void SqliteTransaction::createSchema(Poco::Data::Session& session, const SqlDialect& dialect) {
    for (const auto& statement : sql::schema(dialect))
        session << statement, now;
}

std::optional<std::int64_t> SqliteTransaction::deviceUser(const std::string& deviceId) {
    auto r = db_.query(sql::kDeviceUser, {deviceId});
    if (!r.next())
        return std::nullopt;
    return r.int64(0);
}

void SqliteTransaction::mapDevice(const std::string& deviceId, std::int64_t userId, const std::string& platform,
                                  std::int64_t now) {
    db_.execute(sql::kMapDevice, {deviceId, userId, platform, now});
}

// Binds the same values as mapDevice, but reports the outcome: a device that already has a player
// leaves the count of changed rows at 0, which becomes false rather than an exception, so the unit
// of work can go on.
bool SqliteTransaction::insertDevice(const std::string& deviceId, std::int64_t userId, const std::string& platform,
                                     std::int64_t now) {
    return db_.execute(sql::kInsertDevice, {deviceId, userId, platform, now}) > 0;
}

// The insert hands back the new id as a result row, so it runs as a query. p.id is not bound and
// its value is ignored; callers must use the returned id.
std::int64_t SqliteTransaction::createPlayer(const PlayerRow& p) {
    auto r = db_.query(sql::kCreatePlayer, {p.facebookId, p.userName, p.tokenHash, p.coin, p.experience, p.pushToken,
                                            p.refUri, p.refExtra, p.mergedInto, p.appVersion, p.osVersion,
                                            p.deviceType, p.created, p.updated});
    r.next();
    std::int64_t id = r.int64(0);
    // Steps the insert to its end. SQLite counts a statement as running until it has no more rows,
    // and refuses to commit while a write is still running.
    while (r.next()) {
    }
    return id;
}

// Shared by player and lockPlayer; the flag only changes which text is run. Within this process
// the writer thread runs one unit at a time, so no other unit can change the player between a read
// and the update that follows.
std::optional<PlayerRow> SqliteTransaction::readPlayer(std::int64_t userId, bool lock) {
    auto r = db_.query(sql::selectPlayer(lock, dialect_), {userId});
    if (!r.next())
        return std::nullopt;
    // Columns 0 to 14 fill PlayerRow in the order its fields are declared. Several neighbours have
    // the same type, so a swapped pair would still compile and put values in the wrong fields.
    return PlayerRow{r.int64(0), r.text(1),  r.text(2),  r.text(3),  r.int64(4),  r.int64(5),  r.text(6), r.text(7),
                     r.text(8),  r.int64(9), r.text(10), r.text(11), r.text(12), r.int64(13), r.int64(14)};
}

std::optional<PlayerRow> SqliteTransaction::player(std::int64_t userId) { return readPlayer(userId, false); }

std::optional<PlayerRow> SqliteTransaction::lockPlayer(std::int64_t userId) { return readPlayer(userId, true); }

// Reads one joined row: columns 0 to 14 are the player as in readPlayer, 15 to 19 the room, and 20
// tells whether there is a room at all.
std::optional<LockedPlayerRow> SqliteTransaction::lockDevicePlayer(const std::string& deviceId, int roomId) {
    auto r = db_.query(sql::selectDevicePlayer(dialect_), {deviceId, roomId});
    if (!r.next())
        return std::nullopt;
    LockedPlayerRow out{PlayerRow{r.int64(0), r.text(1), r.text(2), r.text(3), r.int64(4), r.int64(5), r.text(6),
                                  r.text(7), r.text(8), r.int64(9), r.text(10), r.text(11), r.text(12), r.int64(13),
                                  r.int64(14)},
                        std::nullopt};
    // Column 20 is null when the player has no stored room roomId; out.room then stays empty
    // instead of holding a room made of default values.
    if (!r.null(20))
        out.room = RoomRow{out.player.id, roomId, r.text(15), r.int64(16), r.int32(17), r.int32(18), r.int32(19) != 0};
    return out;
}

std::optional<std::int64_t> SqliteTransaction::playerByFacebookId(const std::string& facebookId) {
    auto r = db_.query(sql::kPlayerByFacebookId, {facebookId});
    if (!r.next())
        return std::nullopt;
    return r.int64(0);
}

// Writes all these fields, changed or not, so p should come from a read in the same unit of work;
// an older copy would undo later changes. The creation time is not bound, and the id comes last,
// after the new values.
void SqliteTransaction::updatePlayer(const PlayerRow& p) {
    db_.execute(sql::kUpdatePlayer, {p.facebookId, p.userName, p.tokenHash, p.coin, p.experience, p.pushToken,
                                     p.refUri, p.refExtra, p.mergedInto, p.appVersion, p.osVersion, p.deviceType,
                                     p.updated, p.id});
}

std::vector<RoomRow> SqliteTransaction::rooms(std::int64_t userId) {
    auto r = db_.query(sql::kRooms, {userId});
    std::vector<RoomRow> out;
    while (r.next())
        out.push_back(RoomRow{userId, r.int32(0), r.text(1), r.int64(2), r.int32(3), r.int32(4), r.int32(5) != 0});
    return out;
}

// The caller already knows both ids, so neither is read back. Column 0 is therefore the status
// here, while in rooms it is the room id and every later column is one higher.
std::optional<RoomRow> SqliteTransaction::room(std::int64_t userId, int roomId) {
    auto r = db_.query(sql::kRoom, {userId, roomId});
    if (!r.next())
        return std::nullopt;
    return RoomRow{userId, roomId, r.text(0), r.int64(1), r.int32(2), r.int32(3), r.int32(4) != 0};
}

// The unlock flag is bound as 1 or 0 because SQLite has no boolean type; the readers turn it back
// with a comparison to 0.
void SqliteTransaction::saveRoom(const RoomRow& r) {
    db_.execute(sql::kSaveRoom,
                {r.userId, r.roomId, r.status, r.experience, r.level, r.keyAmount, r.purchasedUnlock ? 1 : 0});
}

void SqliteTransaction::addRoomEvent(std::int64_t userId, int roomId, const std::string& action, int flags,
                                     std::int64_t now) {
    db_.execute(sql::kAddRoomEvent, {userId, roomId, action, flags, now});
}

std::vector<RoomEventRow> SqliteTransaction::roomEvents(std::int64_t userId, int limit) {
    auto r = db_.query(sql::kRoomEvents, {userId, limit});
    std::vector<RoomEventRow> out;
    while (r.next())
        out.push_back(RoomEventRow{r.int64(0), userId, r.int32(1), r.text(2), r.int32(3), r.int64(4)});
    return out;
}

// A known (user, transaction id) inserts no row, so the count is 0 and the result false. A game
// can therefore send a record again without failing the unit.
bool SqliteTransaction::insertRecord(const RecordRow& r) {
    return db_.execute(sql::kInsertRecord, {r.userId, r.transactionId, r.deviceId, r.coinGain, r.expGain, r.roomId,
                                            r.roomExp, r.appliedCoin, r.flags, r.received}) > 0;
}

std::vector<RecordRow> SqliteTransaction::records(std::int64_t userId, int limit) {
    auto r = db_.query(sql::kRecords, {userId, limit});
    std::vector<RecordRow> out;
    while (r.next())
        out.push_back(RecordRow{userId, r.int64(0), r.text(1), r.int64(2), r.int64(3), r.int32(4), r.int64(5),
                                r.int64(6), r.int32(7), r.int64(8)});
    return out;
}

// A refused gift yields no row, so the id stays empty. The loop does two jobs: it picks up the id
// if there is one, and it runs the insert to its end as in createPlayer.
std::optional<std::int64_t> SqliteTransaction::insertGift(const GiftRow& g) {
    auto r = db_.query(sql::kInsertGift, {g.senderId, g.senderFacebookId, g.senderName, g.receiverFacebookId,
                                          g.productId, g.day, g.status, g.created, g.answered});
    std::optional<std::int64_t> id;
    while (r.next())
        id = r.int64(0);
    return id;
}

std::vector<std::string> SqliteTransaction::giftReceivers(std::int64_t senderId, std::int64_t day) {
    auto r = db_.query(sql::kGiftReceivers, {senderId, day});
    std::vector<std::string> out;
    while (r.next())
        out.push_back(r.text(0));
    return out;
}

// The receiver and the status are known from the filter and filled in without being read. The last
// field is set to 0, as a pending gift has no answer time yet.
std::vector<GiftRow> SqliteTransaction::pendingGifts(const std::string& receiverFacebookId) {
    auto r = db_.query(sql::kPendingGifts, {receiverFacebookId, GiftRow::kPending});
    std::vector<GiftRow> out;
    while (r.next())
        out.push_back(GiftRow{r.int64(0), r.int64(1), r.text(2), r.text(3), receiverFacebookId, r.int32(4), r.int64(5),
                              GiftRow::kPending, r.int64(6), 0});
    return out;
}

// Finds a gift whatever its status, so the status and the answer time are read from the row here,
// unlike in pendingGifts.
std::optional<GiftRow> SqliteTransaction::gift(std::int64_t giftId) {
    auto r = db_.query(sql::selectGift(dialect_), {giftId});
    if (!r.next())
        return std::nullopt;
    return GiftRow{r.int64(0), r.int64(1), r.text(2),  r.text(3),  r.text(4),
                   r.int32(5), r.int64(6), r.int32(7), r.int64(8), r.int64(9)};
}

// The bind order differs from the parameters: new values first, the id last. The count of changed
// rows is dropped, so a caller that must know whether the gift exists reads it with gift first, in
// the same unit.
void SqliteTransaction::setGiftStatus(std::int64_t giftId, int status, std::int64_t now) {
    db_.execute(sql::kSetGiftStatus, {status, now, giftId});
}

std::vector<ItemRow> SqliteTransaction::items(std::int64_t userId) {
    auto r = db_.query(sql::kItems, {userId});
    std::vector<ItemRow> out;
    while (r.next())
        out.push_back(ItemRow{userId, r.int32(0), r.int64(1)});
    return out;
}

void SqliteTransaction::setItemAmount(std::int64_t userId, int itemId, std::int64_t amount) {
    db_.execute(sql::kSetItemAmount, {userId, itemId, amount});
}

// Returns whether a row was really inserted, so a purchase reported twice can be credited once:
// the caller adds coins or levels only on true.
bool SqliteTransaction::insertPurchase(const PurchaseRow& p) {
    return db_.execute(sql::kInsertPurchase,
                       {p.orderId, p.userId, p.productId, p.roomId, p.newRoomLevel, p.coinAmount, p.received}) > 0;
}

std::vector<PurchaseRow> SqliteTransaction::purchases(std::int64_t userId) {
    auto r = db_.query(sql::kPurchases, {userId});
    std::vector<PurchaseRow> out;
    while (r.next())
        out.push_back(PurchaseRow{r.text(0), userId, r.text(1), r.int32(2), r.int32(3), r.int64(4), r.int64(5)});
    return out;
}

void SqliteTransaction::addEvent(const EventRow& e) {
    db_.execute(sql::kAddEvent, {e.kind, e.userId, e.key, e.subject, e.body, e.received});
}

// The prefix is bound together with its length, so "ad" goes in as 2 and "ad", and an empty prefix
// as 0 and an empty text.
std::vector<EventRow> SqliteTransaction::events(const std::string& kindPrefix, int limit) {
    auto r = db_.query(sql::kEvents, {static_cast<int>(kindPrefix.size()), kindPrefix, limit});
    std::vector<EventRow> out;
    while (r.next())
        out.push_back(EventRow{r.int64(0), r.text(1), r.int64(2), r.text(3), r.text(4), r.text(5), r.int64(6)});
    return out;
}

void SqliteTransaction::addAdSession(const AdSessionRow& s) {
    db_.execute(sql::kAddAdSession, {s.keyHash, s.appId, s.openUdid, s.created});
}

// Only the hash is looked up; the creation time is returned so that the caller can judge the
// session's age.
std::optional<AdSessionRow> SqliteTransaction::adSession(const std::string& keyHash) {
    auto r = db_.query(sql::kAdSession, {keyHash});
    if (!r.next())
        return std::nullopt;
    return AdSessionRow{r.text(0), r.text(1), r.text(2), r.int64(3)};
}

} // namespace lumora::server
