#include "PostgresCluster.h"
#include "ServerProcess.h"
#include "TestPlayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace lumora::server::test {
namespace {

// Two server processes sharing one PostgreSQL database, as when one machine is not
// enough: a player may reach either, and every rule holds across both.
class PostgresTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PostgresCluster::available())
            GTEST_SKIP() << "PostgreSQL server programs (initdb, pg_ctl) are not installed";
        ASSERT_TRUE(cluster.start()) << cluster.error();
        // fewer connections than concurrent requests: requests wait for a connection
        first = std::make_unique<ServerProcess>(std::vector<std::string>{"--db-connections=1"}, cluster.connection());
        second = std::make_unique<ServerProcess>(std::vector<std::string>{}, cluster.connection());
        first->start();
        second->start();
    }

    PostgresCluster cluster;
    std::unique_ptr<ServerProcess> first, second;
};

TEST_F(PostgresTest, PlayersRecordsAndGiftsAreSharedByBothServers) {
    TestPlayer alice(*first, "pg-alice");
    alice.signUpAndLogin();
    alice.connect("fb-pg-alice", 100000, 0);
    ASSERT_EQ(alice.record(1, -1000.0, 1000.0, 1, 1000.0)["result"].asString(), "OK");
    // the same record reaches the other server (a retry after a lost answer)
    alice.useServer(*second);
    Json::Value repeat = alice.record(1, -1000.0, 1000.0, 1, 1000.0);
    EXPECT_TRUE(repeat["data"]["repeated"].asBool()) << repeat;
    EXPECT_EQ(alice.state()["profile"]["coin"].asInt64(), 99000);

    TestPlayer bob(*second, "pg-bob");
    bob.signUpAndLogin();
    bob.connect("fb-pg-bob", 100000, 0);
    Json::Value send(Json::objectValue);
    send["productId"] = 1;
    send["receviceFacebookIds"].append("fb-pg-bob");
    alice.useServer(*first);
    ASSERT_EQ(alice.call("/gift", "GIFT__SEND", send)["data"]["sent"].size(), 1u);
    alice.useServer(*second);
    EXPECT_EQ(alice.call("/gift", "GIFT__SEND", send)["data"]["failed"].size(), 1u) << "one per day, on any server";
    EXPECT_EQ(bob.call("/gift", "GIFT__GET")["data"]["gifts"].size(), 1u);

    // the data outlives both servers
    EXPECT_EQ(first->stop(), 0);
    EXPECT_EQ(second->stop(), 0);
    first->start();
    alice.useServer(*first);
    EXPECT_EQ(alice.state()["profile"]["coin"].asInt64(), 99000);
}

TEST_F(PostgresTest, ConcurrentRecordsOnBothServersAreEachAppliedOnce) {
    TestPlayer player(*first, "pg-busy");
    player.signUpAndLogin();
    constexpr int kRecords = 40;
    auto sendAll = [&](ServerProcess& server) {
        TestPlayer same(server, "pg-busy");
        same.setUserId(player.userId());
        for (int i = 1; i <= kRecords; ++i)
            EXPECT_EQ(same.record(i, 100.0, 10.0, 1, 10.0 * i)["result"].asString(), "OK");
    };
    // every record goes to both servers at the same time, twice over
    std::thread a([&] { sendAll(*first); }), b([&] { sendAll(*second); }), c([&] { sendAll(*first); }),
        d([&] { sendAll(*second); });
    a.join();
    b.join();
    c.join();
    d.join();
    Json::Value state = player.state();
    EXPECT_EQ(state["profile"]["coin"].asInt64(), 100000 + 100 * kRecords);
    EXPECT_EQ(state["profile"]["experience"].asInt64(), 10 * kRecords);
    EXPECT_EQ(state["records"].size(), static_cast<Json::ArrayIndex>(kRecords));
    EXPECT_EQ(state["profile"]["roomList"][0]["experience"].asInt64(), 10 * kRecords);
}

TEST_F(PostgresTest, ServersCarryOnAfterTheDatabaseRestarts) {
    TestPlayer player(*second, "pg-restart");
    player.signUpAndLogin();
    // several pooled connections, all dropped by the restart
    std::vector<std::thread> busy;
    for (int t = 0; t < 4; ++t)
        busy.emplace_back([&, t] { player.record(100 + t, 100.0, 0.0); });
    for (auto& t : busy)
        t.join();
    ASSERT_TRUE(cluster.restart()) << cluster.error();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(player.record(200 + i, 100.0, 0.0)["result"].asString(), "OK") << "record " << i;
    EXPECT_EQ(player.state()["profile"]["coin"].asInt64(), 100000 + 100 * 12);
}

// Records are answered only once they are out of the database's memory (the cluster runs
// without fsync, so its written files outlive a kill): killing the database right after
// the answers keeps every one of them.
TEST_F(PostgresTest, EveryAnsweredRecordSurvivesAKilledDatabase) {
    constexpr int kPlayers = 8, kEach = 25;
    std::vector<TestPlayer> players;
    for (int p = 0; p < kPlayers; ++p) {
        players.emplace_back(*second, "pg-kill-" + std::to_string(p));
        players.back().signUpAndLogin();
    }
    std::vector<std::thread> senders;
    std::atomic<int> ok{0};
    for (int p = 0; p < kPlayers; ++p)
        senders.emplace_back([&, p] {
            for (int i = 0; i < kEach; ++i)
                if (players[p].record(1 + i, 100.0, 0.0)["result"].asString() == "OK")
                    ++ok;
        });
    for (auto& t : senders)
        t.join();
    ASSERT_EQ(ok.load(), kPlayers * kEach);
    ASSERT_TRUE(cluster.crash()) << cluster.error();
    for (auto& player : players) {
        Json::Value state = player.state();
        EXPECT_EQ(state["records"].size(), static_cast<Json::ArrayIndex>(kEach)) << player.deviceId();
        EXPECT_EQ(state["profile"]["coin"].asInt64(), 100000 + 100 * kEach) << player.deviceId();
    }
}

// Sockets and files the process holds.
std::size_t openFiles(pid_t pid) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
        ++n;
    return n;
}

TEST_F(PostgresTest, RequestsWaitOutAnOutageAndNoConnectionIsLeaked) {
    TestPlayer player(*second, "pg-outage");
    player.signUpAndLogin();
    constexpr int kThreads = 8, kEach = 6;
    // as many pooled connections as requests will run at once
    std::vector<std::thread> warm;
    for (int t = 0; t < kThreads; ++t)
        warm.emplace_back([&, t] { player.record(300 + t, 100.0, 0.0); });
    for (auto& t : warm)
        t.join();
    const std::size_t before = openFiles(second->pid());

    ASSERT_TRUE(cluster.stop()) << cluster.error();
    std::thread back([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        EXPECT_TRUE(cluster.resume());
    });
    // requests keep arriving during the outage; each waits and is then applied
    std::vector<std::thread> during;
    std::atomic<int> ok{0};
    for (int t = 0; t < kThreads; ++t)
        during.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                if (player.record(400 + t * kEach + i, 100.0, 0.0)["result"].asString() == "OK")
                    ++ok;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    for (auto& t : during)
        t.join();
    back.join();
    EXPECT_EQ(ok.load(), kThreads * kEach);
    EXPECT_EQ(player.state()["profile"]["coin"].asInt64(), 100000 + 100 * (kThreads + kThreads * kEach));
    // the pool opened its connections again (it may hold up to 16 where 8 were open); a
    // leak would leave one socket for every request that met the outage
    EXPECT_LE(openFiles(second->pid()), before + 8);
}

TEST_F(PostgresTest, ADeviceSigningUpOnBothServersAtOnceGetsOnePlayer) {
    // a sign-up retried on the other server while the first is still running
    constexpr int kDevices = 30;
    std::vector<std::int64_t> viaFirst(kDevices), viaSecond(kDevices);
    auto signUp = [](ServerProcess& server, int i) {
        Json::Value d(Json::objectValue);
        d["deviceId"] = "pg-twin-" + std::to_string(i);
        d["platform"] = "ANDROID";
        return server.call("/user", "USER__SIGNUP", d)["data"]["userId"].asInt64();
    };
    std::thread a([&] {
        for (int i = 0; i < kDevices; ++i)
            viaFirst[i] = signUp(*first, i);
    });
    std::thread b([&] {
        for (int i = 0; i < kDevices; ++i)
            viaSecond[i] = signUp(*second, i);
    });
    a.join();
    b.join();
    for (int i = 0; i < kDevices; ++i) {
        TestPlayer device(*first, "pg-twin-" + std::to_string(i));
        EXPECT_EQ(viaFirst[i], viaSecond[i]) << "device " << i;
        EXPECT_EQ(device.state()["profile"]["userId"].asInt64(), viaFirst[i]) << "device " << i;
    }
}

} // namespace
} // namespace lumora::server::test
