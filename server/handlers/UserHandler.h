#pragma once

#include "server/handlers/GameHandler.h"
#include "server/store/StorageTransaction.h"

namespace lumora::server {

// "/user": sign-up and login by device id, the social-network connect, the push token,
// and the keep-alive codes. A connect with a social account the server already knows
// moves the device to that account and answers its state (the client reports
// "EXISTING_USER"); a new social account is given to the device's player, which keeps the
// progress the client sends ("NEW_USER").
class UserHandler final : public GameHandler {
public:
    using GameHandler::GameHandler;
    Json::Value handle(const std::string& code, const Json::Value& data) override;

private:
    Json::Value signup(const Json::Value& data);
    Json::Value login(const Json::Value& data);
    Json::Value facebookConnect(const Json::Value& data);
    Json::Value pushToken(const Json::Value& data);
    void adoptClientState(StorageTransaction& tx, PlayerRow& player, const Json::Value& data);
};

} // namespace lumora::server
