// Procedures per second on the database worker: one insert per procedure, a transaction
// procedure of ten inserts, a keyed read, and a write through the settings database. Real
// time, because a committed write waits for the disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "QMFoundation/QMDbModules/CDbProcedureAdaptor.h"
#include "QMFoundation/QMDbModules/CDbWorker.h"
#include "QMFoundation/QMDbModules/CTransactionProcedure.h"
#include "QMFoundation/QMUserDefault/CQMUserDefault.h"

using namespace QMFrameworkExt::DBModules;

namespace {

std::string freshFile(const std::string& name) {
    // One directory serves the whole process, so each benchmark needs its own file name. mkdtemp
    // overwrites the X characters in place, hence the writable string.
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-dbbench-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()));
    }();
    const std::string path = dir + "/" + name;
    // The library may call a benchmark function several times while it settles the iteration
    // count; without the removal, CREATE TABLE and the repeated keys would collide with the
    // previous call's file.
    std::filesystem::remove(path);
    return path;
}

std::shared_ptr<CDbWorker> openWorker(const std::string& name) {
    auto worker = std::make_shared<CDbWorker>(freshFile(name));
    worker->Init();
    CDbProcedureAdaptor create;
    create << "CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)";
    worker->Invoke(create);
    return worker;
}

void BM_InsertProcedure(benchmark::State& state) {
    auto worker = openWorker("insert.db");
    int key = 0;
    for (auto _ : state) {
        CDbProcedureAdaptor insert;
        insert << "INSERT INTO t (k, v) VALUES (?, ?)";
        // The key rises with each iteration, so no insert hits an existing primary key.
        insert.Bind(++key).Bind(std::string("value"));
        benchmark::DoNotOptimize(worker->Invoke(insert));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsertProcedure)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TransactionProcedureOfTenInserts(benchmark::State& state) {
    auto worker = openWorker("transaction.db");
    struct TenInserts : CTransactionProcedure {
        using CTransactionProcedure::CTransactionProcedure;
        // The same procedure object is invoked in every iteration, so the counter must live in it:
        // the first transaction inserts keys 1 to 10, the second 11 to 20.
        int next = 0;
        int ExecuteInTransaction(Poco::Data::Session& connection) override {
            for (int i = 0; i < 10; ++i) {
                int key = ++next;
                // use() binds key by reference, so the statement has to run while key is alive;
                // now executes it at once, inside the loop body.
                connection << "INSERT INTO t (k, v) VALUES (?, 'x')", Poco::Data::Keywords::use(key),
                    Poco::Data::Keywords::now;
            }
            return 0;
        }
    } procedure(worker);
    for (auto _ : state) benchmark::DoNotOptimize(worker->Invoke(procedure));
    // An item here is a whole transaction; multiply the rate by ten to compare it with the single
    // inserts.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TransactionProcedureOfTenInserts)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_KeyedReadProcedure(benchmark::State& state) {
    auto worker = openWorker("read.db");
    // Filled before the timed loop, so these inserts are not part of the measurement.
    for (int k = 1; k <= 1000; ++k) {
        CDbProcedureAdaptor insert;
        insert << "INSERT INTO t (k, v) VALUES (?, 'row')";
        insert.Bind(k);
        worker->Invoke(insert);
    }
    int key = 0;
    for (auto _ : state) {
        std::string value;
        CDbProcedureAdaptor read;
        read << "SELECT v FROM t WHERE k = ?";
        // Cycles through keys 1 to 1000: counter 0 reads key 1, 999 reads key 1000, and 1000
        // starts again at key 1. Every read thus finds a row.
        read.Bind(key++ % 1000 + 1).Into(value);
        benchmark::DoNotOptimize(worker->Invoke(read));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyedReadProcedure)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SettingsStoreSetInt(benchmark::State& state) {
    QMFramework::CQMUserDefault store(freshFile("settings.db"), "");
    int i = 0;
    for (auto _ : state) {
        // Only 64 keys are used, so the table stops growing after 64 sets and later ones replace
        // rows: i = 64 writes key 0 again.
        benchmark::DoNotOptimize(store.SetInt(i % 64, i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsStoreSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
