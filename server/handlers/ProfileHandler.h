#pragma once

#include "server/handlers/GameHandler.h"

namespace lumora::server {

// "/profile": the offline progress records ("PROFILE__UPDATE") and "PROFILE__GET". A
// record is applied once per player and transaction id; a repeat is answered "OK" and
// changes nothing. Coins never go below zero: a record that would make them negative is
// applied down to zero and kept with a flag.
class ProfileHandler final : public GameHandler {
public:
    using GameHandler::GameHandler;
    Json::Value handle(const std::string& code, const Json::Value& data) override;

private:
    Json::Value update(const Json::Value& data);
    Json::Value get(const Json::Value& data);
};

} // namespace lumora::server
