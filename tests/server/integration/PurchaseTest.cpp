/*
 * Checks how the server handles signed store purchases, using a key pair made for the test. The
 * fixture hands the public half to the server as a file, while tests sign purchase texts with the
 * private half and post them through a logged-in player. Results are judged by the answer and by
 * the player's state afterwards: coins, purchases and rooms. A final test runs a server without a
 * key, outside the fixture.
 */
#include "ServerProcess.h"
#include "TestPlayer.h"
#include "server/api/JsonCodec.h"
#include "tests/server/TestBillingKey.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lumora::server::test {
namespace {

class PurchaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        keyFile = ServerProcess::makeTempFolder("lumora-billing-") / "billing.pem";
        // The key file is written and closed before the server that is given its path starts.
        std::ofstream(keyFile) << key.publicPem();
        server = std::make_unique<ServerProcess>(std::vector<std::string>{"--billing-key=" + keyFile.string()});
        server->start();
        player = std::make_unique<TestPlayer>(*server, "buyer");
        player->signUpAndLogin();
    }
    void TearDown() override { std::filesystem::remove_all(keyFile.parent_path()); }

    // The same arguments give the same text, so a signature made from one call fits the data of
    // another; the refusal table depends on this. State 0 is a completed purchase, and the tests
    // use 1 for a refunded one.
    static std::string purchaseData(const std::string& order, const std::string& product, int state = 0) {
        Json::Value p(Json::objectValue);
        p["orderId"] = order;
        p["packageName"] = "com.dalvoro.lumora";
        p["productId"] = product;
        p["purchaseTime"] = static_cast<Json::Int64>(1700000000000);
        p["purchaseState"] = state;
        p["developerPayload"] = "payload";
        p["purchaseToken"] = "token-" + order;
        return JsonCodec::write(p);
    }
    // Data, signature and product are separate arguments so that a test can make them disagree;
    // the product is named both here and inside the signed data. Room and level matter to the room
    // products and stay 0 for coins.
    Json::Value buy(const std::string& data, const std::string& signature, const std::string& product, int room = 0,
                    int level = 0) {
        Json::Value d(Json::objectValue);
        d["signature"] = signature;
        d["purchaseData"] = data;
        d["productId"] = product;
        d["roomId"] = room;
        d["newRoomLevel"] = level;
        return player->call("/purchase", "PURCHASE__ANDROID", d);
    }
    std::int64_t coins() { return player->state()["profile"]["coin"].asInt64(); }

    TestBillingKey key;
    std::filesystem::path keyFile;
    // Held by pointer because its option needs keyFile, which SetUp fills in. The player is
    // declared after the server it talks to, so it is destroyed first.
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<TestPlayer> player;
};

TEST_F(PurchaseTest, SignedPurchaseIsCreditedOnceAndItsReplayAnsweredWithoutCredit) {
    std::string data = purchaseData("GPA.1111", "test.coins");
    Json::Value a = buy(data, key.sign(data), "test.coins");
    ASSERT_EQ(a["result"].asString(), "OK") << a;
    EXPECT_EQ(a["data"]["status"].asInt(), 0);
    EXPECT_EQ(a["data"]["orderId"].asString(), "GPA.1111");
    EXPECT_EQ(a["orderId"].asString(), "GPA.1111");
    // 100,000 at sign-up plus 500,000 and 100,000 makes 700,000, the balance that must still stand
    // after the replay and after the other player's attempt.
    EXPECT_EQ(coins(), 100000 + 500000 + 100000) << "content and bonus";

    // the device asks again (lost answer, stopped before consuming): same answer, no credit
    Json::Value again = buy(data, key.sign(data), "test.coins");
    ASSERT_EQ(again["result"].asString(), "OK") << again;
    EXPECT_EQ(again["orderId"].asString(), "GPA.1111");
    EXPECT_EQ(again["data"]["status"].asInt(), 0);
    EXPECT_TRUE(again["data"]["repeated"].asBool());
    EXPECT_EQ(coins(), 700000);
    // The replay must not add a second purchase record either.
    EXPECT_EQ(player->state()["purchases"].size(), 1u);

    // the same order from another player is refused
    TestPlayer other(*server, "other");
    other.signUpAndLogin();
    Json::Value d(Json::objectValue);
    // The signature is valid for this data, so the refusal can come only from the order having
    // been credited to the first player.
    d["signature"] = key.sign(data);
    d["purchaseData"] = data;
    d["productId"] = "test.coins";
    EXPECT_EQ(other.call("/purchase", "PURCHASE__ANDROID", d)["result"].asString(), "PURCHASE__ORDER_ALREADY_USED");
    EXPECT_EQ(coins(), 700000);
}

TEST_F(PurchaseTest, PurchasesThatFailTheCheckAreRefusedAndCreditNothing) {
    std::string data = purchaseData("GPA.2222", "test.coins");
    TestBillingKey stranger;
    // One trailing space leaves the JSON fields unchanged, so the refusal shows that the signature
    // covers the exact text and not the parsed values.
    std::string tampered = purchaseData("GPA.2222", "test.coins", 0) + " ";
    // The rows hold inputs; each purchase is sent in the loop below. Every row is wrong in one
    // respect and expects the result code for it, so a check that answers too early or too late
    // shows up as a different code.
    struct Case {
        const char* name;
        std::string data, signature, product, expected;
    } cases[] = {
        {"signed by another key", data, stranger.sign(data), "test.coins", "PURCHASE__BAD_SIGNATURE"},
        {"data changed after signing", tampered, key.sign(data), "test.coins", "PURCHASE__BAD_SIGNATURE"},
        {"signature not base64", data, "%%%not-base64%%%", "test.coins", "PURCHASE__BAD_SIGNATURE"},
        {"product differs from the data", data, key.sign(data), "test.unlock", "PURCHASE__PRODUCT_MISMATCH"},
        {"refunded purchase", purchaseData("GPA.3", "test.coins", 1), key.sign(purchaseData("GPA.3", "test.coins", 1)),
         "test.coins", "PURCHASE__NOT_PURCHASED"},
        {"unknown product", purchaseData("GPA.4", "nope"), key.sign(purchaseData("GPA.4", "nope")), "nope",
         "PURCHASE__UNKNOWN_PRODUCT"},
        {"signed data that is not JSON", "plain", key.sign("plain"), "test.coins", "PURCHASE__BAD_PURCHASE_DATA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(buy(c.data, c.signature, c.product)["result"].asString(), c.expected) << c.name;
    // Still the sign-up balance, so none of the seven refusals credited anything.
    EXPECT_EQ(coins(), 100000);
    // the refused order can still be credited once with its valid signature
    EXPECT_EQ(buy(data, key.sign(data), "test.coins")["result"].asString(), "OK");
}

TEST_F(PurchaseTest, RoomUnlockAndUpgradePurchasesChangeTheRoom) {
    std::string unlock = purchaseData("GPA.u", "test.unlock");
    ASSERT_EQ(buy(unlock, key.sign(unlock), "test.unlock", 2, 0)["result"].asString(), "OK");
    // Room 2 is the second entry of the list, hence index 1. The unlock makes it active at level
    // 0.
    Json::Value room = player->state()["profile"]["roomList"][1];
    EXPECT_EQ(room["status"].asString(), "ROOM__ACTIVE");
    EXPECT_EQ(room["level"].asInt(), 0);

    std::string upgrade = purchaseData("GPA.g", "test.upgrade");
    // Signed with SHA-256 by explicit choice, where the other purchases use the default digest of
    // sign(); the server has to accept this one too.
    ASSERT_EQ(buy(upgrade, key.sign(upgrade, EVP_sha256()), "test.upgrade", 2, 1)["result"].asString(), "OK");
    EXPECT_EQ(player->state()["profile"]["roomList"][1]["level"].asInt(), 1);

    // Both attempts use one order: first level 7 for a room at level 1, then room 9. The second
    // must be refused for its room, not as an order already used.
    std::string bad = purchaseData("GPA.b", "test.upgrade");
    EXPECT_EQ(buy(bad, key.sign(bad), "test.upgrade", 2, 7)["result"].asString(), "REQUEST__BAD_FIELD");
    EXPECT_EQ(buy(bad, key.sign(bad), "test.upgrade", 9, 1)["result"].asString(), "PURCHASE__UNKNOWN_ROOM");
}

// The signature and data are mere fillers. The expected code is "not configured" and not "bad
// signature", so the absence of a key must be reported ahead of any fault in the purchase itself.
TEST(PurchaseWithoutKeyTest, ServerWithoutBillingKeyRefusesEveryPurchase) {
    ServerProcess server;
    server.start();
    TestPlayer player(server, "buyer");
    player.signUpAndLogin();
    Json::Value d(Json::objectValue);
    d["signature"] = "c2ln";
    d["purchaseData"] = "{}";
    d["productId"] = "test.coins";
    EXPECT_EQ(player.call("/purchase", "PURCHASE__ANDROID", d)["result"].asString(), "PURCHASE__NOT_CONFIGURED");
}

} // namespace
} // namespace lumora::server::test
