#pragma once

#include "ServerProcess.h"

#include <cstdint>
#include <string>

namespace lumora::server::test {

// A client device talking to a ServerProcess: signs up, sends records and requests with
// its device id and user id, as the game does.
class TestPlayer {
public:
    TestPlayer(ServerProcess& server, std::string deviceId) : server_(&server), deviceId_(std::move(deviceId)) {}

    void useServer(ServerProcess& server) { server_ = &server; }
    const std::string& deviceId() const { return deviceId_; }
    std::int64_t userId() const { return userId_; }
    void setUserId(std::int64_t id) { userId_ = id; }

    // sign-up then login, as the loading scene does with user id 0
    Json::Value signUpAndLogin();
    // connect a social account with the client's current totals; the answer
    Json::Value connect(const std::string& facebookId, std::int64_t coin, std::int64_t experience,
                        const Json::Value& roomList = Json::Value(Json::arrayValue));

    // data with "deviceId" and "userId"
    Json::Value data() const;
    Json::Value call(const std::string& path, const std::string& code, Json::Value data);
    Json::Value call(const std::string& path, const std::string& code) { return call(path, code, Json::objectValue); }
    // one spin record (values as the client sends them: x100, reals)
    Json::Value record(std::int64_t transactionId, double coinGain, double expGain, int roomId = 0,
                       double roomExp = 0);
    // the server's state of this player (admin document)
    Json::Value state();

private:
    ServerProcess* server_;
    std::string deviceId_;
    std::int64_t userId_ = 0;
};

} // namespace lumora::server::test
