#include "Classes/logic/generation/ReelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Classes/logic/Payline.h"
#include "Classes/logic/SymbolId.h"

// The per-cell steps (draw, cell rule, count) are forced inline into the stage loops:
// a window is fifteen of them in a row and the calls cost as much as the work.
#define LUMORA_HOT inline __attribute__((always_inline))
#define LUMORA_LAMBDA __attribute__((always_inline))

namespace {

constexpr int kRows = kWindowRows;
constexpr int kReels = kWindowReels;

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A repeated id's weight on reels 1 to 4: the single-precision product rounded half away
// from zero. A product past the largest int (a nonsense multiplier) stops there, and a
// negative one weighs 0.
std::uint32_t bend(int weight, float multiplier) {
  const float product = static_cast<float>(weight) * multiplier;
  if (!(product < 2147483520.0f)) return product > 0.0f ? 0x7FFFFFFFu : 0u;  // also NaN
  return static_cast<std::uint32_t>(std::max(0L, std::lround(product)));
}

// The running totals of the regular ids are kept four ids to a vector (GCC and Clang
// vector extensions: SSE2 on x86, NEON on ARM), so a draw is one compare of the target
// with every running total instead of a walk.
using Quad = std::uint32_t __attribute__((vector_size(16)));
constexpr int kQuadLanes = 4;
constexpr Quad kLaneIndex = {0, 1, 2, 3};

LUMORA_HOT Quad loadQuad(const std::uint32_t* p) {
  Quad q;
  std::memcpy(&q, p, sizeof q);
  return q;
}
LUMORA_HOT void storeQuad(std::uint32_t* p, Quad q) { std::memcpy(p, &q, sizeof q); }
LUMORA_HOT Quad splat(std::uint32_t v) { return Quad{} + v; }

// Vectors of four weights that cover the ids 8 to `symbols`: at least three (ids up to
// 19, the rooms as shipped), so the common case runs a fixed, unrolled count; weights
// past the last id are 0.
constexpr int kFixedQuads = 3;
int regularQuads(int symbols) {
  const int needed = symbols < SymbolId::MiniGame ? 0 : (symbols - SymbolId::MiniGame) / kQuadLanes + 1;
  return std::max(kFixedQuads, needed);
}

// How many of the ids from 8 have a running total of `live` below `target`, the running
// totals formed four at a time in the vector (modulo 2^32: exact whenever the whole sum
// fits 32 bits, which the caller checks). Ids past `symbols` weigh 0, so their running
// totals equal the whole sum, which the target never exceeds: they never count, and
// whole vectors can be read. Counting without an early exit keeps the search free of an
// unpredictable branch.
template <int kQuads>
LUMORA_HOT int countBelow(const std::uint32_t* live, int quads, std::uint32_t target) {
  const int n = kQuads > 0 ? kQuads : quads;
  const std::uint32_t* w = live + SymbolId::MiniGame;
#if defined(__SSE2__)
  const __m128i bias = _mm_set1_epi32(static_cast<int>(0x80000000u));
  const __m128i limit = _mm_xor_si128(_mm_set1_epi32(static_cast<int>(target)), bias);
  __m128i carry = _mm_setzero_si128();
  __m128i below = _mm_setzero_si128();
#pragma GCC unroll 4
  for (int q = 0; q < n; ++q) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + q * kQuadLanes));
    x = _mm_add_epi32(x, _mm_slli_si128(x, 4));
    x = _mm_add_epi32(x, _mm_slli_si128(x, 8));
    x = _mm_add_epi32(x, carry);
    carry = _mm_shuffle_epi32(x, 0xFF);
    below = _mm_sub_epi32(below, _mm_cmplt_epi32(_mm_xor_si128(x, bias), limit));
  }
  below = _mm_add_epi32(below, _mm_shuffle_epi32(below, 0x4E));
  below = _mm_add_epi32(below, _mm_shuffle_epi32(below, 0xB1));
  return _mm_cvtsi128_si32(below);
#else
  const Quad t = splat(target);
  Quad carry{};
  Quad below{};
  for (int q = 0; q < n; ++q) {
    Quad x = loadQuad(w + q * kQuadLanes);
    x += __builtin_shufflevector(x, Quad{}, 4, 0, 1, 2);
    x += __builtin_shufflevector(x, Quad{}, 4, 4, 0, 1);
    x += carry;
    below -= reinterpret_cast<Quad>(x < t);
    carry = __builtin_shufflevector(x, x, 3, 3, 3, 3);
  }
  return static_cast<int>(below[0] + below[1] + below[2] + below[3]);
#endif
}

// How many of the ids 8 to `symbols` have a running total (over `live` from id 8) below
// `target`: the walk for totals past 32 bits.
int regularIdsBelowWide(const std::uint32_t* live, int symbols, std::uint64_t target) {
  std::uint64_t running = 0;
  int below = 0;
  for (int d = SymbolId::MiniGame; d <= symbols; ++d) {
    running += live[d];
    below += running < target;
  }
  return below;
}

}  // namespace

ReelGenerator::ReelGenerator(const ReelSettings& settings, UniformSource& source)
    : settings_(&settings), source_(&source) {}

const GenerationOutcome& ReelGenerator::initSymbolGeneration() {
  generateOutcome();
  generateStrips();
  return outcome_;
}

const GenerationOutcome& ReelGenerator::generateOutcome() {
  generateWindow();
  if (state_.inRoomScene) applyFixedResults();
  return outcome_;
}

void ReelGenerator::resetGeneration() {
  counts_.fill(0);
  countsZero_ = true;
  liveClass_ = -1;
  chestDrawn_ = jackpotDrawn_ = bonusPoolDrawn_ = false;
  outcome_.weightFault = false;
}

// ---------------------------------------------------------------------------------------
// Win chance

float ReelGenerator::getWinChance() {
  GenerationState& s = state_;
  int winCase = -1;
  if (s.winChancePurchaseCount > 0 || s.higherWinChanceSpinRemain > 0) {
    winCase = 0;
    if (s.winChancePurchaseCount > 0) --s.winChancePurchaseCount;
    // A purchase made while a boost runs is used up without lengthening it.
    if (s.higherWinChanceSpinRemain == 0) s.higherWinChanceSpinRemain = kBoostedSpins;
  } else if (s.totalCoin >= 201.0f && s.totalCoin <= 1000.0f) {
    winCase = 1;
  } else if (s.userLevel >= 1 && s.userLevel <= 3) {
    winCase = 2;
  } else if (s.userLevel >= 4 && s.userLevel <= 5) {
    winCase = 3;
  } else if (s.launchGameSpinTimes >= 1 && s.launchGameSpinTimes <= 10) {
    if (s.launchGameSpinTimes == 1)
      winCase = 4;
    else if (s.lastCase == 4 && !s.previousSpinWon)
      winCase = 4;
    else if ((s.lastCase == 4 || s.lastCase == 5) && s.previousSpinWon)
      winCase = 5;
    else
      winCase = 6;
  } else if (s.launchGameSpinTimes >= 11 && s.launchGameSpinTimes <= 30) {
    winCase = 7;
  } else if (s.userLevel >= 6 && s.userLevel <= 10) {
    winCase = 8;
  } else if (s.userLevel >= 11 && s.userLevel <= 20) {
    winCase = 9;
  } else if (s.userLevel >= 21 && s.userLevel <= 40) {
    winCase = 10;
  } else if (s.userLevel >= 41 && s.userLevel <= 60) {
    winCase = 11;
  } else if (s.userLevel >= 61 && s.userLevel <= 80) {
    winCase = 12;
  } else if (s.userLevel >= 81 && s.userLevel <= 99) {
    winCase = 13;
  }
  s.lastCase = winCase;
  outcome_.winCase = winCase;
  outcome_.multiplier = winCase < 0 ? 1.0f : settings_->winChanceByCase(winCase);
  return outcome_.multiplier;
}

// ---------------------------------------------------------------------------------------
// Draw

void ReelGenerator::buildTable(WeightTable& t, float multiplier, int symbols) const {
  t = WeightTable{};
  t.multiplier = multiplier;
  t.symbols = symbols;
  for (int id = 0; id <= symbols; ++id) {
    for (int a = 0; a < ReelSettings::kAppearances; ++a) {
      // A negative weight is a configuration fault; it takes no part rather than
      // corrupting the running total.
      const int w = std::max(0, settings_->weight(id, a));
      t.w[0][id][a] = static_cast<std::uint32_t>(w);
      t.w[1][id][a] = a > 0 ? bend(w, multiplier) : static_cast<std::uint32_t>(w);
    }
  }
  for (int c = 0; c < 2; ++c) {
    for (int id = 0; id <= symbols; ++id)
      for (int a = 0; a < ReelSettings::kAppearances; ++a)
        t.rise[c][id][a] = t.w[c][id][std::min(a + 1, ReelSettings::kAppearances - 1)] - t.w[c][id][a];
    std::uint64_t regular = 0;
    for (int d = 0; d <= symbols; ++d) {
      t.fresh[c][d] = t.w[c][d][0];
      t.freshRise[c][d] = t.rise[c][d][0];
      if (d >= SymbolId::MiniGame) regular += t.fresh[c][d];
    }
    t.freshRegularSum[c] = regular;
  }
  t.lanes.build(t.w, symbols);
}

bool ReelGenerator::prepareWeights(float multiplier) {
  const int symbols = symbolCount();
  if (table_ && table_->symbols == symbols && sameBits(table_->multiplier, multiplier)) return false;
  table_ = nullptr;
  for (const WeightTable& t : tables_)
    if (t.symbols == symbols && sameBits(t.multiplier, multiplier)) table_ = &t;
  if (!table_) {
    if (tables_.capacity() < kTableCache) tables_.reserve(kTableCache);
    WeightTable* slot;
    if (tables_.size() < kTableCache) {
      slot = &tables_.emplace_back();
    } else {
      slot = &tables_[nextEvicted_];
      nextEvicted_ = (nextEvicted_ + 1) % kTableCache;
    }
    buildTable(*slot, multiplier, symbols);
    table_ = slot;
  }
  tableSymbols_ = symbols;
  quads_ = regularQuads(symbols);
  liveClass_ = -1;
  return true;
}

void ReelGenerator::loadLiveWeights(int c) {
  const int symbols = tableSymbols_;
  if (countsZero_) {
    // The common case, at the start of every generation: a copy of the first weights.
    live_ = table_->fresh[c];
    rise_ = table_->freshRise[c];
    liveRegularSum_ = table_->freshRegularSum[c];
  } else {
    // Ids past the table's symbols weigh 0 and never rise (their table rows are zero).
    std::uint64_t regular = 0;
    for (int d = 0; d <= symbols; ++d) {
      const int a = std::min(counts_[d], ReelSettings::kAppearances - 1);
      live_[d] = table_->w[c][d][a];
      rise_[d] = table_->rise[c][d][a];
      if (d >= SymbolId::MiniGame) regular += live_[d];
    }
    for (int d = symbols + 1; d <= loadedSymbols_; ++d) live_[d] = rise_[d] = 0;
    liveRegularSum_ = regular;
  }
  loadedSymbols_ = symbols;
  liveClass_ = c;
}

LUMORA_HOT void ReelGenerator::raiseCount(int id) {
  countsZero_ = false;
  const int count = ++counts_[id];
  if (liveClass_ < 0) return;
  // The weight's change at this appearance was read ahead (rise_), so the sum moves one
  // load after the id is known; 0 past the fifth appearance and for ids past the table.
  const std::uint32_t delta = rise_[id];
  live_[id] += delta;
  rise_[id] = table_->rise[liveClass_][id][std::min(count, ReelSettings::kAppearances - 1)];
  if (id >= SymbolId::MiniGame)
    liveRegularSum_ += static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(delta)));
}

LUMORA_HOT int ReelGenerator::regularIdsBelow(std::uint32_t target) const {
  return quads_ == kFixedQuads ? countBelow<kFixedQuads>(live_.data(), quads_, target)
                               : countBelow<0>(live_.data(), quads_, target);
}

int ReelGenerator::generateSymbolIdWeighted(int reel, bool chestDrawn, bool jackpotDrawn,
                                            bool bonusPoolDrawn, float winChance) {
  prepareWeights(winChance);
  return drawWeighted(reel, chestDrawn, jackpotDrawn, bonusPoolDrawn);
}

LUMORA_HOT int ReelGenerator::drawWeighted(int reel, bool chestDrawn, bool jackpotDrawn, bool bonusPoolDrawn) {
  const int c = reel > 0 ? 1 : 0;
  if (liveClass_ != c) loadLiveWeights(c);
  const auto& live = live_;

  // The walk visits 1 (chest), 2 (jackpot symbol), 3 (the bonus-pool class, never
  // multiplied; 4 to 7 are never visited), then 8 and up, which take part in every draw.
  const std::uint32_t chest =
      isThreasureChestInMiddleColumn(reel) && !chestDrawn ? live[SymbolId::TreasureChest] : 0u;
  const std::uint32_t jackpot = state_.jackpotTriggered || !jackpotDrawn ? live[SymbolId::Jackpot] : 0u;
  const std::uint32_t pool =
      !bonusPoolDrawn ? table_->w[0][SymbolId::BonusPoolFirst]
                                 [std::min(counts_[SymbolId::BonusPoolFirst], ReelSettings::kAppearances - 1)]
                      : 0u;
  const std::uint64_t regular = liveRegularSum_;
  const std::uint64_t sum = std::uint64_t{chest} + jackpot + pool + regular;
  if (sum == 0) {
    outcome_.weightFault = true;
    return tableSymbols_ > 0 ? tableSymbols_ : SymbolId::FirstRegular;
  }
  const std::uint32_t r = rand();
  if (sum <= 0xFFFFFFFFull) {
    // The common case: every total within 32 bits.
    std::uint32_t target = r % static_cast<std::uint32_t>(sum) + 1;
    if (target <= chest) return SymbolId::TreasureChest;
    target -= chest;
    if (target <= jackpot) return SymbolId::Jackpot;
    target -= jackpot;
    if (target <= pool) return SymbolId::BonusPoolLast;  // the class answers 7
    target -= pool;
    // The first id whose running total reaches the target is 8 plus the number of ids
    // whose running total stays below it.
    return SymbolId::MiniGame + regularIdsBelow(target);
  }
  std::uint64_t target = r % sum + 1;
  if (target <= chest) return SymbolId::TreasureChest;
  target -= chest;
  if (target <= jackpot) return SymbolId::Jackpot;
  target -= jackpot;
  if (target <= pool) return SymbolId::BonusPoolLast;
  target -= pool;
  if (regular <= 0xFFFFFFFFull) return SymbolId::MiniGame + regularIdsBelow(static_cast<std::uint32_t>(target));
  return SymbolId::MiniGame + regularIdsBelowWide(live.data(), tableSymbols_, target);
}

int ReelGenerator::generateSymbolId(int previous, int beforePrevious, int reel, bool chestDrawn,
                                    bool jackpotDrawn, bool bonusPoolDrawn, float winChance) {
  prepareWeights(winChance);
  return cellRule(previous, beforePrevious, drawWeighted(reel, chestDrawn, jackpotDrawn, bonusPoolDrawn));
}

LUMORA_HOT int ReelGenerator::cellRule(int previous, int beforePrevious, int id) {
  if (isContinuousSameSymbol(previous, beforePrevious, id)) [[unlikely]] {
    const int highest = state_.numberOfSymbols;
    id = id == highest ? highest - 1 : highest;
  }
  if (SymbolId::isBonusPool(id)) [[unlikely]] id = generateSymbolIdBonusPool();
  return id;
}

int ReelGenerator::generateSymbolIdBonusPool() {
  int tried = SymbolId::BonusPoolFirst;
  for (int i = 0; i < 4; ++i) {
    tried = static_cast<int>(rand() & 3u) + SymbolId::BonusPoolFirst;
    if (!state_.isCollected(tried)) return tried;
  }
  for (int id = SymbolId::BonusPoolFirst; id <= SymbolId::BonusPoolLast; ++id)
    if (!state_.isCollected(id)) return id;
  return tried;  // all five collected: the pool repeats a collected symbol
}

bool ReelGenerator::isBonusPoolAvaliable() const {
  for (int id = SymbolId::BonusPoolFirst; id <= SymbolId::BonusPoolLast; ++id)
    if (!state_.isCollected(id)) return true;
  return false;
}

LUMORA_HOT void ReelGenerator::countPlaced(int id, int reel, bool filler) {
  if (id >= SymbolId::FirstRegular) [[likely]] {
    if (id <= kMaxSymbolId) raiseCount(id);
  } else if (id == SymbolId::TreasureChest) {
    raiseCount(id);
    // A chest filler away from the middle reel leaves the flag alone.
    if (!filler || isThreasureChestInMiddleColumn(reel)) chestDrawn_ = true;
  } else if (id == SymbolId::Jackpot) {
    raiseCount(id);
    jackpotDrawn_ = true;
  } else if (SymbolId::isBonusPool(id)) {
    for (int b = SymbolId::BonusPoolFirst; b <= SymbolId::BonusPoolLast; ++b) raiseCount(b);
    bonusPoolDrawn_ = true;
  } else if (id == SymbolId::Wild) {
    raiseCount(id);
    // A wild makes the regular symbols already seen more likely on later reels.
    for (int d = symbolCount(); d >= SymbolId::FirstRegular; --d)
      if (reel == 0 || filler || counts_[d] > 0) raiseCount(d);
  } else if (id >= 0) {
    raiseCount(id);
  }
}

LUMORA_HOT int ReelGenerator::drawCell(int previous, int beforePrevious, int reel) {
  // Weights were prepared when the stage began; the flags are this generation's.
  return cellRule(previous, beforePrevious, drawWeighted(reel, chestDrawn_, jackpotDrawn_, bonusPoolDrawn_));
}

void ReelGenerator::beginDraws() { prepareWeights(outcome_.multiplier); }

// ---------------------------------------------------------------------------------------
// Stages

void ReelGenerator::generateWindow() {
  resetGeneration();
  getWinChance();
  beginDraws();
#if defined(__SSE2__)
  if (table_->lanes.usable) {
    generateWindowInLanes();
    return;
  }
#endif
  for (int reel = 0; reel < kReels; ++reel) {
    int previous = -1, beforePrevious = -1;
    for (int row = 0; row < kRows; ++row) {
      int id = drawCell(previous, beforePrevious, reel);
      outcome_.cell(reel, row) = id;
      countPlaced(id, reel, false);
      beforePrevious = previous;
      previous = id;
    }
  }
}

// ---------------------------------------------------------------------------------------
// The window in lanes

// Whether id 1 to 3 takes part in a draw on `reel` under this generation's flags (the
// chest on the middle reel until drawn, the jackpot symbol while triggered or until
// drawn, the bonus-pool class until drawn); every other lane always does.
LUMORA_HOT bool ReelGenerator::takesPart(int id, int reel) const {
  switch (id) {
    case SymbolId::TreasureChest: return isThreasureChestInMiddleColumn(reel) && !chestDrawn_;
    case SymbolId::Jackpot: return state_.jackpotTriggered || !jackpotDrawn_;
    case SymbolId::BonusPoolFirst: return !bonusPoolDrawn_;
    default: return true;
  }
}

// The weight lane `id` adds to a draw on `reel` at the current counts.
LUMORA_HOT int ReelGenerator::laneWeight(int id, int reel) const {
  if (!takesPart(id, reel)) return 0;
  return table_->lanes.weight[reel > 0 ? 1 : 0][id][std::min(counts_[id], ReelSettings::kAppearances - 1)];
}

#if defined(__SSE2__)
// The running totals of lanes 0 to 23 (lane 0 weighs nothing, so its total is 0).
struct ReelGenerator::LaneTotals {
  __m128i v[LaneTable::kVectors];

  static __m128i at(const LaneTable::Step& s, int k) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(s.lane.data() + k * LaneTable::kLanesPerVector));
  }
  LUMORA_HOT void set(const LaneTable::Step& s) {
    for (int k = 0; k < LaneTable::kVectors; ++k) v[k] = at(s, k);
  }
  LUMORA_HOT void add(const LaneTable::Step& s) {
    for (int k = 0; k < LaneTable::kVectors; ++k) v[k] = _mm_add_epi16(v[k], at(s, k));
  }
  // `delta` added to lane `from`'s weight: every total from that lane on moves.
  LUMORA_HOT void add(const LaneTable::Step& from, int delta) {
    const __m128i d = _mm_set1_epi16(static_cast<short>(delta));
    for (int k = 0; k < LaneTable::kVectors; ++k) v[k] = _mm_add_epi16(v[k], _mm_and_si128(at(from, k), d));
  }
  // The first lane whose running total passes `remainder` (0 to the whole sum less one),
  // that is reaches the target remainder + 1: the lowest lane of the compare's mask.
  LUMORA_HOT int firstPassing(int remainder) const {
    const __m128i t = _mm_set1_epi16(static_cast<short>(remainder));
    const int low = _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpgt_epi16(v[0], t), _mm_cmpgt_epi16(v[1], t)));
    const int high = _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpgt_epi16(v[2], t), _mm_setzero_si128()));
    return __builtin_ctz(static_cast<unsigned>(low | high << 16));
  }
};

void ReelGenerator::fetchAhead(int n) {
  source_->fill(ahead_.data(), static_cast<std::size_t>(n));
  aheadAt_ = 0;
  aheadEnd_ = n;
}

// The lanes' totals and their sum where a rare step works on them in memory.
struct ReelGenerator::LaneState {
  LaneTotals totals;
  int sum;
  std::uint32_t touched;
};

void ReelGenerator::loadLanes(LaneState& st, int reel) {
  const LaneTable& lanes = table_->lanes;
  const int c = reel > 0 ? 1 : 0;
  const LaneTable::Start& start = lanes.start[c];
  st.totals.set(start.totals);
  st.sum = start.sum;
  laneRise_ = start.rise;
  laneStep_ = start.step;
  if (reel == 0) return;  // nothing placed yet: the start is exact
  for (int id = SymbolId::TreasureChest; id <= SymbolId::BonusPoolFirst; ++id)
    settleLane(st, id, id == SymbolId::TreasureChest ? 0 : lanes.weight[c][id][0], reel);
  for (std::uint32_t rest = st.touched; rest != 0; rest &= rest - 1) {
    const int id = __builtin_ctz(rest);
    const int a = std::min(counts_[id], ReelSettings::kAppearances - 1);
    const int delta = lanes.weight[c][id][a] - lanes.weight[c][id][0];
    st.sum += delta;
    st.totals.add(lanes.from[id], delta);
    laneRise_[id] = lanes.rise[c][id][a];
    laneStep_[id] = &lanes.step[c][id][a];
  }
}

// Moves lane `id`'s weight in the totals from `before` to what it is now.
LUMORA_HOT void ReelGenerator::settleLane(LaneState& st, int id, int before, int reel) {
  const int delta = laneWeight(id, reel) - before;
  if (delta == 0) return;
  st.sum += delta;
  st.totals.add(table_->lanes.from[id], delta);
}

// One appearance more of lane `id` (8 and up) on a reel of class `c`.
LUMORA_HOT void ReelGenerator::raiseLane(LaneTotals& totals, int& sum, std::uint32_t& touched, int id, int c) {
  const LaneTable& lanes = table_->lanes;
  touched |= 1u << id;
  sum += laneRise_[id];
  totals.add(*laneStep_[id]);
  const int a = std::min(++counts_[id], ReelSettings::kAppearances - 1);
  laneRise_[id] = lanes.rise[c][id][a];
  laneStep_[id] = &lanes.step[c][id][a];
}

// The counts after a wild, a chest, a jackpot symbol or a bonus-pool symbol, as
// countPlaced raises them, with the lanes kept in step. Rare: out of the draw's way.
void ReelGenerator::placeRareInLanes(LaneState& st, int id, int reel) {
  const int c = reel > 0 ? 1 : 0;
  if (id == SymbolId::Wild) {
    raiseLane(st.totals, st.sum, st.touched, id, c);
    for (int d = tableSymbols_; d >= SymbolId::FirstRegular; --d)
      if (reel == 0 || counts_[d] > 0) raiseLane(st.totals, st.sum, st.touched, d, c);
    return;
  }
  const int lane = SymbolId::isBonusPool(id) ? SymbolId::BonusPoolFirst : id;
  const int before = laneWeight(lane, reel);
  if (lane == SymbolId::BonusPoolFirst) {
    for (int b = SymbolId::BonusPoolFirst; b <= SymbolId::BonusPoolLast; ++b) ++counts_[b];
    bonusPoolDrawn_ = true;
  } else {
    ++counts_[id];
    (id == SymbolId::TreasureChest ? chestDrawn_ : jackpotDrawn_) = true;
  }
  settleLane(st, lane, before, reel);
}

void ReelGenerator::generateWindowInLanes() {
  // Every draw takes one number (the table guarantees a positive sum), so the window's
  // fifteen can be fetched at once; a bonus-pool choice takes its tries from them too, and
  // the cells after it then draw one by one.
  if (source_->fillsAhead()) fetchAhead(kReels * kRows);

  // The fifteen cells are written out (reel and row known when compiled) and the totals
  // stay in registers; the rare steps take them through memory.
  LaneState st{};
  LaneTotals totals;
  int sum = 0;
  int previous = -1, beforePrevious = -1;
  auto rare = [&](auto step) LUMORA_LAMBDA {
    st.totals = totals;
    st.sum = sum;
    step();
    totals = st.totals;
    sum = st.sum;
  };
  auto cell = [&](auto reelTag, auto rowTag) LUMORA_LAMBDA {
    constexpr int reel = decltype(reelTag)::value;
    constexpr int row = decltype(rowTag)::value;
    constexpr int c = reel > 0 ? 1 : 0;
    if constexpr (row == 0) {
      previous = beforePrevious = -1;
      if constexpr (reel <= 1) {
        rare([&] { loadLanes(st, reel); });  // the counts of reel 0 weigh differently from reel 1 on
      } else if constexpr (reel <= 3) {
        // Only the chest lane changes: it takes part on the middle reel alone.
        rare([&] { settleLane(st, SymbolId::TreasureChest, laneWeight(SymbolId::TreasureChest, reel - 1), reel); });
      }
    }
    const std::uint32_t r = rand();
    // target = remainder + 1; the first running total that reaches it is the id
    int id = totals.firstPassing(static_cast<int>(r % static_cast<std::uint32_t>(sum)));
    if (id == SymbolId::BonusPoolFirst) id = SymbolId::BonusPoolLast;  // the class answers 7
    id = cellRule(previous, beforePrevious, id);
    outcome_.cell(reel, row) = id;
    if (id >= SymbolId::MiniGame && id != SymbolId::Wild) [[likely]] {
      raiseLane(totals, sum, st.touched, id, c);
    } else {
      rare([&] { placeRareInLanes(st, id, reel); });
    }
    beforePrevious = previous;
    previous = id;
  };
  using R0 = std::integral_constant<int, 0>;
  using R1 = std::integral_constant<int, 1>;
  using R2 = std::integral_constant<int, 2>;
  using R3 = std::integral_constant<int, 3>;
  using R4 = std::integral_constant<int, 4>;
  cell(R0{}, R0{}), cell(R0{}, R1{}), cell(R0{}, R2{});
  cell(R1{}, R0{}), cell(R1{}, R1{}), cell(R1{}, R2{});
  cell(R2{}, R0{}), cell(R2{}, R1{}), cell(R2{}, R2{});
  cell(R3{}, R0{}), cell(R3{}, R1{}), cell(R3{}, R2{});
  cell(R4{}, R0{}), cell(R4{}, R1{}), cell(R4{}, R2{});

  // The general draw (strips, single draws) forms its weights again from the counts.
  countsZero_ = false;
  liveClass_ = -1;
}
#endif

int ReelGenerator::randomRegularSymbol() {
  const int regular = settings_->symbolEntryCount - 10;
  return static_cast<int>(rand() % static_cast<std::uint32_t>(regular)) + SymbolId::FirstRegular;
}

void ReelGenerator::fillLine(int lineId, int firstReel, int lastReel, int id) {
  const auto& rows = Payline::rows(lineId);
  for (int reel = firstReel; reel <= lastReel; ++reel) outcome_.cell(reel, rows[reel]) = id;
}

void ReelGenerator::applyFixedResults() {
  GenerationState& s = state_;
  // Without regular ids above the specials there is nothing to fix the window with.
  if (settings_->symbolEntryCount <= 10 || s.betLines < 1) return;
  const auto lines = static_cast<std::uint32_t>(s.betLines);
  const int lineL = s.betLines == 1 ? 1 : static_cast<int>(rand() % lines) + 1;

  if (s.userLevel >= 10 && s.totalCoin + s.betCoinTotal < 200.0f && s.fixedFiveOfAKindRemain > 0) {
    fillLine(lineL, 0, kReels - 1, randomRegularSymbol());
    --s.fixedFiveOfAKindRemain;
  }

  switch (s.spinTimes) {
    case 7: case 58: case 80: case 88: case 105: case 150:
      fillLine(lineL, 0, 3, randomRegularSymbol());
      break;
    case 13: case 95: {
      for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
          if (outcome_.cell(reel, row) == SymbolId::Scatter) {
            outcome_.cell(reel, row) = SymbolId::FirstRegular;
            break;
          }
        }
      }
      // At most two scatters per reel remain, so three free cells always exist.
      for (int placed = 0; placed < 3;) {
        int reel = static_cast<int>(rand() % 5u);
        int row = static_cast<int>(rand() % 3u);
        if (outcome_.cell(reel, row) == SymbolId::Scatter) continue;
        outcome_.cell(reel, row) = SymbolId::Scatter;
        ++placed;
      }
      break;
    }
    case 22: case 115: {
      bool hasBonusPool = false;
      for (int id : outcome_.window) hasBonusPool = hasBonusPool || SymbolId::isBonusPool(id);
      if (!hasBonusPool && !s.bonusPoolTriggered()) {
        int reel = static_cast<int>(rand() % 5u);
        int row = static_cast<int>(rand() % 3u);
        outcome_.cell(reel, row) = SymbolId::BonusPoolFirst;
      }
      break;
    }
    case 34: case 135:
      fillLine(lineL, 0, kReels - 1, randomRegularSymbol());
      break;
    case 40:
      fillLine(lineL, 0, kReels - 1, randomRegularSymbol());
      if (s.betLines > 1) {
        const int lineM = static_cast<int>(rand() % lines) + 1;
        fillLine(lineM, 0, kReels - 1, randomRegularSymbol());
      }
      break;
    case 46: case 124:
      fillLine(lineL, 0, 2, SymbolId::MiniGame);
      break;
    case 70:
      fillLine(lineL, 0, 1, randomRegularSymbol());
      fillLine(lineL, 2, 2, SymbolId::Jackpot);
      break;
    default:
      break;
  }
}

void ReelGenerator::generateStrips() {
  beginDraws();
  for (int reel = 0; reel < kReels; ++reel) {
    int previous = -1, beforePrevious = -1;
    for (int position = ReelStrip::kFirstPosition; position <= ReelStrip::kLastPosition; ++position) {
      int id;
      if (ReelStrip::isFiller(position)) {
        id = drawCell(previous, beforePrevious, reel);
        countPlaced(id, reel, true);
      } else {
        id = outcome_.cell(reel, ReelStrip::windowRow(position));
      }
      outcome_.strips[reel][ReelStrip::index(position)] = id;
      outcome_.stripPrevious[reel][ReelStrip::index(position)] = previous;
      beforePrevious = previous;
      previous = id;
    }
  }
}
