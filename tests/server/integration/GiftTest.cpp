/*
 * Plays the exchange of gifts between two connected players against a server whose clock the tests
 * set themselves. The fixture fixes the day before anyone signs up, and a test moves to the next
 * day by calling setDay again. Refusals come in two forms: a request that is wrong as a whole gets
 * an error code in `result`, while a single receiver or gift that is turned down is listed under
 * `failed` in the data.
 */
#include "ServerProcess.h"
#include "TestPlayer.h"
#include "server/api/JsonCodec.h"

#include <gtest/gtest.h>

namespace lumora::server::test {
namespace {

// Starts from an explicit array, so an empty list is sent as [] and not as null.
Json::Value ids(std::initializer_list<const char*> list) {
    Json::Value a(Json::arrayValue);
    for (const char* s : list)
        a.append(s);
    return a;
}

class GiftTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.start();
        // Set before the sign-ups, so that accounts and gifts all fall on a known day.
        setDay(20000);
        alice.signUpAndLogin();
        alice.connect("fb-alice", 100000, 0);
        bob.signUpAndLogin();
        bob.connect("fb-bob", 100000, 0);
    }
    // Turns a day number into seconds, one hour into that day: 20000 * 86400 + 3600 = 1728003600.
    // Staying clear of midnight keeps the requests that follow within the same day.
    void setDay(std::int64_t day) {
        Json::Value now(Json::objectValue);
        now["now"] = static_cast<Json::Int64>(day * 86400 + 3600);
        ASSERT_EQ(server.post("/admin/clock", JsonCodec::write(now)).status, 200);
    }
    // The key receviceFacebookIds is part of the request format and has to keep this spelling.
    Json::Value send(TestPlayer& from, Json::Value to) {
        Json::Value d(Json::objectValue);
        d["productId"] = 1;
        d["receviceFacebookIds"] = std::move(to);
        return from.call("/gift", "GIFT__SEND", d);
    }
    // Asks without sending anything; the answer maps each receiver id to true or false.
    Json::Value allowed(TestPlayer& from, Json::Value to) {
        Json::Value d(Json::objectValue);
        d["receviceFacebookIds"] = std::move(to);
        return from.call("/gift", "GIFT__CHECK_ALLOW_SEND", d);
    }

    // Declared first because both players are constructed with it.
    ServerProcess server{{"--test-clock"}};
    TestPlayer alice{server, "alice-phone"};
    TestPlayer bob{server, "bob-phone"};
};

TEST_F(GiftTest, GiftTravelsFromOnePlayerToAnotherAndIsAcceptedOnce) {
    EXPECT_TRUE(allowed(alice, ids({"fb-bob"}))["data"]["result"]["fb-bob"].asBool());
    Json::Value sent = send(alice, ids({"fb-bob"}));
    ASSERT_EQ(sent["result"].asString(), "OK") << sent;
    EXPECT_EQ(sent["data"]["sent"][0].asString(), "fb-bob");

    Json::Value gifts = bob.call("/gift", "GIFT__GET");
    ASSERT_EQ(gifts["data"]["gifts"].size(), 1u) << gifts;
    const Json::Value& gift = gifts["data"]["gifts"][0];
    EXPECT_EQ(gift["senderFacebookId"].asString(), "fb-alice");
    EXPECT_EQ(gift["senderUsername"].asString(), "name-fb-alice");
    EXPECT_EQ(gift["productItem"][0]["amount"].asInt64(), 100000);
    EXPECT_EQ(gift["productItem"][0]["type"].asString(), "PROFILE_ITEM");
    // A sent gift shows up for its receiver only, not in the sender's own list.
    EXPECT_TRUE(alice.call("/gift", "GIFT__GET")["data"]["gifts"].empty());

    Json::Value accept(Json::objectValue);
    // Appending to a member that does not exist yet turns it into an array.
    accept["giftIds"].append(gift["giftId"]);
    // only the receiver can accept it
    EXPECT_EQ(alice.call("/gift", "GIFT__ACCEPT", accept)["data"]["failed"].size(), 1u);
    Json::Value a = bob.call("/gift", "GIFT__ACCEPT", accept);
    EXPECT_EQ(a["result"].asString(), "OK");
    EXPECT_TRUE(a["data"]["failed"].empty()) << "an empty failed list lets the client credit the gift";
    // Accepting again lists the gift as failed, which keeps a repeated request from crediting it
    // twice.
    EXPECT_EQ(bob.call("/gift", "GIFT__ACCEPT", accept)["data"]["failed"].size(), 1u);
    EXPECT_TRUE(bob.call("/gift", "GIFT__GET")["data"]["gifts"].empty());
    // the coins come with the client's record, not with the accept
    EXPECT_EQ(bob.state()["profile"]["coin"].asInt64(), 100000);
}

TEST_F(GiftTest, OneGiftPerSenderAndReceiverPerDay) {
    // fb-carol has no account at this point and still counts as sent.
    ASSERT_EQ(send(alice, ids({"fb-bob", "fb-carol"}))["data"]["sent"].size(), 2u);
    Json::Value again = send(alice, ids({"fb-bob"}));
    EXPECT_EQ(again["data"]["failed"][0].asString(), "fb-bob");
    // Covers three cases at once: bob already got a gift today, dave did not, and alice is the
    // sender herself.
    Json::Value check = allowed(alice, ids({"fb-bob", "fb-dave", "fb-alice"}));
    EXPECT_FALSE(check["data"]["result"]["fb-bob"].asBool());
    EXPECT_TRUE(check["data"]["result"]["fb-dave"].asBool());
    EXPECT_FALSE(check["data"]["result"]["fb-alice"].asBool()) << "no gifts to oneself";
    // someone else may still give bob a gift today, and alice may again tomorrow
    EXPECT_EQ(send(bob, ids({"fb-alice"}))["data"]["sent"].size(), 1u);
    setDay(20001);
    EXPECT_EQ(send(alice, ids({"fb-bob"}))["data"]["sent"].size(), 1u);
    // One gift from each day: the refused repeat added nothing, and the first gift is still
    // waiting on the second day.
    EXPECT_EQ(bob.call("/gift", "GIFT__GET")["data"]["gifts"].size(), 2u);
}

TEST_F(GiftTest, PermissionForEveryFriendOfALargeFriendListInOneRequest) {
    // the client asks about all friends at once, in its indented JSON: 5000 friends make
    // a body of well over 100 KiB
    send(alice, ids({"fb-bob"}));
    Json::Value envelope(Json::objectValue);
    envelope["requestCode"] = "GIFT__CHECK_ALLOW_SEND";
    envelope["data"] = alice.data();
    // The ids are 15 digits long, from 100001000000000 upwards; the first one is checked below.
    for (int i = 0; i < 4999; ++i)
        envelope["data"]["receviceFacebookIds"].append("10000" + std::to_string(1000000000 + i));
    // Placed last, as number 5000, so the check on bob also shows that the end of the list was
    // handled.
    envelope["data"]["receviceFacebookIds"].append("fb-bob");
    std::string body = Json::StyledWriter().write(envelope);
    // Guards the test itself: a smaller body would no longer exercise the large request.
    ASSERT_GT(body.size(), 100u * 1024);
    HttpResult r = server.post("/gift", body);
    ASSERT_EQ(r.status, 200) << r.body.substr(0, 200);
    Json::Value answer = r.json()["data"]["result"];
    EXPECT_EQ(answer.size(), 5000u);
    EXPECT_TRUE(answer["100001000000000"].asBool());
    EXPECT_FALSE(answer["fb-bob"].asBool());
}

TEST_F(GiftTest, GiftToAFriendWhoDoesNotPlayYetWaitsForTheAccount) {
    send(alice, ids({"fb-carol"}));
    TestPlayer carol(server, "carol-phone");
    carol.signUpAndLogin();
    // Signing up alone does not reveal the gift, since it is addressed to the social id; it
    // appears after connect() ties that id to the account.
    EXPECT_TRUE(carol.call("/gift", "GIFT__GET")["data"]["gifts"].empty());
    carol.connect("fb-carol", 100000, 0);
    Json::Value gifts = carol.call("/gift", "GIFT__GET");
    ASSERT_EQ(gifts["data"]["gifts"].size(), 1u);
    Json::Value decline(Json::objectValue);
    decline["giftIds"].append(gifts["data"]["gifts"][0]["giftId"]);
    EXPECT_EQ(carol.call("/gift", "GIFT__DECLINE", decline)["result"].asString(), "OK");
    EXPECT_TRUE(carol.call("/gift", "GIFT__GET")["data"]["gifts"].empty());
}

TEST_F(GiftTest, SendingRefusesUnknownProductsAndPlayersWithoutSocialAccount) {
    Json::Value d(Json::objectValue);
    d["productId"] = 99;
    d["receviceFacebookIds"] = ids({"fb-bob"});
    // The receiver is valid, so the unknown product alone makes the whole request fail.
    EXPECT_EQ(alice.call("/gift", "GIFT__SEND", d)["result"].asString(), "GIFT__UNKNOWN_PRODUCT");
    TestPlayer guest(server, "guest");
    guest.signUpAndLogin();
    // Product and receiver are the ones that work for alice, which leaves the sender's missing
    // social account as the reason.
    EXPECT_EQ(send(guest, ids({"fb-bob"}))["result"].asString(), "GIFT__SENDER_NOT_CONNECTED");
}

} // namespace
} // namespace lumora::server::test
