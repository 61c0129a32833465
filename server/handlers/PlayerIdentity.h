#pragma once

#include "server/store/StorageTransaction.h"

#include <json/value.h>

#include <cstdint>
#include <string>

namespace lumora::server {

// Who sent a request: the player of its "deviceId". When the request carries "userId" it
// must name that player (or a player that was merged into it); otherwise the request is
// refused, so a user id alone never lets one act for another player. Used by the handlers
// inside their transaction.
class PlayerIdentity {
public:
    static std::string deviceId(const Json::Value& data);
    // throws RequestError "USER__NOT_FOUND" or "USER__DEVICE_MISMATCH"
    static std::int64_t resolve(StorageTransaction& tx, const Json::Value& data, bool userIdRequired = true);
    // the same player with its row lock and its stored room roomId (0: none), read at once
    static LockedPlayerRow lock(StorageTransaction& tx, const Json::Value& data, int roomId);

private:
    // the request's "userId" names the device's current player or one merged into it
    static void checkClaim(StorageTransaction& tx, const Json::Value& data, std::int64_t current);
};

} // namespace lumora::server
