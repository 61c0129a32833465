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

// Callers queued together are committed as one batch and woken by each other: every caller
// returns, with its own outcome, and a failing unit takes only its own change back.
TEST(SqliteStorageTest, EveryCallerOfABatchGetsItsOwnOutcome) {
    auto folder = std::filesystem::temp_directory_path() / ("lumora-sqlite-batch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        SqliteStorage storage((folder / "batch.db").string());
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<bool> writerBusy{false};
        std::thread holder([&] {
            storage.transact([&](StorageTransaction&) {
                writerBusy = true;
                released.wait();
            });
        });
        while (!writerBusy)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        constexpr int kCallers = 100; // queue behind the held unit, then run as one batch
        std::vector<std::thread> callers;
        std::vector<std::int64_t> ids(kCallers, 0);
        std::vector<std::string> errors(kCallers);
        for (int i = 0; i < kCallers; ++i)
            callers.emplace_back([&, i] {
                try {
                    storage.transactRecord([&](StorageTransaction& tx) {
                        PlayerRow p;
                        p.facebookId = "fb-" + std::to_string(i);
                        ids[i] = tx.createPlayer(p);
                        if (i % 3 == 0)
                            throw std::runtime_error("unit " + std::to_string(i));
                    });
                } catch (const std::runtime_error& e) {
                    errors[i] = e.what();
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        release.set_value();
        holder.join();
        for (auto& t : callers)
            t.join();
        storage.transact([&](StorageTransaction& tx) {
            for (int i = 0; i < kCallers; ++i) {
                const bool fails = i % 3 == 0;
                EXPECT_EQ(errors[i], fails ? "unit " + std::to_string(i) : "") << i;
                EXPECT_EQ(tx.playerByFacebookId("fb-" + std::to_string(i)).has_value(), !fails) << i;
            }
        });
    }
    std::filesystem::remove_all(folder);
}

// The log is copied back into the database file beside the writer once it passes a thousand
// pages, long before the writer would do it itself; what was written reads back whole after
// a reopen.
TEST(SqliteStorageTest, TheLogIsCheckpointedBesideTheWriter) {
    auto folder = std::filesystem::temp_directory_path() / ("lumora-sqlite-ckpt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / "ckpt.db";
    constexpr int kPlayers = 600; // two pages each at least: past the thousand
    const std::string name(5000, 'n');
    std::int64_t last = 0;
    {
        SqliteStorage storage(path.string());
        const auto before = std::filesystem::file_size(path);
        for (int i = 0; i < kPlayers; ++i)
            storage.transact([&](StorageTransaction& tx) {
                PlayerRow p;
                p.userName = name;
                p.coin = i;
                last = tx.createPlayer(p);
            });
        // well below the writer's own threshold, only the checkpoint thread grows the file
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::filesystem::file_size(path) < before + kPlayers * name.size() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_GE(std::filesystem::file_size(path), before + kPlayers * name.size());
    }
    SqliteStorage reopened(path.string());
    reopened.transact([&](StorageTransaction& tx) {
        auto p = tx.player(last);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->userName, name);
        EXPECT_EQ(p->coin, kPlayers - 1);
    });
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace lumora::server
