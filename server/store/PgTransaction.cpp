/*
 * Translates between the row structs and the parameters and columns of the SQL statements, for one
 * open transaction. Reads, and writes whose outcome the caller needs at once, go through run; the
 * other writes go through defer and give the caller no result. Since run also sends what was
 * deferred before it, a read sees the earlier writes of the same unit of work. Parameters and
 * columns are matched by position alone, so a change to a statement or a row struct must be
 * carried through to the lists here.
 */
#include "server/store/PgTransaction.h"

#include "server/store/SqlStatements.h"

namespace lumora::server {

PgTransaction::PgTransaction(PgConnection& connection) : db_(connection) {}

std::optional<std::int64_t> PgTransaction::deviceUser(const std::string& deviceId) {
    auto r = db_.run(sql::kDeviceUser, {deviceId});
    if (r.rows() == 0)
        return std::nullopt;
    return r.int64(0, 0);
}

void PgTransaction::mapDevice(const std::string& deviceId, std::int64_t userId, const std::string& platform,
                              std::int64_t now) {
    // Returning normally only means the write is queued; its failure appears at a later run or at
    // the COMMIT.
    db_.defer(sql::kMapDevice, {deviceId, userId, platform, now});
}

bool PgTransaction::insertDevice(const std::string& deviceId, std::int64_t userId, const std::string& platform,
                                 std::int64_t now) {
    // The answer depends on the row count, so this write cannot be deferred. False means the
    // statement ran but added no row; a statement that fails throws instead.
    return db_.run(sql::kInsertDevice, {deviceId, userId, platform, now}).changed() > 0;
}

std::int64_t PgTransaction::createPlayer(const PlayerRow& p) {
    // p.id is not sent: the new id comes back as the statement's single answer row, which is read
    // without a check for an empty answer.
    auto r = db_.run(sql::kCreatePlayer, {p.facebookId, p.userName, p.tokenHash, p.coin, p.experience, p.pushToken,
                                          p.refUri, p.refExtra, p.mergedInto, p.appVersion, p.osVersion, p.deviceType,
                                          p.created, p.updated});
    return r.int64(0, 0);
}

std::optional<PlayerRow> PgTransaction::readPlayer(std::int64_t userId, bool lock) {
    // The flag picks between two SQL texts. Connections key prepared statements by text, so each
    // variant is prepared separately.
    auto r = db_.run(sql::selectPlayer(lock, dialect_), {userId});
    if (r.rows() == 0)
        return std::nullopt;
    // Columns follow the member order of PlayerRow, from id at 0 to updated at 14. A member added
    // in the middle shifts all that follow, here and in lockDevicePlayer.
    return PlayerRow{r.int64(0, 0),  r.text(0, 1),  r.text(0, 2),  r.text(0, 3),   r.int64(0, 4),
                     r.int64(0, 5),  r.text(0, 6),  r.text(0, 7),  r.text(0, 8),   r.int64(0, 9),
                     r.text(0, 10), r.text(0, 11), r.text(0, 12), r.int64(0, 13), r.int64(0, 14)};
}

std::optional<PlayerRow> PgTransaction::player(std::int64_t userId) { return readPlayer(userId, false); }

std::optional<PlayerRow> PgTransaction::lockPlayer(std::int64_t userId) { return readPlayer(userId, true); }

std::optional<LockedPlayerRow> PgTransaction::lockDevicePlayer(const std::string& deviceId, int roomId) {
    auto r = db_.run(sql::selectDevicePlayer(dialect_), {deviceId, roomId});
    if (r.rows() == 0)
        return std::nullopt;
    // One joined row carries both parts: columns 0 to 14 are the player, in the same order as in
    // readPlayer, and 15 to 19 the room.
    LockedPlayerRow out{PlayerRow{r.int64(0, 0), r.text(0, 1), r.text(0, 2), r.text(0, 3), r.int64(0, 4),
                                  r.int64(0, 5), r.text(0, 6), r.text(0, 7), r.text(0, 8), r.int64(0, 9),
                                  r.text(0, 10), r.text(0, 11), r.text(0, 12), r.int64(0, 13), r.int64(0, 14)},
                        std::nullopt};
    // Column 20 tells whether a room came with the player. It has to be tested first, because
    // int64 and int32 throw on the NULL cells of an absent room. The room's own ids are not read
    // from it: they come from the player just built and from the argument.
    if (!r.null(0, 20))
        out.room = RoomRow{out.player.id, roomId, r.text(0, 15), r.int64(0, 16), r.int32(0, 17), r.int32(0, 18),
                           r.int32(0, 19) != 0};
    return out;
}

std::optional<std::int64_t> PgTransaction::playerByFacebookId(const std::string& facebookId) {
    auto r = db_.run(sql::kPlayerByFacebookId, {facebookId});
    if (r.rows() == 0)
        return std::nullopt;
    return r.int64(0, 0);
}

void PgTransaction::updatePlayer(const PlayerRow& p) {
    // Not the order of createPlayer: created is left out, so updated moves from $14 to $13, and
    // the id goes last as $14. How many rows changed is not reported, so an id that matches no
    // player goes unnoticed here.
    db_.defer(sql::kUpdatePlayer, {p.facebookId, p.userName, p.tokenHash, p.coin, p.experience, p.pushToken, p.refUri,
                                 p.refExtra, p.mergedInto, p.appVersion, p.osVersion, p.deviceType, p.updated, p.id});
}

std::vector<RoomRow> PgTransaction::rooms(std::int64_t userId) {
    auto r = db_.run(sql::kRooms, {userId});
    std::vector<RoomRow> out;
    // The user id is known from the argument, so column 0 is already the room id.
    for (int i = 0; i < r.rows(); ++i)
        out.push_back(RoomRow{userId, r.int32(i, 0), r.text(i, 1), r.int64(i, 2), r.int32(i, 3), r.int32(i, 4),
                              r.int32(i, 5) != 0});
    return out;
}

std::optional<RoomRow> PgTransaction::room(std::int64_t userId, int roomId) {
    auto r = db_.run(sql::kRoom, {userId, roomId});
    if (r.rows() == 0)
        return std::nullopt;
    // Here the room id is known as well, so each column sits one lower than in rooms: level is
    // column 2 instead of 3.
    return RoomRow{userId, roomId, r.text(0, 0), r.int64(0, 1), r.int32(0, 2), r.int32(0, 3), r.int32(0, 4) != 0};
}

void PgTransaction::saveRoom(const RoomRow& r) {
    // The flag is stored as 1 or 0, which the readers turn back into a bool with != 0.
    db_.defer(sql::kSaveRoom, {r.userId, r.roomId, r.status, r.experience, r.level, r.keyAmount,
                             r.purchasedUnlock ? 1 : 0});
}

void PgTransaction::addRoomEvent(std::int64_t userId, int roomId, const std::string& action, int flags,
                                 std::int64_t now) {
    db_.defer(sql::kAddRoomEvent, {userId, roomId, action, flags, now});
}

std::vector<RoomEventRow> PgTransaction::roomEvents(std::int64_t userId, int limit) {
    auto r = db_.run(sql::kRoomEvents, {userId, limit});
    std::vector<RoomEventRow> out;
    for (int i = 0; i < r.rows(); ++i)
        out.push_back(RoomEventRow{r.int64(i, 0), userId, r.int32(i, 1), r.text(i, 2), r.int32(i, 3), r.int64(i, 4)});
    return out;
}

bool PgTransaction::insertRecord(const RecordRow& r) {
    // False means no row was added, which lets the caller tell a record that went in from one that
    // did not.
    return db_.run(sql::kInsertRecord, {r.userId, r.transactionId, r.deviceId, r.coinGain, r.expGain, r.roomId,
                                        r.roomExp, r.appliedCoin, r.flags, r.received})
               .changed() > 0;
}

std::vector<RecordRow> PgTransaction::records(std::int64_t userId, int limit) {
    auto r = db_.run(sql::kRecords, {userId, limit});
    std::vector<RecordRow> out;
    for (int i = 0; i < r.rows(); ++i)
        out.push_back(RecordRow{userId, r.int64(i, 0), r.text(i, 1), r.int64(i, 2), r.int64(i, 3), r.int32(i, 4),
                                r.int64(i, 5), r.int64(i, 6), r.int32(i, 7), r.int64(i, 8)});
    return out;
}

std::optional<std::int64_t> PgTransaction::insertGift(const GiftRow& g) {
    auto r = db_.run(sql::kInsertGift, {g.senderId, g.senderFacebookId, g.senderName, g.receiverFacebookId,
                                        g.productId, g.day, g.status, g.created, g.answered});
    // Unlike in createPlayer, an empty answer is expected here: no gift was inserted, so there is
    // no id to return.
    if (r.rows() == 0)
        return std::nullopt;
    return r.int64(0, 0);
}

std::vector<std::string> PgTransaction::giftReceivers(std::int64_t senderId, std::int64_t day) {
    auto r = db_.run(sql::kGiftReceivers, {senderId, day});
    std::vector<std::string> out;
    for (int i = 0; i < r.rows(); ++i)
        out.push_back(r.text(i, 0));
    return out;
}

std::vector<GiftRow> PgTransaction::pendingGifts(const std::string& receiverFacebookId) {
    auto r = db_.run(sql::kPendingGifts, {receiverFacebookId, GiftRow::kPending});
    std::vector<GiftRow> out;
    for (int i = 0; i < r.rows(); ++i)
        out.push_back(GiftRow{r.int64(i, 0), r.int64(i, 1), r.text(i, 2), r.text(i, 3), receiverFacebookId,
                              r.int32(i, 4), r.int64(i, 5), GiftRow::kPending, r.int64(i, 6), 0});
    return out;
}

std::optional<GiftRow> PgTransaction::gift(std::int64_t giftId) {
    auto r = db_.run(sql::selectGift(dialect_), {giftId});
    if (r.rows() == 0)
        return std::nullopt;
    return GiftRow{r.int64(0, 0), r.int64(0, 1), r.text(0, 2),  r.text(0, 3),  r.text(0, 4),
                   r.int32(0, 5), r.int64(0, 6), r.int32(0, 7), r.int64(0, 8), r.int64(0, 9)};
}

void PgTransaction::setGiftStatus(std::int64_t giftId, int status, std::int64_t now) {
    // The parameters are in the statement's order, not the method's: the gift id comes last, as
    // $3.
    db_.defer(sql::kSetGiftStatus, {status, now, giftId});
}

std::vector<ItemRow> PgTransaction::items(std::int64_t userId) {
    auto r = db_.run(sql::kItems, {userId});
    std::vector<ItemRow> out;
    for (int i = 0; i < r.rows(); ++i)
        out.push_back(ItemRow{userId, r.int32(i, 0), r.int64(i, 1)});
    return out;
}

void PgTransaction::setItemAmount(std::int64_t userId, int itemId, std::int64_t amount) {
    db_.defer(sql::kSetItemAmount, {userId, itemId, amount});
}

bool PgTransaction::insertPurchase(const PurchaseRow& p) {
    // Run at once for its row count, as in insertRecord: false means this purchase added no row.
    return db_.run(sql::kInsertPurchase,
                   {p.orderId, p.userId, p.productId, p.roomId, p.newRoomLevel, p.coinAmount, p.received})
               .changed() > 0;
}

std::vector<PurchaseRow> PgTransaction::purchases(std::int64_t userId) {
    auto r = db_.run(sql::kPurchases, {userId});
    std::vector<PurchaseRow> out;
    for (int i = 0; i < r.rows(); ++i)
        out.push_back(
            PurchaseRow{r.text(i, 0), userId, r.text(i, 1), r.int32(i, 2), r.int32(i, 3), r.int64(i, 4), r.int64(i, 5)});
    return out;
}

void PgTransaction::addEvent(const EventRow& e) {
    // The event's id is not sent, though events reads one back in column 0.
    db_.defer(sql::kAddEvent, {e.kind, e.userId, e.key, e.subject, e.body, e.received});
}

std::vector<EventRow> PgTransaction::events(const std::string& kindPrefix, int limit) {
    // The prefix travels with its length: "shop" is sent as 4 and "shop", an empty prefix as 0 and
    // an empty text. The cast is needed because size_t converts equally well to both integer
    // constructors of PgValue, which would be ambiguous.
    auto r = db_.run(sql::kEvents, {static_cast<int>(kindPrefix.size()), kindPrefix, limit});
    std::vector<EventRow> out;
    for (int i = 0; i < r.rows(); ++i)
        out.push_back(
            EventRow{r.int64(i, 0), r.text(i, 1), r.int64(i, 2), r.text(i, 3), r.text(i, 4), r.text(i, 5), r.int64(i, 6)});
    return out;
}

void PgTransaction::addAdSession(const AdSessionRow& s) {
    db_.defer(sql::kAddAdSession, {s.keyHash, s.appId, s.openUdid, s.created});
}

std::optional<AdSessionRow> PgTransaction::adSession(const std::string& keyHash) {
    // A session added earlier in this unit of work is found too, since run sends the deferred
    // insert along.
    auto r = db_.run(sql::kAdSession, {keyHash});
    if (r.rows() == 0)
        return std::nullopt;
    return AdSessionRow{r.text(0, 0), r.text(0, 1), r.text(0, 2), r.int64(0, 3)};
}

} // namespace lumora::server
