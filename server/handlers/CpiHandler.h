#pragma once

#include "server/handlers/GameHandler.h"

namespace lumora::server {

// "/cpi": the install referrer ("CPI__REF_URI"), kept with the player.
class CpiHandler final : public GameHandler {
public:
    using GameHandler::GameHandler;
    Json::Value handle(const std::string& code, const Json::Value& data) override;
};

} // namespace lumora::server
