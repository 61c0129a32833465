#pragma once

#include "server/handlers/GameHandler.h"

namespace lumora::server {

// "/item": the product list (in-game and in-app products and the coin-shop theme), buying
// an in-game product with coins, the player's items, using an item and the time-limited
// offer.
class ItemHandler final : public GameHandler {
public:
    using GameHandler::GameHandler;
    Json::Value handle(const std::string& code, const Json::Value& data) override;

private:
    Json::Value productList(const Json::Value& data);
    Json::Value buy(const Json::Value& data);
    Json::Value items(const Json::Value& data);
    Json::Value use(const Json::Value& data);
    Json::Value offers(const Json::Value& data);
};

} // namespace lumora::server
