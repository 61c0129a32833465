#include "server/store/SqliteStorage.h"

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

} // namespace
} // namespace lumora::server
