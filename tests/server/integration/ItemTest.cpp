/*
 * Runs a server with one player who buys and uses an item through "/item". Two purchases empty the
 * purse, a table of requests is refused, and a last use spends keys. The steps share one player,
 * so the expected balances hold only in this order.
 */
#include "ServerProcess.h"
#include "TestPlayer.h"

#include <gtest/gtest.h>

namespace lumora::server::test {
namespace {

// In-game products bought with coins, and the items they grant.
TEST(ItemTest, BuyingTakesThePriceGrantsTheItemsAndRefusalsChangeNothing) {
    ServerProcess server;
    server.start();
    TestPlayer player(server, "shopper");
    player.signUpAndLogin(); // 1,000 coins; the key costs 500 and gives two keys (item 2)

    auto buy = [&](int productId) {
        Json::Value d(Json::objectValue);
        d["productId"] = productId;
        return player.call("/item", "ITEM__PRODUCT_BUY", d);
    };
    auto use = [&](int itemId, int amount) {
        Json::Value d(Json::objectValue);
        d["itemId"] = itemId;
        d["amount"] = amount;
        return player.call("/item", "ITEM__USE", d);
    };
    auto keys = [&] {
        Json::Value state = player.state();
        for (const auto& i : state["items"])
            if (i["itemId"].asInt() == 2)
                return i["amount"].asInt64();
        // The cast gives both returns the same type, as the lambda's deduced return type requires;
        // no entry counts as zero.
        return Json::Int64(0);
    };

    Json::Value bought = buy(101);
    ASSERT_EQ(bought["result"].asString(), "OK") << bought;
    EXPECT_EQ(bought["data"]["coin"].asInt64(), 50000);
    EXPECT_EQ(keys(), 2);
    // 50,000 left minus the price of 50,000 is 0, so the next purchase must fail.
    EXPECT_EQ(buy(101)["data"]["coin"].asInt64(), 0);
    EXPECT_EQ(keys(), 4);

    // The requests run while the table is filled, in the order written, so the state read after
    // the loop reflects all six.
    struct Refusal {
        const char* name;
        Json::Value answer;
        const char* result;
    } refusals[] = {
        {"not enough coins", buy(101), "ITEM__NOT_ENOUGH_COIN"},
        {"unknown product", buy(999), "ITEM__UNKNOWN_PRODUCT"},
        {"an in-app product is not sold for coins", buy(1), "ITEM__UNKNOWN_PRODUCT"},
        {"more than held", use(2, 5), "ITEM__NOT_ENOUGH"},
        {"an item never held", use(3, 1), "ITEM__NOT_ENOUGH"},
        {"nothing to use", use(2, 0), "REQUEST__BAD_FIELD"},
    };
    for (const auto& r : refusals)
        EXPECT_EQ(r.answer["result"].asString(), r.result) << r.name << ": " << r.answer;
    EXPECT_EQ(player.state()["profile"]["coin"].asInt64(), 0);
    EXPECT_EQ(keys(), 4);

    // The answer carries what remains: 4 held minus 3 used is 1.
    Json::Value used = use(2, 3);
    EXPECT_EQ(used["data"]["amount"].asInt64(), 1) << used;
    EXPECT_EQ(keys(), 1);
}

} // namespace
} // namespace lumora::server::test
