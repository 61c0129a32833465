/*
 * Sends spin records and room requests from one signed-up player to a live server process and
 * compares both the answers and the stored state with the expected totals. Each test has a fixture
 * of its own, hence a new server, a new database and a player starting at 100000 coins
 * (hundredths), so transaction ids need to differ only within a test. Stored values are read back
 * through player.state(), which asks the server's admin path, not from anything the client
 * remembers.
 */
#include "ServerProcess.h"
#include "TestPlayer.h"

#include <gtest/gtest.h>

namespace lumora::server::test {
namespace {

class RecordTest : public ::testing::Test {
protected:
    // The server has to be listening before signUpAndLogin(), which sends its requests at once.
    void SetUp() override {
        server.start();
        player.signUpAndLogin();
    }
    std::int64_t coins() { return player.state()["profile"]["coin"].asInt64(); }
    // The index is the place in the list, not the roomId: room 1 is at 0, room 2 at 1.
    Json::Value room(int index) { return player.state()["profile"]["roomList"][index]; }

    // Must stay above player, whose initializer takes the address of this member.
    ServerProcess server;
    TestPlayer player{server, "spinner"};
};

TEST_F(RecordTest, SpinRecordsAreAppliedOnceEvenWhenSentTwice) {
    // a spin: bet 30 coins in room 1 (room value = new total 30), then a win of 12.5
    ASSERT_EQ(player.record(1700000000001, -3000.0, 3000.0, 1, 3000.0)["result"].asString(), "OK");
    ASSERT_EQ(player.record(1700000000002, 1250.0, 0.0)["result"].asString(), "OK");
    // the answer of the first was lost: the client sends both again
    Json::Value repeat = player.record(1700000000001, -3000.0, 3000.0, 1, 3000.0);
    EXPECT_EQ(repeat["result"].asString(), "OK");
    EXPECT_TRUE(repeat["data"]["repeated"].asBool());
    EXPECT_EQ(player.record(1700000000002, 1250.0, 0.0)["result"].asString(), "OK");

    Json::Value state = player.state();
    // This gives 98250; with both repeats applied as well it would be 96500.
    EXPECT_EQ(state["profile"]["coin"].asInt64(), 100000 - 3000 + 1250);
    EXPECT_EQ(state["profile"]["experience"].asInt64(), 3000);
    EXPECT_EQ(state["profile"]["roomList"][0]["experience"].asInt64(), 3000);
    EXPECT_EQ(state["records"].size(), 2u);
}

TEST_F(RecordTest, RecordsSentAcrossARestartAreKeptAndStillAppliedOnce) {
    ASSERT_EQ(player.record(10, -1000.0, 1000.0, 1, 1000.0)["result"].asString(), "OK");
    // The folder, and the database in it, outlives stop(), so the next start() opens the same
    // data.
    ASSERT_EQ(server.stop(), 0) << server.log();
    server.start();
    // the in-flight record is sent again after the restart, then the next one
    EXPECT_EQ(player.record(10, -1000.0, 1000.0, 1, 1000.0)["result"].asString(), "OK");
    EXPECT_EQ(player.record(11, -1000.0, 1000.0, 1, 2000.0)["result"].asString(), "OK");
    // Three sends but two transaction ids: 98000, where counting the repeat would leave 97000.
    EXPECT_EQ(coins(), 100000 - 2000);
    EXPECT_EQ(room(0)["experience"].asInt64(), 2000);
}

TEST_F(RecordTest, RecordThatWouldMakeCoinsNegativeIsAppliedToZeroAndFlagged) {
    Json::Value a = player.record(20, -250000.0, 0.0);
    EXPECT_EQ(a["result"].asString(), "OK") << "kept, so the client does not resend it for ever";
    EXPECT_EQ(coins(), 0);
    Json::Value rec = player.state()["records"][0];
    EXPECT_EQ(rec["coinGain"].asInt64(), -250000);
    // The record keeps the gain as sent and, apart from it, what was really taken: the whole
    // balance of 100000, not 250000.
    EXPECT_EQ(rec["appliedCoin"].asInt64(), -100000);
    // Masked, so that other flag bits may be set without failing the test.
    EXPECT_EQ(rec["flags"].asInt() & 1, 1);
}

TEST_F(RecordTest, RoomReachingItsCapBecomesUpgradeableAndStopsThere) {
    // cap of star level 0 is 10000; 9000 so far, then a bet of 3000 of which 1000 fitted
    ASSERT_EQ(player.record(30, -9000.0, 9000.0, 1, 9000.0)["result"].asString(), "OK");
    ASSERT_EQ(player.record(31, -3000.0, 3000.0, 1, 1000.0)["result"].asString(), "OK");
    // 9000 + 1000 = 10000, exactly the cap.
    EXPECT_EQ(room(0)["experience"].asInt64(), 10000);
    EXPECT_EQ(room(0)["status"].asString(), "ROOM__UPGRADEABLE");
    // further spins in the upgradeable room add nothing (the client sends 0 fitted)
    ASSERT_EQ(player.record(32, -3000.0, 3000.0, 1, 0.0)["result"].asString(), "OK");
    EXPECT_EQ(room(0)["experience"].asInt64(), 10000);
}

TEST_F(RecordTest, RoomActionsUnlockByLevelButNotByAnUnpaidPurchase) {
    Json::Value unlock(Json::objectValue);
    unlock["roomId"] = 2;
    unlock["isUnlock"] = true;
    unlock["unlockStatus"] = "ROOM__UNLOCK_BY_IAP";
    Json::Value a = player.call("/room", "ROOM__UPDATE", unlock);
    EXPECT_EQ(a["result"].asString(), "OK");
    EXPECT_EQ(a["data"]["flags"].asInt(), 1);
    EXPECT_EQ(room(1)["status"].asString(), "");

    unlock["unlockStatus"] = "ROOM__UNLOCK_BY_LEVEL";
    EXPECT_EQ(player.call("/room", "ROOM__UPDATE", unlock)["result"].asString(), "OK");
    EXPECT_EQ(room(1)["status"].asString(), "ROOM__ACTIVE");

    unlock["unlockStatus"] = "ROOM__SOMETHING";
    // An unknown unlockStatus is refused outright, unlike the unknown room below, which is
    // answered OK with a flag.
    EXPECT_EQ(player.call("/room", "ROOM__UPDATE", unlock)["result"].asString(), "REQUEST__BAD_FIELD");
    unlock["unlockStatus"] = "ROOM__UNLOCK_BY_LEVEL";
    // a room this server does not run is kept and flagged, so the client's queue moves on
    unlock["roomId"] = 99;
    Json::Value unknown = player.call("/room", "ROOM__UPDATE", unlock);
    EXPECT_EQ(unknown["result"].asString(), "OK");
    EXPECT_EQ(unknown["data"]["flags"].asInt(), 2);
    Json::Value events = player.state()["roomEvents"];
    // ASSERT and not EXPECT: on an empty list the unsigned size() - 1 below would wrap round.
    ASSERT_FALSE(events.empty()) << player.state();
    EXPECT_EQ(events[events.size() - 1]["roomId"].asInt(), 99);
}

TEST_F(RecordTest, ProfileRecordWithoutRoomAndWithUnknownRoom) {
    ASSERT_EQ(player.record(40, 500.0, 0.0)["result"].asString(), "OK");
    Json::Value a = player.record(41, 500.0, 10.0, 42, 10.0);
    EXPECT_EQ(a["result"].asString(), "OK");
    EXPECT_EQ(a["data"]["flags"].asInt() & 2, 2);
    // 100000 + 500 + 500: the unknown room 42 does not hold back the coins of its record.
    EXPECT_EQ(coins(), 101000);
}

} // namespace
} // namespace lumora::server::test
