// Send jobs through CQMHttp's dispatcher to the reference server on loopback: a batch of
// cross-sell list requests queued at once and waited for. The worker pauses 10 ms after each
// successful job, which bounds the rate; "attempt_us" is the time of one attempt itself
// (session, form, request, answer).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "LumoraServerProcess.h"
#include "QMFoundation/QMHttp/CQMHttp.h"

namespace {

LumoraServerProcess* server() {
    static std::unique_ptr<LumoraServerProcess> process = [] {
        auto p = std::make_unique<LumoraServerProcess>();
        if (!p->start()) p.reset();
        return p;
    }();
    return process.get();
}

void BM_SendJobsThroughDispatcher(benchmark::State& state) {
    LumoraServerProcess* peer = server();
    if (!peer) {
        state.SkipWithError("reference server did not start");
        return;
    }
    const std::string url = peer->url() + "/r/list.php";
    const QMFramework::QMHttpFields fields = {
        {"data", R"({"app_id":"bench","unique_id":"device-1","action":"list","place_id":"1"})"}};
    QMFramework::CQMHttp http(10, 0);
    http.Start();
    const int batch = static_cast<int>(state.range(0));
    std::int64_t jobs = 0, failures = 0, attemptMicros = 0;
    for (auto _ : state) {
        std::vector<QMFramework::JobOutput<QMFramework::QMHttpOutputParam>> outputs;
        outputs.reserve(batch);
        for (int i = 0; i < batch; ++i) outputs.push_back(http.Send(url, fields, nullptr));
        for (auto& out : outputs) {
            out.Wait(30000);
            ++jobs;
            if (out.output->result != 0 || out.output->httpStatus != 200) ++failures;
            attemptMicros += out.output->endTime - out.output->startTime;
        }
    }
    state.SetItemsProcessed(jobs);
    state.counters["failures"] = static_cast<double>(failures);
    state.counters["attempt_us"] = jobs ? static_cast<double>(attemptMicros) / jobs : 0.0;
}
BENCHMARK(BM_SendJobsThroughDispatcher)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
