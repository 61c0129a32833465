#pragma once

#include "server/handlers/GameHandler.h"

namespace lumora::server {

// "/purchase" ("PURCHASE__ANDROID"): checks a store purchase and credits it once. The
// purchase data must carry the billing service's valid signature, be in the purchased
// state and name the product of the request; its order id is credited at most once: the
// same player's replay gets the first answer again ("repeated": true) and credits nothing,
// another player's is refused. Coins are credited here (the client adds them without a record);
// a room upgrade sets the room's star level, a room unlock activates the room.
class PurchaseHandler final : public GameHandler {
public:
    using GameHandler::GameHandler;
    Json::Value handle(const std::string& code, const Json::Value& data) override;
};

} // namespace lumora::server
