#include "server/store/CommitGroup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace lumora::server {
namespace {

// Each waiter "commits" (takes the next number) and waits; the flush reports the last
// number committed when it began. A waiter released by a flush that began before its
// commit would see a smaller number than its own.
TEST(CommitGroupTest, AWaiterIsReleasedOnlyByAFlushThatBeganAfterItAndFlushesAreShared) {
    std::atomic<std::uint64_t> committed{0};
    std::atomic<int> flushes{0};
    CommitGroup group([&] {
        ++flushes;
        std::uint64_t seen = committed.load();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        return seen;
    });
    constexpr int kThreads = 16, kEach = 40;
    std::atomic<int> early{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                std::uint64_t mine = ++committed;
                if (group.waitDurable() < mine)
                    ++early;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(early.load(), 0);
    EXPECT_LT(flushes.load(), kThreads * kEach);
}

TEST(CommitGroupTest, AFailedFlushFailsItsWaitersAndTheNextFlushRunsAgain) {
    int calls = 0;
    CommitGroup group([&]() -> std::uint64_t {
        if (++calls == 1)
            throw std::runtime_error("disk gone");
        return 7;
    });
    EXPECT_THROW(group.waitDurable(), std::runtime_error);
    EXPECT_EQ(group.waitDurable(), 7u);
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace lumora::server
