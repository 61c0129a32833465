#include "ServerProcess.h"
#include "TestPlayer.h"
#include "server/api/JsonCodec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace lumora::server::test {
namespace {

// SIGTERM while clients are sending records: the server exits 0, every answer that was
// sent is whole, and every record answered "OK" is in the database after a restart.
TEST(ShutdownTest, SigtermWithRequestsInFlightKeepsEveryAnsweredRecord) {
    ServerProcess server;
    server.start();
    TestPlayer player(server, "stopping");
    player.signUpAndLogin();

    constexpr int kThreads = 4;
    constexpr int kPerThread = 200; // stays below the admin document's record limit
    std::mutex mutex;
    std::condition_variable progress;
    std::set<std::int64_t> answeredOk;
    std::vector<std::string> broken;
    int answered = 0;

    std::vector<std::thread> clients;
    for (int t = 0; t < kThreads; ++t)
        clients.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                std::int64_t id = 1000000 * (t + 1) + i;
                Json::Value envelope(Json::objectValue);
                envelope["requestCode"] = "PROFILE__UPDATE";
                envelope["data"] = player.data();
                envelope["data"]["type"] = "UPDATE_GAME_RESULT";
                envelope["data"]["transactionId"] = static_cast<Json::Int64>(id);
                envelope["data"]["coinGain"] = 100.0;
                envelope["data"]["expGain"] = 0.0;
                HttpResult r;
                try {
                    r = server.post("/profile", JsonCodec::write(envelope));
                } catch (const std::exception&) {
                    break; // refused or cut: the server is going or gone
                }
                std::lock_guard lock(mutex);
                auto length = r.headers.find("Content-Length");
                auto doc = JsonCodec::parse(r.body);
                if (r.status != 200 || length == r.headers.end() || length->second != std::to_string(r.body.size()) ||
                    !doc || (*doc)["result"].asString() != "OK")
                    broken.push_back(std::to_string(r.status) + " " + r.body);
                else
                    answeredOk.insert(id);
                ++answered;
                progress.notify_all();
            }
        });
    {
        std::unique_lock lock(mutex);
        progress.wait(lock, [&] { return answered >= 40; });
    }
    EXPECT_EQ(server.stop(), 0) << server.log();
    for (auto& c : clients)
        c.join();
    EXPECT_TRUE(broken.empty()) << broken.size() << " answers not whole, first: " << broken.front();

    server.start();
    Json::Value state = player.state();
    std::set<std::int64_t> stored;
    for (const auto& r : state["records"])
        stored.insert(r["transactionId"].asInt64());
    for (std::int64_t id : answeredOk)
        EXPECT_TRUE(stored.count(id)) << "record " << id << " was answered OK but is not kept";
    // a record whose answer was lost in the stop may be kept too, but then it counts
    EXPECT_EQ(state["profile"]["coin"].asInt64(), 100000 + 100 * static_cast<std::int64_t>(stored.size()));
}

} // namespace
} // namespace lumora::server::test
