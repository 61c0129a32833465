#include "server/store/SqliteStorage.h"

#include <Poco/Exception.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lumora::server {
namespace {

// While the writer is busy with one record and more records queue behind it, work a player
// waits on (a login) runs next, not after the queued records.
TEST(SqliteStorageTest, OtherWorkGoesAheadOfQueuedRecords) {
    auto folder = std::filesystem::temp_directory_path() / ("lumora-sqlite-lanes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        SqliteStorage storage((folder / "lanes.db").string());
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<int> order{0};
        std::atomic<bool> writerBusy{false};
        std::thread first([&] {
            storage.transactRecord([&](StorageTransaction&) {
                writerBusy = true;
                released.wait();
                ++order;
            });
        });
        while (!writerBusy)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        constexpr int kRecords = 16;
        std::vector<std::thread> records;
        std::vector<int> recordTurns(kRecords);
        for (int i = 0; i < kRecords; ++i)
            records.emplace_back([&, i] { storage.transactRecord([&](StorageTransaction&) { recordTurns[i] = ++order; }); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let them queue
        int loginTurn = 0;
        std::thread login([&] { storage.transact([&](StorageTransaction&) { loginTurn = ++order; }); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        release.set_value();
        first.join();
        login.join();
        for (auto& t : records)
            t.join();
        EXPECT_EQ(loginTurn, 2);
        for (int turn : recordTurns)
            EXPECT_GT(turn, 2);
    }
    std::filesystem::remove_all(folder);
}

// The writer keeps its statements compiled: one that failed (a second player with the same
// social id) is ready again for the next unit, and its failure rolled back only its unit.
TEST(SqliteStorageTest, AFailedStatementLeavesTheKeptStatementUsable) {
    auto folder = std::filesystem::temp_directory_path() / ("lumora-sqlite-kept-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        SqliteStorage storage((folder / "kept.db").string());
        auto create = [&](const std::string& facebookId) {
            std::int64_t id = 0;
            storage.transact([&](StorageTransaction& tx) {
                PlayerRow p;
                p.facebookId = facebookId;
                id = tx.createPlayer(p);
            });
            return id;
        };
        const std::int64_t first = create("fb-1");
        EXPECT_THROW(create("fb-1"), Poco::Exception);
        const std::int64_t second = create("fb-2");
        EXPECT_GT(second, first);
        storage.transact([&](StorageTransaction& tx) {
            EXPECT_EQ(tx.playerByFacebookId("fb-1"), first);
            EXPECT_EQ(tx.playerByFacebookId("fb-2"), second);
            EXPECT_EQ(tx.player(second)->facebookId, "fb-2");
        });
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace lumora::server
