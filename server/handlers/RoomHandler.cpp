/*
 * Records the room actions a client has queued and answers with the room's state as the server
 * sees it, or returns the whole room list. An update locks the player, opens the room if the
 * action allows it, saves the room and logs the action as an event. An action that is not granted
 * is still answered normally, with a flag, so the client can compare its own state with the
 * returned status and level.
 */
#include "server/handlers/RoomHandler.h"

#include "server/ServerContext.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"
#include "server/handlers/PlayerIdentity.h"
#include "server/handlers/PlayerView.h"
#include "server/rules/RoomProgress.h"

namespace lumora::server {

using F = JsonFields;

Json::Value RoomHandler::handle(const std::string& code, const Json::Value& data) {
    if (code == "ROOM__UPDATE")
        return update(data);
    return list(data);
}

Json::Value RoomHandler::update(const Json::Value& data) {
    int roomId = F::int32(data, "roomId");
    std::string action = F::string(data, "unlockStatus", 64);
    // Read only to check the field; the value plays no part in the result.
    F::optionalBool(data, "isUnlock", true);
    if (action != "ROOM__UNLOCK_BY_LEVEL" && action != "ROOM__UNLOCK_BY_IAP" && action != "ROOM__UPGRADE_BY_IAP")
        throw RequestError("REQUEST__BAD_FIELD", "unlockStatus");
    const bool known = context_.catalogue().room(roomId) != nullptr;
    const auto& stars = context_.catalogue().roomStarLevels();
    Json::Value result;
    context_.storage().transactRecord([&](StorageTransaction& tx) {
        // the player, its lock and the room in one statement
        LockedPlayerRow sender = PlayerIdentity::lock(tx, data, known ? roomId : 0);
        const std::int64_t userId = sender.player.id;
        if (!known) {
            // kept and answered "OK" like a profile record of an unknown room: the client
            // deletes a queued record only on "OK", and an error would hold its queue for ever
            tx.addRoomEvent(userId, roomId, action, kUnknownRoom, context_.clock().now());
            Json::Value d(Json::objectValue);
            d["roomId"] = roomId;
            d["status"] = "";
            d["level"] = 0;
            d["flags"] = kUnknownRoom;
            result = ok(d);
            return;
        }
        RoomRow room = sender.room ? *sender.room : PlayerView::defaultRoom(context_, userId, roomId);
        int flags = 0;
        // An empty status is how a locked room is stored.
        bool locked = room.status.empty();
        if (action == "ROOM__UNLOCK_BY_LEVEL") {
            if (locked)
                room.status = RoomProgress::kActive;
        } else if (action == "ROOM__UNLOCK_BY_IAP") {
            // purchasedUnlock is set by PurchaseHandler when it credits an unlock. Without it a
            // locked room stays locked and the event is flagged; a room that is already open is
            // left as it is, with no flag.
            if (locked && room.purchasedUnlock)
                room.status = RoomProgress::kActive;
            else if (locked)
                flags |= kUnverified;
        } else if (locked) {
            // Only ROOM__UPGRADE_BY_IAP gets here. On an open room it changes no level, as the
            // purchase has already set it; the answer just returns the stored one.
            flags |= kUnverified; // an upgrade of a room the server has locked
        }
        room.status = RoomProgress::announcedStatus(stars, {room.experience, room.level, room.status});
        // Also saved after a flagged action, so a room that came from the catalogue defaults gets
        // its own row with the first record.
        tx.saveRoom(room);
        // The event keeps the action together with its flags, so a refused unlock can still be
        // found later.
        tx.addRoomEvent(userId, roomId, action, flags, context_.clock().now());
        Json::Value d(Json::objectValue);
        d["roomId"] = roomId;
        d["status"] = room.status;
        d["level"] = room.level;
        d["flags"] = flags;
        result = ok(d);
    });
    return result;
}

Json::Value RoomHandler::list(const Json::Value& data) {
    Json::Value result;
    context_.storage().transact([&](StorageTransaction& tx) {
        std::int64_t userId = PlayerIdentity::resolve(tx, data);
        Json::Value d(Json::objectValue);
        d["roomList"] = PlayerView::roomList(tx, context_, userId);
        result = ok(d);
    });
    return result;
}

} // namespace lumora::server
