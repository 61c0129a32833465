#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Classes/logic/generation/GenerationOutcome.h"
#include "Classes/logic/generation/GenerationState.h"
#include "Classes/logic/generation/LaneTable.h"
#include "Classes/logic/generation/ReelSettings.h"
#include "Classes/logic/generation/UniformSource.h"

// The reel generation rules: win-chance selection, the weighted per-cell draw with its
// appearance counts, the fixed results and the reel strips. It draws every random number
// from the given UniformSource in a fixed order, so a scripted source replays a
// generation exactly.
//
// Owned by whoever generates: the reel frame (one per room visit), each simulator thread,
// the generate tool. The settings and the source must outlive it. One thread at a time.
class ReelGenerator {
 public:
  static constexpr int kMaxSymbolId = 63;
  static constexpr int kBoostedSpins = 20;

  ReelGenerator(const ReelSettings& settings, UniformSource& source);
  // The current weight table is a pointer into this generator's own cache.
  ReelGenerator(const ReelGenerator&) = delete;
  ReelGenerator& operator=(const ReelGenerator&) = delete;

  void setSource(UniformSource& source) { source_ = &source; }
  GenerationState& state() { return state_; }
  const GenerationState& state() const { return state_; }
  const GenerationOutcome& outcome() const { return outcome_; }
  const std::array<int, kMaxSymbolId + 1>& counts() const { return counts_; }

  // One complete generation: counts cleared, win chance, window, fixed results (only in
  // the room scene), strips.
  const GenerationOutcome& initSymbolGeneration();
  // The same without the strips: all a spin's outcome depends on (the strip fillers
  // only decorate the reels). Used by the simulator.
  const GenerationOutcome& generateOutcome();

  // The stages, public for tests and for callers that build the strips separately.
  void generateWindow();
  void applyFixedResults();
  void generateStrips();

  // Selects the win-chance case from the state, records it as the last case and returns
  // its multiplier (1.0 when no case applies). Consumes boost purchases.
  float getWinChance();
  int generateSymbolIdWeighted(int reel, bool chestDrawn, bool jackpotDrawn, bool bonusPoolDrawn,
                               float winChance);
  int generateSymbolId(int previous, int beforePrevious, int reel, bool chestDrawn,
                       bool jackpotDrawn, bool bonusPoolDrawn, float winChance);
  int generateSymbolIdBonusPool();
  bool isBonusPoolAvaliable() const;
  static bool isContinuousSameSymbol(int previous, int beforePrevious, int drawn) {
    return previous == drawn && beforePrevious == drawn;
  }
  static bool isThreasureChestInMiddleColumn(int reel) { return reel == 2; }

 private:
  void resetGeneration();
  bool prepareWeights(float multiplier);  // true when the table was changed
  void loadLiveWeights(int reelClass);
  void raiseCount(int id);
  int regularIdsBelow(std::uint32_t target) const;
  void countPlaced(int id, int reel, bool filler);
  int drawCell(int previous, int beforePrevious, int reel);
  int drawWeighted(int reel, bool chestDrawn, bool jackpotDrawn, bool bonusPoolDrawn);
  int cellRule(int previous, int beforePrevious, int drawn);
  // The window drawn in the lanes of table_->lanes (see LaneTable); the same draws as the
  // general path, which the strips and single draws keep using.
  void generateWindowInLanes();
  bool takesPart(int id, int reel) const;
  int laneWeight(int id, int reel) const;
  struct LaneTotals;
  struct LaneState;
  void loadLanes(LaneState& st, int reel);
  void settleLane(LaneState& st, int id, int before, int reel);
  void raiseLane(LaneTotals& totals, int& sum, std::uint32_t& touched, int id, int c);
  void placeRareInLanes(LaneState& st, int id, int reel);
  void beginDraws();
  int randomRegularSymbol();
  void fillLine(int lineId, int firstReel, int lastReel, int id);
  // Numbers fetched ahead (the lane window fetches its cells' numbers in one call) are
  // handed out first, so the order of the source is kept.
  std::uint32_t rand() { return aheadAt_ < aheadEnd_ ? ahead_[aheadAt_++] : source_->next(); }
  void fetchAhead(int n);
  int symbolCount() const { return state_.numberOfSymbols < 0 ? 0 : state_.numberOfSymbols > kMaxSymbolId ? kMaxSymbolId : state_.numberOfSymbols; }

  const ReelSettings* settings_;
  UniformSource* source_;
  GenerationState state_;
  GenerationOutcome outcome_;

  std::array<int, kMaxSymbolId + 1> counts_{};
  bool chestDrawn_ = false;
  bool jackpotDrawn_ = false;
  bool bonusPoolDrawn_ = false;

  // Weights for every id and appearance at one multiplier: [0] reel 0 (never
  // multiplied), [1] reels 1 to 4; and, for counts all zero (the start of every
  // generation), the weights, the sum of the ids that take part in every draw (8 and up)
  // and their running totals.
  struct WeightTable {
    float multiplier = 0.0f;
    int symbols = -1;
    std::array<std::array<std::array<std::uint32_t, ReelSettings::kAppearances>, kMaxSymbolId + 1>, 2> w{};
    // The change of the weight at the next appearance (modulo 2^32; 0 from the fifth on).
    std::array<std::array<std::array<std::uint32_t, ReelSettings::kAppearances>, kMaxSymbolId + 1>, 2> rise{};
    std::array<std::array<std::uint32_t, kMaxSymbolId + 1>, 2> fresh{};
    std::array<std::array<std::uint32_t, kMaxSymbolId + 1>, 2> freshRise{};
    std::array<std::uint64_t, 2> freshRegularSum{};
    LaneTable lanes;  // the window's fast draw, when the weights fit its lanes
  };
  // The win-chance cases switch the multiplier from spin to spin, so the tables of the
  // last few multipliers are kept rather than rebuilt (at most one per case and 1.0).
  static constexpr std::size_t kTableCache = ReelSettings::kWinChanceCases + 2;
  void buildTable(WeightTable& t, float multiplier, int symbols) const;
  std::vector<WeightTable> tables_;
  std::size_t nextEvicted_ = 0;
  const WeightTable* table_ = nullptr;
  int tableSymbols_ = -1;
  int quads_ = 0;  // vectors of four weights that cover ids 8 to tableSymbols_

  // The weights at the current counts for one reel class (liveClass_: 0 reel 0, 1 reels
  // 1 to 4, -1 not loaded), kept up to date as counts rise: each id's change at its next
  // appearance, and the sum of the ids that take part in every draw (8 and up).
  alignas(16) std::array<std::uint32_t, kMaxSymbolId + 1> live_{};
  std::array<std::uint32_t, kMaxSymbolId + 1> rise_{};
  std::uint64_t liveRegularSum_ = 0;
  int liveClass_ = -1;
  int loadedSymbols_ = kMaxSymbolId;  // live_ is 0 past this id
  bool countsZero_ = true;

  // The lane draw's per-id change at the next appearance, as a number and as a step
  // over the lanes (current for the reel class being drawn from).
  std::array<std::int32_t, LaneTable::kLanes> laneRise_{};
  std::array<const LaneTable::Step*, LaneTable::kLanes> laneStep_{};
  std::array<std::uint32_t, kWindowReels * kWindowRows> ahead_{};
  int aheadAt_ = 0;
  int aheadEnd_ = 0;
};
