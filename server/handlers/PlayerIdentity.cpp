/*
 * Maps a request's device to its player inside the caller's transaction, either by a plain read or
 * together with the row lock and one room. Both ways share the same check of the claimed user id.
 */
#include "server/handlers/PlayerIdentity.h"

#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"

namespace lumora::server {

std::string PlayerIdentity::deviceId(const Json::Value& data) { return JsonFields::nonEmptyString(data, "deviceId", 128); }

std::int64_t PlayerIdentity::resolve(StorageTransaction& tx, const Json::Value& data, bool userIdRequired) {
    auto current = tx.deviceUser(deviceId(data));
    if (!current)
        throw RequestError("USER__NOT_FOUND");
    // With userIdRequired false the "userId" field is not read at all, so the device alone
    // decides.
    if (userIdRequired)
        checkClaim(tx, data, *current);
    return *current;
}

LockedPlayerRow PlayerIdentity::lock(StorageTransaction& tx, const Json::Value& data, int roomId) {
    auto current = tx.lockDevicePlayer(deviceId(data), roomId);
    if (!current)
        throw RequestError("USER__NOT_FOUND");
    checkClaim(tx, data, current->player.id);
    return *current;
}

// With the device on player 7, a claim of 7 passes at once and a claim of 5 passes when player 5
// has mergedInto 7. One merge step is followed.
void PlayerIdentity::checkClaim(StorageTransaction& tx, const Json::Value& data, std::int64_t current) {
    std::int64_t claimed = JsonFields::int64(data, "userId");
    if (claimed == current)
        return;
    // records queued before a social-network connect still name the old player
    auto old = tx.player(claimed);
    if (old && old->mergedInto == current)
        return;
    throw RequestError("USER__DEVICE_MISMATCH");
}

} // namespace lumora::server
