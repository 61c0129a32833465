/*
 * Stores the referrer and the extra text of a request on the player it resolves to.
 */
#include "server/handlers/CpiHandler.h"

#include "server/ServerContext.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"
#include "server/handlers/PlayerIdentity.h"

namespace lumora::server {

Json::Value CpiHandler::handle(const std::string&, const Json::Value& data) {
    std::string uri = JsonFields::string(data, "refUri", 4096);
    std::string extra = JsonFields::optionalString(data, "extraInfo", "", 4096);
    context_.storage().transact([&](StorageTransaction& tx) {
        // The row is fetched with lockPlayer because it is changed here and handed back whole to
        // updatePlayer; a concurrent change between the two steps could otherwise be overwritten.
        auto player = tx.lockPlayer(PlayerIdentity::resolve(tx, data));
        if (!player)
            throw RequestError("USER__NOT_FOUND");
        player->refUri = uri;
        player->refExtra = extra;
        player->updated = context_.clock().now();
        tx.updatePlayer(*player);
    });
    return ok();
}

} // namespace lumora::server
