#include <benchmark/benchmark.h>

#include "Classes/logic/Payline.h"
#include "Classes/logic/PaylineEvaluator.h"
#include "Classes/logic/generation/ReelGenerator.h"
#include "Classes/logic/generation/SeededSource.h"

namespace {

ReelSettings settings() {
  ReelSettings s;
  const int w[19][5] = {{30, 0, 0, 0, 0}, {8, 320, 420, 520, 520}, {16, 0, 0, 0, 0}, {16, 0, 0, 0, 0},
                        {16, 0, 0, 0, 0}, {16, 0, 0, 0, 0}, {16, 0, 0, 0, 0}, {160, 260, 260, 120, 60},
                        {260, 220, 160, 100, 60}, {200, 230, 260, 200, 120}, {380, 420, 420, 380, 320},
                        {520, 560, 560, 480, 400}, {700, 720, 700, 600, 500}, {900, 900, 860, 760, 640},
                        {1060, 1060, 1000, 900, 760}, {1200, 1200, 1140, 1000, 860},
                        {1360, 1360, 1300, 1160, 1000}, {1500, 1500, 1440, 1300, 1120},
                        {1640, 1640, 1580, 1440, 1240}};
  for (int i = 0; i < 19; ++i) s.addSymbol(i + 1, {w[i][0], w[i][1], w[i][2], w[i][3], w[i][4]});
  s.symbolEntryCount = 19;
  s.winChance = {1.5, 1.2, 1.25, 1.15, 1.2, 1.0, 1.08, 1.0, 1.05, 1.0, 1.0, 0.98, 0.97, 0.96};
  return s;
}

PayTable payTable() {
  PayTable t;
  t.addSymbol(11, {10, 50, 250, 1000});
  for (int id = 12; id <= 19; ++id) t.addSymbol(id, {0, 10, 40, 100});
  t.setScatterFreeSpins({8, 12, 20});
  return t;
}

void BM_SpinKernel(benchmark::State& st) {
  static const ReelSettings s = settings();
  static const PayTable pt = payTable();
  SeededSource src(42, static_cast<std::uint64_t>(st.thread_index()));
  ReelGenerator gen(s, src);
  gen.state().numberOfSymbols = 19;
  gen.state().userLevel = 30;
  gen.state().totalCoin = 5000;
  gen.state().inRoomScene = true;
  gen.state().betLines = 30;
  std::array<LineState, 30> lines;
  std::array<LineState*, 30> ptrs;
  for (int i = 0; i < 30; ++i) { lines[i].lineId = i + 1; ptrs[i] = &lines[i]; }
  SpinOutcome out;
  float total = 0;
  for (auto _ : st) {
    gen.state().spinTimes++;
    const auto& o = gen.generateOutcome();
    PaylineEvaluator::evaluate(ptrs.data(), 30, o.rowMajor(), pt, false, out);
    total += out.payout;
  }
  benchmark::DoNotOptimize(total);
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_SpinKernel)->ThreadRange(1, 16)->UseRealTime();

}  // namespace
namespace {
void BM_GenOnly(benchmark::State& st) {
  static const ReelSettings s = settings();
  SeededSource src(42, 0);
  ReelGenerator gen(s, src);
  gen.state().numberOfSymbols = 19;
  gen.state().userLevel = 30;
  gen.state().totalCoin = 5000;
  gen.state().inRoomScene = true;
  gen.state().betLines = 30;
  int t = 0;
  for (auto _ : st) {
    gen.state().spinTimes++;
    t += gen.generateOutcome().window[3];
  }
  benchmark::DoNotOptimize(t);
}
BENCHMARK(BM_GenOnly);
void BM_EvalOnly(benchmark::State& st) {
  static const ReelSettings s = settings();
  static const PayTable pt = payTable();
  SeededSource src(42, 0);
  ReelGenerator gen(s, src);
  gen.state().numberOfSymbols = 19;
  gen.state().userLevel = 30;
  std::vector<ReelWindow> ws;
  for (int i = 0; i < 1024; ++i) ws.push_back(gen.generateOutcome().rowMajor());
  std::array<LineState, 30> lines;
  std::array<LineState*, 30> ptrs;
  for (int i = 0; i < 30; ++i) { lines[i].lineId = i + 1; ptrs[i] = &lines[i]; }
  SpinOutcome out;
  float total = 0; int i = 0;
  for (auto _ : st) {
    PaylineEvaluator::evaluate(ptrs.data(), 30, ws[i++ & 1023], pt, false, out);
    total += out.payout;
  }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_EvalOnly);
}
