#pragma once

#include <array>
#include <cstdint>

#include "Classes/logic/generation/GenerationOutcome.h"
#include "Classes/logic/generation/GenerationState.h"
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
  void prepareWeights(float multiplier);
  void countPlaced(int id, int reel, bool filler);
  int drawCell(int previous, int beforePrevious, int reel);
  int randomRegularSymbol();
  void fillLine(int lineId, int firstReel, int lastReel, int id);
  std::uint32_t rand() { return source_->next(); }

  const ReelSettings* settings_;
  UniformSource* source_;
  GenerationState state_;
  GenerationOutcome outcome_;

  std::array<int, kMaxSymbolId + 1> counts_{};
  bool chestDrawn_ = false;
  bool jackpotDrawn_ = false;
  bool bonusPoolDrawn_ = false;
  int symbols_ = 0;  // numberOfSymbols of this generation, clamped to the tables

  // Weights for every id and appearance: [0] reel 0 (never multiplied), [1] reels 1 to 4.
  // Rebuilt only when the multiplier or the symbol count changes.
  std::array<std::array<std::array<int, ReelSettings::kAppearances>, kMaxSymbolId + 1>, 2>
      table_{};
  float tableMultiplier_ = 0.0f;
  int tableSymbols_ = -1;
};
