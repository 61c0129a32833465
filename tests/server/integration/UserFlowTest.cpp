/*
 * Follows a device through sign-up, login and connecting a social account, and checks which user
 * id and which progress it ends up with. Every test starts a server with a database of its own, so
 * device ids and social ids can be reused between tests. TestPlayer holds the user id on the
 * client's side and the server's view comes from the answers or from state(); comparing the two
 * shows whether a device kept its account or moved to another.
 */
#include "ServerProcess.h"
#include "TestPlayer.h"

#include "server/social/SocialTokenVerifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lumora::server::test {
namespace {

// Starts the server but signs nobody up, so that a test can choose its devices, or log in one that
// never signed up.
class UserFlowTest : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }
    ServerProcess server;
};

TEST_F(UserFlowTest, SignUpThenLoginAnswersTheProfileAndTheCatalogueRooms) {
    TestPlayer device(server, "device-a");
    Json::Value login = device.signUpAndLogin();
    ASSERT_EQ(login["result"].asString(), "OK") << login;
    // A missing userId would read as 0, so a positive one shows that the sign-up answer carried
    // it.
    EXPECT_GT(device.userId(), 0);
    const Json::Value& d = login["data"];
    EXPECT_EQ(d["profile"]["userId"].asInt64(), device.userId());
    EXPECT_EQ(d["profile"]["coin"].asInt64(), 100000); // the catalogue's new-player coins, hundredths
    EXPECT_EQ(d["gameRes"]["version"].asInt(), 2);
    EXPECT_EQ(d["gameRes"]["minVersion"].asInt(), 1);
    EXPECT_TRUE(d["forceUpdate"].isString());
    const Json::Value& rooms = d["profile"]["roomList"];
    // ASSERT, since the lines below index both rooms.
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0]["roomId"].asInt(), 1);
    EXPECT_EQ(rooms[0]["status"].asString(), "ROOM__ACTIVE");
    EXPECT_EQ(rooms[0]["version"].asInt(), 3);
    EXPECT_EQ(rooms[1]["status"].asString(), "");
    EXPECT_EQ(rooms[1]["minCoinsLimit"].asInt64(), 150000);
    // every member the client reads is there, with its type
    for (const char* key : {"minVersion", "minLevelLimit", "keyAmount", "promotionStart", "promotionEnd", "experience",
                            "downloadLinkBytes", "level"})
        EXPECT_TRUE(rooms[1][key].isIntegral()) << key;
    EXPECT_TRUE(rooms[1]["downloadLink"].isString());
}

TEST_F(UserFlowTest, SecondSignUpOfADeviceAnswersItsExistingAccount) {
    TestPlayer device(server, "device-b");
    device.signUpAndLogin();
    // Sent through server.call(), so device still holds the id of its first sign-up to compare the
    // answer with.
    Json::Value again = server.call("/user", "USER__SIGNUP", device.data());
    EXPECT_EQ(again["result"].asString(), "USER__SIGNUP_TO_EXIST_ACCOUNT");
    EXPECT_EQ(again["data"]["userId"].asInt64(), device.userId());
}

TEST_F(UserFlowTest, LoginOfAnUnknownDeviceSignsItUp) {
    Json::Value d(Json::objectValue);
    // Only the device id is sent: there has been no sign-up that could have given a user id.
    d["deviceId"] = "never-signed-up";
    Json::Value login = server.call("/user", "USER__LOGIN", d);
    ASSERT_EQ(login["result"].asString(), "OK");
    EXPECT_GT(login["data"]["profile"]["userId"].asInt64(), 0);
}

TEST_F(UserFlowTest, ConnectWithANewSocialAccountKeepsTheDeviceProgress) {
    TestPlayer device(server, "device-c");
    device.signUpAndLogin();
    // Taken before connect(), which may overwrite the player's user id with the one in the answer.
    std::int64_t before = device.userId();
    Json::Value rooms(Json::arrayValue);
    Json::Value room(Json::objectValue);
    room["roomId"] = 2;
    room["experience"] = 5000;
    room["level"] = 0;
    room["unlock"] = true;
    rooms.append(room);
    // The totals differ from the 100000 coins and closed second room of a new player, so the
    // checks below can tell the client's progress from the server's own.
    Json::Value a = device.connect("fb-100", 777700, 12300, rooms);
    ASSERT_EQ(a["result"].asString(), "OK") << a;
    // The guest account itself gets the social id; no second account is made.
    EXPECT_EQ(a["data"]["userId"].asInt64(), before);
    EXPECT_FALSE(a["data"].isMember("coin")) << "a new account answers no state, the client says NEW_USER";
    Json::Value state = device.state();
    EXPECT_EQ(state["profile"]["coin"].asInt64(), 777700);
    EXPECT_EQ(state["profile"]["experience"].asInt64(), 12300);
    EXPECT_EQ(state["profile"]["facebookId"].asString(), "fb-100");
    EXPECT_EQ(state["profile"]["roomList"][1]["status"].asString(), "ROOM__ACTIVE");
    // Index 1 is room 2, the one sent as unlocked with 5000.
    EXPECT_EQ(state["profile"]["roomList"][1]["experience"].asInt64(), 5000);
    EXPECT_TRUE(state["hasAccessToken"].asBool());
    // connect() makes the token as "token-of-" plus the social id, so this is the exact text that
    // was sent.
    EXPECT_EQ(server.log().find("token-of-fb-100"), std::string::npos) << "the access token is never logged";
}

TEST_F(UserFlowTest, ConnectWithAKnownSocialAccountMergesTheDeviceIntoIt) {
    TestPlayer first(server, "phone");
    first.signUpAndLogin();
    // The first device to connect makes the account and sets its coins to 900000.
    first.connect("fb-200", 900000, 5000);
    TestPlayer second(server, "tablet");
    second.signUpAndLogin();
    // Has to be read before connect(), which replaces the tablet's user id with the phone's
    // account.
    std::int64_t guest = second.userId();

    // Coins of 1234 are far from 900000, so an answer taken from the wrong side would show at
    // once.
    Json::Value a = second.connect("fb-200", 1234, 1);
    ASSERT_EQ(a["result"].asString(), "USER__FACEBOOK_ACCOUNT_ALREADY_EXISTS") << a;
    EXPECT_EQ(a["data"]["userId"].asInt64(), first.userId());
    EXPECT_EQ(a["data"]["coin"].asInt64(), 900000) << "the account's state, not the device's";
    EXPECT_TRUE(a["data"]["roomList"].isArray()) << "coin and room list make the client say EXISTING_USER";

    // the tablet now plays the account; a record still naming the old guest id is accepted
    second.setUserId(guest);
    EXPECT_EQ(second.record(1001, 100.0, 0.0)["result"].asString(), "OK");
    // The phone's device id leads to the same account, so it sees the tablet's gain: 900000 + 100
    // = 900100.
    EXPECT_EQ(first.state()["profile"]["coin"].asInt64(), 900100);
    Json::Value login = server.call("/user", "USER__LOGIN", second.data());
    // data() still carries the guest id set above, yet the login answers the merged account.
    EXPECT_EQ(login["data"]["profile"]["userId"].asInt64(), first.userId());
}

TEST_F(UserFlowTest, PushTokenAndInstallReferrerAreKept) {
    TestPlayer device(server, "device-d");
    device.signUpAndLogin();
    Json::Value token(Json::objectValue);
    // The token request goes out with the device id alone, whereas device.call() below adds the
    // user id as well.
    token["deviceId"] = device.deviceId();
    token["pushToken"] = "push-123";
    EXPECT_EQ(server.call("/user", "USER__UPDATE_PUSH_TOKEN", token)["result"].asString(), "OK");
    Json::Value ref(Json::objectValue);
    ref["refUri"] = "utm_source=test";
    ref["extraInfo"] = "";
    EXPECT_EQ(device.call("/cpi", "CPI__REF_URI", ref)["result"].asString(), "OK");
    Json::Value state = device.state();
    EXPECT_EQ(state["pushToken"].asString(), "push-123");
    EXPECT_EQ(state["refUri"].asString(), "utm_source=test");
}

TEST_F(UserFlowTest, RequestNamingAnotherPlayersUserIdIsRefused) {
    TestPlayer victim(server, "victim");
    victim.signUpAndLogin();
    TestPlayer attacker(server, "attacker");
    attacker.signUpAndLogin();
    // From here requests carry the second player's device id with the first player's user id, a
    // pair that does not belong together.
    attacker.setUserId(victim.userId());
    EXPECT_EQ(attacker.record(1, 99999900.0, 0.0)["result"].asString(), "USER__DEVICE_MISMATCH");
    // The refused record must leave no trace: the balance is still that of a new player.
    EXPECT_EQ(victim.state()["profile"]["coin"].asInt64(), 100000);
}

TEST(SocialTokenTest, WithTheNetworksKeyOnlyItsTokenForThatIdSignsIn) {
    // Lies outside the server's own folder, which the ServerProcess destructor removes, so the
    // test deletes it itself at the end.
    const std::filesystem::path keyFolder = ServerProcess::makeTempFolder("lumora-social-key");
    const std::string keyFile = (keyFolder / "social.key").string();
    // The temporary stream closes at the end of this statement, so the key is on disk before the
    // server starts. The file ends in a newline that the key given to issue() does not have.
    std::ofstream(keyFile) << "network-key\n";
    ServerProcess server({"--social-token-key=" + keyFile});
    server.start();
    // Signs up a device and sends the connect request by hand, because TestPlayer::connect() makes
    // up its own token. A new device for each call keeps an earlier connection from affecting the
    // result.
    auto connect = [&](const std::string& device, const std::string& id, const std::string& token) {
        TestPlayer player(server, device);
        player.signUpAndLogin();
        Json::Value d(Json::objectValue);
        d["deviceId"] = device;
        d["facebookId"] = id;
        d["facebookAccessToken"] = token;
        d["userName"] = "Robin";
        d["coin"] = 100000;
        d["experience"] = 0;
        d["roomList"] = Json::Value(Json::arrayValue);
        return server.call("/user", "USER__FACEBOOK_CONNECT", d)["result"].asString();
    };
    const std::string robin = "100004000000001";
    // This also makes the id known to the server, so a wrongly accepted token below would no
    // longer meet an unused id.
    EXPECT_EQ(connect("device-r", robin, SocialTokenVerifier::issue("network-key", robin, 1, "n")), "OK");
    // Someone naming Robin's id with their own token, or a made-up one, is refused.
    EXPECT_EQ(connect("device-x", robin, SocialTokenVerifier::issue("network-key", "100004000000009", 1, "n")),
              "USER__FACEBOOK_TOKEN_INVALID");
    // This is the form of token the other tests connect with; it is refused here because this
    // server was started with a key.
    EXPECT_EQ(connect("device-y", robin, "token-of-" + robin), "USER__FACEBOOK_TOKEN_INVALID");
    std::filesystem::remove_all(keyFolder);
}

} // namespace
} // namespace lumora::server::test
