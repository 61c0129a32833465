/*
 * Builds the JSON requests of one client device and sends them through the ServerProcess it points
 * to. signUpAndLogin() comes first, as it stores the user id that data() puts beside the device id
 * in later requests; record() and call() go through data(), while state() asks by device id alone.
 */
#include "TestPlayer.h"

namespace lumora::server::test {

Json::Value TestPlayer::signUpAndLogin() {
    Json::Value signup(Json::objectValue);
    signup["deviceId"] = deviceId_;
    signup["platform"] = "ANDROID";
    Json::Value s = server_->call("/user", "USER__SIGNUP", signup);
    // Stays 0 if the answer has no userId.
    userId_ = s["data"]["userId"].asInt64();
    Json::Value login(Json::objectValue);
    login["deviceId"] = deviceId_;
    login["appVersion"] = "1.0";
    login["osVersion"] = "12";
    login["deviceType"] = "desktop";
    return server_->call("/user", "USER__LOGIN", login);
}

Json::Value TestPlayer::connect(const std::string& facebookId, std::int64_t coin, std::int64_t experience,
                                const Json::Value& roomList) {
    Json::Value d(Json::objectValue);
    d["deviceId"] = deviceId_;
    d["facebookId"] = facebookId;
    d["facebookAccessToken"] = "token-of-" + facebookId;
    d["userName"] = "name-" + facebookId;
    d["coin"] = static_cast<Json::Int64>(coin);
    d["experience"] = static_cast<Json::Int64>(experience);
    d["roomList"] = roomList;
    Json::Value a = server_->call("/user", "USER__FACEBOOK_CONNECT", d);
    // Connecting to a known account answers that account's id, and the player goes on under it; an
    // answer without an integer id leaves the old one.
    if (a["data"].isObject() && a["data"]["userId"].isInt64())
        userId_ = a["data"]["userId"].asInt64();
    return a;
}

Json::Value TestPlayer::data() const {
    Json::Value d(Json::objectValue);
    d["deviceId"] = deviceId_;
    d["userId"] = static_cast<Json::Int64>(userId_);
    return d;
}

Json::Value TestPlayer::call(const std::string& path, const std::string& code, Json::Value extra) {
    Json::Value d = data();
    // Copied after the ids, so a test can replace deviceId or userId by naming it in extra.
    for (const auto& name : extra.getMemberNames())
        d[name] = extra[name];
    return server_->call(path, code, d);
}

Json::Value TestPlayer::record(std::int64_t transactionId, double coinGain, double expGain, int roomId,
                               double roomExp) {
    Json::Value d(Json::objectValue);
    d["type"] = "UPDATE_GAME_RESULT";
    d["transactionId"] = static_cast<Json::Int64>(transactionId);
    d["coinGain"] = coinGain;
    d["expGain"] = expGain;
    // With the default roomId of 0 no roomList is sent at all, rather than an empty one.
    if (roomId > 0) {
        Json::Value room(Json::objectValue);
        room["roomId"] = roomId;
        room["experience"] = roomExp;
        // append() turns the missing member into an array, here with one room.
        d["roomList"].append(room);
    }
    return call("/profile", "PROFILE__UPDATE", d);
}

Json::Value TestPlayer::state() {
    return server_->admin("/admin/player?deviceId=" + deviceId_);
}

} // namespace lumora::server::test
