// The game-server request handling in-process, without HTTP: envelope parsing, the
// player check, the SQLite transaction and the answer, for a spin record and a login.
#include "server/ServerClock.h"
#include "server/ServerContext.h"
#include "server/api/GameApi.h"
#include "server/billing/PurchaseVerifier.h"
#include "server/content/Catalogue.h"
#include "server/content/PackageCatalog.h"
#include "server/store/SqliteStorage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace lumora::server;

// One signed-up player on a database in a temporary folder named after the process id. The context
// is built from references to the storage, catalogue, packages, verifier and clock, and the API
// from the context, so those must exist first and outlive them.
struct Fixture {
    std::filesystem::path folder;
    std::unique_ptr<SqliteStorage> storage;
    Catalogue catalogue;
    PackageCatalog packages{"/nonexistent", "http://127.0.0.1:1"};
    PurchaseVerifier verifier;
    ServerClock clock;
    std::unique_ptr<ServerContext> context;
    std::unique_ptr<GameApi> api;
    std::int64_t userId = 0;

    Fixture() : catalogue(Catalogue::loadFile(std::string(LUMORA_SOURCE_DIR) + "/server/catalogue.json")) {
        folder = std::filesystem::temp_directory_path() / ("lumora-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        storage = std::make_unique<SqliteStorage>((folder / "bench.db").string());
        context = std::make_unique<ServerContext>(*storage, catalogue, packages, verifier, clock, ServerSettings{});
        api = std::make_unique<GameApi>(*context);
        HttpAnswer signup = api->handle("/user", R"({"requestCode":"USER__SIGNUP","data":{"deviceId":"bench"}})");
        // Cuts the id out of the answer without a JSON parser: the key with its quotes and colon
        // is 9 characters long, and stoll stops at the first character after the digits.
        userId = std::stoll(signup.body.substr(signup.body.find("\"userId\":") + 9));
    }
    ~Fixture() {
        // Torn down against the order of construction: the API works on the context and the
        // context on the storage. The storage goes before the folder, so the database file is no
        // longer in use when it is deleted.
        api.reset();
        context.reset();
        storage.reset();
        std::filesystem::remove_all(folder);
    }
};

// Measures updates that are new each time: the transactionId counts up from 1 and can restart
// there on each run because each run builds its own Fixture. The body is put together inside the
// loop, so that string work is part of the measured time.
void BM_ProfileUpdate(benchmark::State& state) {
    Fixture f;
    std::int64_t tx = 1;
    for (auto _ : state) {
        std::string body = R"({"requestCode":"PROFILE__UPDATE","data":{"deviceId":"bench","userId":)" +
                           std::to_string(f.userId) + R"(,"type":"UPDATE_GAME_RESULT","transactionId":)" +
                           std::to_string(tx++) +
                           R"(,"expGain":3000.0,"coinGain":100.0,"roomList":[{"roomId":1,"experience":3000.0}]}})";
        HttpAnswer a = f.api->handle("/profile", body);
        benchmark::DoNotOptimize(a.body.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProfileUpdate);

// Sends transactionId 1 on each iteration, so from the second one on the handler gets a
// transaction it has already been sent. The body is built once, outside the measured loop.
void BM_RepeatedProfileUpdate(benchmark::State& state) {
    Fixture f;
    const std::string body = R"({"requestCode":"PROFILE__UPDATE","data":{"deviceId":"bench","userId":)" +
                             std::to_string(f.userId) +
                             R"(,"type":"UPDATE_GAME_RESULT","transactionId":1,"expGain":0.0,"coinGain":100.0}})";
    for (auto _ : state) {
        HttpAnswer a = f.api->handle("/profile", body);
        benchmark::DoNotOptimize(a.body.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RepeatedProfileUpdate);

// Logs in with the device id the Fixture signed up, so the player already exists.
void BM_Login(benchmark::State& state) {
    Fixture f;
    const std::string body = R"({"requestCode":"USER__LOGIN","data":{"deviceId":"bench","appVersion":"1.0"}})";
    for (auto _ : state) {
        HttpAnswer a = f.api->handle("/user", body);
        benchmark::DoNotOptimize(a.body.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Login);

} // namespace
