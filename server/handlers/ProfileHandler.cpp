/*
 * Applies a client's offline progress record to the player's coins, experience and at most one
 * room, or returns the player's profile. An update first reads the fields into a record, then
 * locks the player, works out the new totals in local copies, and writes them only if the record
 * itself could be inserted. Limits that were hit do not refuse the record; they are noted in its
 * flags, which are also sent back.
 */
#include "server/handlers/ProfileHandler.h"

#include "server/ServerContext.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"
#include "server/handlers/PlayerIdentity.h"
#include "server/handlers/PlayerView.h"
#include "server/rules/CoinBalance.h"
#include "server/rules/RoomProgress.h"

#include <algorithm>
#include <optional>

namespace lumora::server {

using F = JsonFields;

Json::Value ProfileHandler::handle(const std::string& code, const Json::Value& data) {
    if (code == "PROFILE__UPDATE")
        return update(data);
    return get(data);
}

Json::Value ProfileHandler::update(const Json::Value& data) {
    if (F::string(data, "type", 64) != "UPDATE_GAME_RESULT")
        throw RequestError("REQUEST__BAD_FIELD", "type");
    RecordRow record;
    record.deviceId = PlayerIdentity::deviceId(data);
    record.transactionId = F::int64(data, "transactionId");
    record.expGain = F::hundredths(data, "expGain");
    record.coinGain = F::hundredths(data, "coinGain");
    if (const Json::Value* rooms = F::optionalArray(data, "roomList")) {
        // A record covers one room at most: two entries are refused, while a missing or empty list
        // leaves the record without a room and only the totals change.
        if (rooms->size() > 1)
            throw RequestError("REQUEST__BAD_FIELD", "roomList");
        if (rooms->size() == 1) {
            record.roomId = F::int32((*rooms)[0], "roomId");
            record.roomExp = F::hundredths((*rooms)[0], "experience");
        }
    }
    const auto& catalogue = context_.catalogue();
    Json::Value result;
    context_.storage().transactRecord([&](StorageTransaction& tx) {
        // The storage can run this function again after a conflict, so each run starts from a
        // fresh copy and flags set by an abandoned run do not carry over.
        RecordRow r = record;
        const bool knownRoom = r.roomId > 0 && catalogue.room(r.roomId) != nullptr;
        // the player, its lock and the room in one statement
        LockedPlayerRow locked = PlayerIdentity::lock(tx, data, knownRoom ? r.roomId : 0);
        PlayerRow* player = &locked.player;
        r.userId = player->id;
        r.received = context_.clock().now();
        // With 500 coins held and a gain of -800, the balance ends at 0 and the record gets
        // kCoinsClamped. The record keeps the requested coinGain beside appliedCoin.
        auto coins = CoinBalance::apply(player->coin, r.coinGain);
        r.appliedCoin = coins.applied;
        if (coins.clamped)
            r.flags |= RecordRow::kCoinsClamped;
        // Experience goes through the same balance rule, but only reaching the upper limit is
        // flagged for it.
        const auto experience = CoinBalance::apply(player->experience, r.expGain);
        if (coins.capped || experience.capped)
            r.flags |= RecordRow::kTotalCapped;
        std::optional<RoomRow> changedRoom;
        if (r.roomId > 0) {
            if (!knownRoom) {
                // An unknown room does not stop the record: coins and experience are still
                // applied.
                r.flags |= RecordRow::kUnknownRoom;
            } else {
                RoomRow room = locked.room ? *locked.room : PlayerView::defaultRoom(context_, r.userId, r.roomId);
                const auto& stars = catalogue.roomStarLevels();
                if (RoomProgress::fullyUpgraded(stars, room.level) && r.roomExp > 0)
                    r.flags |= RecordRow::kRoomIgnored;
                auto next = RoomProgress::applySpin(stars, {room.experience, room.level, room.status}, r.roomExp,
                                                    r.expGain);
                // The room is saved only when the spin changed something, so a player who gained
                // nothing in a default room gets no row for it. The level is left alone here.
                if (next.experience != room.experience || next.status != room.status) {
                    room.experience = next.experience;
                    room.status = next.status;
                    changedRoom = room;
                }
            }
        }
        // the record goes in with its outcome; a repeat stops here and changes nothing
        if (!tx.insertRecord(r)) {
            Json::Value d(Json::objectValue);
            d["repeated"] = true;
            result = ok(d);
            return;
        }
        // Nothing was written to the player or the room before insertRecord succeeded, which is
        // why a repeat can simply return. From here the record, the totals and the room belong to
        // the same transaction.
        player->coin = coins.balance;
        player->experience = experience.balance;
        player->updated = r.received;
        tx.updatePlayer(*player);
        if (changedRoom)
            tx.saveRoom(*changedRoom);
        Json::Value d(Json::objectValue);
        d["coin"] = static_cast<Json::Int64>(player->coin);
        d["experience"] = static_cast<Json::Int64>(player->experience);
        d["flags"] = r.flags;
        result = ok(d);
    });
    return result;
}

Json::Value ProfileHandler::get(const Json::Value& data) {
    Json::Value result;
    context_.storage().transact([&](StorageTransaction& tx) {
        // A plain read without the row lock, as nothing is changed.
        auto player = tx.player(PlayerIdentity::resolve(tx, data));
        if (!player)
            throw RequestError("USER__NOT_FOUND");
        Json::Value d(Json::objectValue);
        d["profile"] = PlayerView::profile(tx, context_, *player);
        result = ok(d);
    });
    return result;
}

} // namespace lumora::server
