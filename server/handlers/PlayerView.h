#pragma once

#include "server/store/StorageTransaction.h"

#include <json/value.h>

#include <cstdint>

namespace lumora::server {

class ServerContext;

// The player as the client reads it: the profile of a login answer and the room list of
// login and social-network connect answers (catalogue rooms in catalogue order, with the
// player's state and the package links). Also creates new players. Used inside handler
// transactions.
class PlayerView {
public:
    static Json::Value roomList(StorageTransaction& tx, const ServerContext& context, std::int64_t userId);
    static Json::Value profile(StorageTransaction& tx, const ServerContext& context, const PlayerRow& player);

    // A new player with the catalogue's starting state, mapped to the device. For a device
    // without a player; when another transaction mapped it meanwhile this throws
    // StorageConflict, so the storage runs the request again and it finds that player.
    static std::int64_t createPlayer(StorageTransaction& tx, const ServerContext& context, const std::string& deviceId,
                                     const std::string& platform);
    // A new player for a device that has one, which moves to the new player.
    static std::int64_t replacePlayer(StorageTransaction& tx, const ServerContext& context,
                                      const std::string& deviceId);

    // the stored room, or the catalogue's starting state when the player never changed it
    static RoomRow roomOrDefault(StorageTransaction& tx, const ServerContext& context, std::int64_t userId,
                                 int roomId);
    // the catalogue's starting state of a room
    static RoomRow defaultRoom(const ServerContext& context, std::int64_t userId, int roomId);
};

} // namespace lumora::server
