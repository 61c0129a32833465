/*
 * Builds the JSON a client gets for a player by laying the stored room rows over the catalogue's
 * rooms, and creates player rows with the catalogue's starting totals. The methods keep no state
 * of their own and work in the caller's transaction, so what they read and write belongs to that
 * request.
 */
#include "server/handlers/PlayerView.h"

#include "server/ServerContext.h"
#include "server/rules/RoomProgress.h"
#include "server/store/StorageConflict.h"

#include <map>

namespace lumora::server {

// Reading does not create a row: a default room exists in storage only once the caller saves it.
RoomRow PlayerView::roomOrDefault(StorageTransaction& tx, const ServerContext& context, std::int64_t userId,
                                  int roomId) {
    if (auto stored = tx.room(userId, roomId))
        return *stored;
    return defaultRoom(context, userId, roomId);
}

// For a room the catalogue does not have, the row carries just the two ids and RoomRow's own
// initial values, so callers check the catalogue first where that matters.
RoomRow PlayerView::defaultRoom(const ServerContext& context, std::int64_t userId, int roomId) {
    RoomRow row;
    row.userId = userId;
    row.roomId = roomId;
    if (const RoomDef* def = context.catalogue().room(roomId)) {
        row.status = def->status;
        row.keyAmount = def->keyAmount;
    }
    return row;
}

Json::Value PlayerView::roomList(StorageTransaction& tx, const ServerContext& context, std::int64_t userId) {
    // One query for the player's rooms, indexed by id, instead of one per catalogue room. The loop
    // below runs over the catalogue, so a stored room that is no longer in it is left out of the
    // answer.
    std::map<int, RoomRow> stored;
    for (auto& r : tx.rooms(userId))
        stored[r.roomId] = r;
    const auto& stars = context.catalogue().roomStarLevels();
    Json::Value list(Json::arrayValue);
    for (const RoomDef& def : context.catalogue().rooms()) {
        RoomRow row;
        auto it = stored.find(def.roomId);
        if (it != stored.end()) {
            row = it->second;
        } else {
            // Experience and level stay at RoomRow's initial values; the catalogue sets only the
            // status and the key amount.
            row.status = def.status;
            row.keyAmount = def.keyAmount;
        }
        std::string package = PackageCatalog::roomName(def.roomId);
        Json::Value room(Json::objectValue);
        room["roomId"] = def.roomId;
        // The status is worked out again for the answer and is not written back to the stored row.
        room["status"] = RoomProgress::announcedStatus(stars, {row.experience, row.level, row.status});
        room["experience"] = static_cast<Json::Int64>(row.experience);
        room["level"] = row.level;
        room["keyAmount"] = row.keyAmount;
        room["minVersion"] = def.minVersion;
        room["minCoinsLimit"] = static_cast<Json::Int64>(def.minCoinsLimit);
        room["minLevelLimit"] = def.minLevelLimit;
        room["promotionStart"] = static_cast<Json::Int64>(def.promotionStart);
        room["promotionEnd"] = static_cast<Json::Int64>(def.promotionEnd);
        room["version"] = def.version;
        room["downloadLink"] = context.packages().link(package);
        // A package whose size is not known is announced with 0 bytes.
        room["downloadLinkBytes"] = static_cast<Json::Int64>(context.packages().size(package).value_or(0));
        list.append(room);
    }
    return list;
}

Json::Value PlayerView::profile(StorageTransaction& tx, const ServerContext& context, const PlayerRow& player) {
    Json::Value p(Json::objectValue);
    p["userId"] = static_cast<Json::Int64>(player.id);
    p["coin"] = static_cast<Json::Int64>(player.coin);
    p["experience"] = static_cast<Json::Int64>(player.experience);
    p["facebookId"] = player.facebookId;
    p["userName"] = player.userName;
    p["roomList"] = roomList(tx, context, player.id);
    return p;
}

std::int64_t PlayerView::createPlayer(StorageTransaction& tx, const ServerContext& context, const std::string& deviceId,
                                      const std::string& platform) {
    PlayerRow p;
    p.coin = context.catalogue().newPlayerCoin();
    p.experience = context.catalogue().newPlayerExperience();
    p.created = p.updated = context.clock().now();
    std::int64_t id = tx.createPlayer(p);
    // The player row has to come first because the mapping needs its id. Throwing here keeps that
    // row from being committed with no device pointing to it.
    if (!tx.insertDevice(deviceId, id, platform, p.created))
        throw StorageConflict("device " + deviceId.substr(0, 64) + " signed up by another request");
    return id;
}

std::int64_t PlayerView::replacePlayer(StorageTransaction& tx, const ServerContext& context,
                                       const std::string& deviceId) {
    PlayerRow p;
    p.coin = context.catalogue().newPlayerCoin();
    p.experience = context.catalogue().newPlayerExperience();
    p.created = p.updated = context.clock().now();
    std::int64_t id = tx.createPlayer(p);
    // mapDevice rather than insertDevice, because the device already has a mapping that must move.
    // The earlier player's row is not touched.
    tx.mapDevice(deviceId, id, "", p.created);
    return id;
}

} // namespace lumora::server
