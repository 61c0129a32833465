// The spin kernel: the game's reel generation plus payline evaluation on the shipped
// configuration (30 bet lines), on one thread and on every core, next to the cost of
// drawing the same random numbers alone.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Classes/logic/LineState.h"
#include "Classes/logic/Payline.h"
#include "Classes/logic/PaylineEvaluator.h"
#include "Classes/logic/generation/ReelGenerator.h"
#include "Classes/logic/generation/SeededSource.h"
#include "tools/lumora-sim/sim/SimConfig.h"
#include "tools/lumora-sim/sim/SimPlayer.h"

namespace {

const SimConfig& shipped() {
  static const SimConfig config = [] {
    std::string error;
    auto c = SimConfig::load(std::string(LUMORA_SOURCE_DIR) + "/content/configs/default.plist", "", error);
    if (!c) {
      std::fprintf(stderr, "reels_bench: %s\n", error.c_str());
      std::exit(1);
    }
    return *c;
  }();
  return config;
}

constexpr int kSymbols = 19;  // the shipped room's numberOfSymbols
constexpr int kLines = 30;

// A source that counts what the rules draw, to size the random-only loop.
class CountingSource final : public UniformSource {
 public:
  explicit CountingSource(std::uint64_t stream) : inner_(99, stream) {}
  std::uint32_t next() override {
    ++count_;
    return inner_.draw();
  }
  std::uint64_t count() const { return count_; }

 private:
  SeededSource inner_;
  std::uint64_t count_ = 0;
};

// One kernel: a player of level 30 holding 5000 coins, spin counters moving as in play.
struct Kernel {
  explicit Kernel(UniformSource& source) : generator(shipped().reels, source) {
    GenerationState& s = generator.state();
    s.numberOfSymbols = kSymbols;
    s.userLevel = 30;
    s.totalCoin = 5000.0f;
    s.spinTimes = 1000;
    s.betLines = kLines;
    s.betCoinTotal = 30.0f;
    s.inRoomScene = true;
    for (int i = 0; i < kLines; ++i) {
      lines[i].lineId = i + 1;
      linePtrs[i] = &lines[i];
    }
  }
  // With `lineStates` the evaluation writes every bet line's state, as the game's result
  // does for the display; without, it keeps the totals, as the simulator does.
  float spin(bool lineStates) {
    GenerationState& s = generator.state();
    ++s.spinTimes;
    s.launchGameSpinTimes = s.launchGameSpinTimes % 30 + 1;
    const GenerationOutcome& o = generator.generateOutcome();
    if (lineStates)
      PaylineEvaluator::evaluate(linePtrs.data(), kLines, o.rowMajor(), shipped().payTable, s.jackpotTriggered, result);
    else
      PaylineEvaluator::evaluateTotals(kLines, o.rowMajor(), shipped().payTable, s.jackpotTriggered, result);
    s.previousSpinWon = result.hasWinningLine() || !result.hasNoSpecialWin;
    return result.payout;
  }

  ReelGenerator generator;
  std::array<LineState, kLines> lines{};
  std::array<LineState*, kLines> linePtrs{};
  SpinOutcome result;
};

double drawsPerSpin() {
  static const double draws = [] {
    CountingSource source(0);
    Kernel k(source);
    constexpr int kSpins = 200000;
    for (int i = 0; i < kSpins; ++i) k.spin(true);
    return static_cast<double>(source.count()) / kSpins;
  }();
  return draws;
}

int cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// The kernel, and right after it on the same thread the same count of random numbers
// drawn alone through the same interface: "spin_vs_random" is one spin's cost over the
// cost of its numbers, from the same run. BM_SpinKernel evaluates with the line states
// the game shows, BM_SpinKernelTotals with the totals the simulator reads.
void spinKernel(benchmark::State& state, bool lineStates) {
  SeededSource source(42, static_cast<std::uint64_t>(state.thread_index()));
  Kernel k(source);
  float total = 0.0f;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) total += k.spin(lineStates);
  const auto spun = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(total);

  SeededSource alone(43, static_cast<std::uint64_t>(state.thread_index()));
  UniformSource& uniform = alone;
  const auto draws = static_cast<std::uint64_t>(static_cast<double>(state.iterations()) * drawsPerSpin());
  std::uint32_t acc = 0;
  const auto drawBegin = std::chrono::steady_clock::now();
  for (std::uint64_t i = 0; i < draws; ++i) {
    acc += uniform.next();
    benchmark::DoNotOptimize(acc);
  }
  const auto drawn = std::chrono::steady_clock::now();
  const double spinSeconds = std::chrono::duration<double>(spun - begin).count();
  const double drawSeconds = std::chrono::duration<double>(drawn - drawBegin).count();

  state.SetItemsProcessed(state.iterations());
  state.counters["draws_per_spin"] = benchmark::Counter(drawsPerSpin(), benchmark::Counter::kAvgThreads);
  state.counters["spin_vs_random"] =
      benchmark::Counter(drawSeconds > 0.0 ? spinSeconds / drawSeconds : 0.0, benchmark::Counter::kAvgThreads);
}
void BM_SpinKernel(benchmark::State& state) { spinKernel(state, true); }
void BM_SpinKernelTotals(benchmark::State& state) { spinKernel(state, false); }
BENCHMARK(BM_SpinKernel)->Arg(0)->UseRealTime();
BENCHMARK(BM_SpinKernelTotals)->Arg(0)->UseRealTime();
// Scaling: 1, 2, 4, 8 ... threads up to the cores present, each with its own stream.
BENCHMARK(BM_SpinKernel)->ThreadRange(1, cores())->UseRealTime();

// The same count of numbers through the same interface, nothing else: the floor the
// kernel is compared with.
void BM_RandomOnly(benchmark::State& state) {
  SeededSource source(42, 0);
  UniformSource& uniform = source;
  const auto perSpin = static_cast<int>(drawsPerSpin() + 0.5);
  std::uint32_t acc = 0;
  for (auto _ : state) {
    for (int i = 0; i < perSpin; ++i) acc += uniform.next();
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["draws_per_spin"] = benchmark::Counter(perSpin);
}
BENCHMARK(BM_RandomOnly)->UseRealTime();

#if defined(__SSE2__)
// The floor of the window's draw chain: fifteen draws where each one's target is the
// remainder of a fresh number by the sum the previous draw left, found among 24 running
// totals in three vectors, and each drawn id changes the next sum by a load. No counts,
// no cell rule, no evaluation: what is left when the window costs only the dependency
// that its rules impose (the next draw needs the sum after this one).
void BM_DrawChainFloor(benchmark::State& state) {
  alignas(16) std::int16_t totals[24];
  int running = 0;
  for (int i = 0; i < 24; ++i) totals[i] = static_cast<std::int16_t>(running += i >= 8 && i <= 19 ? 900 : 0);
  std::array<int, 24> rise{};
  for (int i = 0; i < 24; ++i) rise[i] = (i * 7) % 5 - 2;
  const __m128i v0 = _mm_load_si128(reinterpret_cast<const __m128i*>(totals));
  const __m128i v1 = _mm_load_si128(reinterpret_cast<const __m128i*>(totals + 8));
  const __m128i v2 = _mm_load_si128(reinterpret_cast<const __m128i*>(totals + 16));
  SeededSource source(42, 0);
  std::array<std::uint32_t, 15> numbers{};
  int id = 10;
  long acc = 0;
  for (auto _ : state) {
    source.fill(numbers.data(), numbers.size());
    int sum = running;
    for (std::uint32_t r : numbers) {
      sum += rise[id];
      const __m128i t = _mm_set1_epi16(static_cast<short>(r % static_cast<std::uint32_t>(sum)));
      const int low = _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpgt_epi16(v0, t), _mm_cmpgt_epi16(v1, t)));
      const int high = _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpgt_epi16(v2, t), _mm_setzero_si128()));
      id = __builtin_ctz(static_cast<unsigned>(low | high << 16));
      acc += id;
    }
  }
  benchmark::DoNotOptimize(acc);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawChainFloor)->UseRealTime();
#endif

// Generation alone, evaluation alone, and the game's complete generation with strips.
void BM_GenerationOnly(benchmark::State& state) {
  SeededSource source(42, 0);
  Kernel k(source);
  int acc = 0;
  for (auto _ : state) {
    ++k.generator.state().spinTimes;
    acc += k.generator.generateOutcome().window[7];
  }
  benchmark::DoNotOptimize(acc);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerationOnly)->UseRealTime();

void BM_EvaluationOnly(benchmark::State& state) {
  SeededSource source(42, 0);
  Kernel k(source);
  std::vector<ReelWindow> windows;
  for (int i = 0; i < 4096; ++i) windows.push_back(k.generator.generateOutcome().rowMajor());
  float total = 0.0f;
  std::size_t i = 0;
  for (auto _ : state) {
    PaylineEvaluator::evaluate(k.linePtrs.data(), kLines, windows[i++ & 4095], shipped().payTable, false, k.result);
    total += k.result.payout;
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluationOnly)->UseRealTime();

void BM_EvaluationTotals(benchmark::State& state) {
  SeededSource source(42, 0);
  Kernel k(source);
  std::vector<ReelWindow> windows;
  for (int i = 0; i < 4096; ++i) windows.push_back(k.generator.generateOutcome().rowMajor());
  float total = 0.0f;
  std::size_t i = 0;
  for (auto _ : state) {
    PaylineEvaluator::evaluateTotals(kLines, windows[i++ & 4095], shipped().payTable, false, k.result);
    total += k.result.payout;
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluationTotals)->UseRealTime();

void BM_GenerationWithStrips(benchmark::State& state) {
  SeededSource source(42, 0);
  Kernel k(source);
  int acc = 0;
  for (auto _ : state) {
    ++k.generator.state().spinTimes;
    acc += k.generator.initSymbolGeneration().strips[2][4];
  }
  benchmark::DoNotOptimize(acc);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerationWithStrips)->UseRealTime();

// A simulator spin: the kernel plus the round's bookkeeping (counters, levels, jackpot,
// chest, bonus pool, free spins, statistics).
void BM_SimulatorSpin(benchmark::State& state) {
  SimPlayer::Setup setup;
  setup.start.numberOfSymbols = kSymbols;
  setup.start.userLevel = 1;
  setup.start.betLines = kLines;
  setup.coins = 5000.0f;
  SimPlayer player(shipped(), setup, 42, 0);
  for (auto _ : state) player.spinOnce();
  benchmark::DoNotOptimize(player.stats().lineWin);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimulatorSpin)->UseRealTime();

}  // namespace
