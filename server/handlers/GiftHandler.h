#pragma once

#include "server/handlers/GameHandler.h"

namespace lumora::server {

// "/gift": gifts between players, addressed by social-network id (the receiver may not
// play yet; the gift waits for the account). One gift per sender and receiver per day.
// Accepting a gift only marks it: the client credits the coins itself and reports them
// with an offline record, so crediting here as well would pay the gift twice.
class GiftHandler final : public GameHandler {
public:
    // the client asks about all of the player's friends at once; the social network
    // allows 5000
    static constexpr std::size_t kMaxReceivers = 5000;

    using GameHandler::GameHandler;
    Json::Value handle(const std::string& code, const Json::Value& data) override;

private:
    Json::Value get(const Json::Value& data);
    Json::Value send(const Json::Value& data);
    Json::Value answerGifts(const Json::Value& data, int status);
    Json::Value checkAllowSend(const Json::Value& data);
};

} // namespace lumora::server
