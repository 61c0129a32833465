/*
 * Builds an empty spin result and copies an evaluation's outcome into it; the listed lines arrive
 * separately through setLineObject.
 */
#include "Classes/GameResult.h"

#include "Classes/logic/SymbolId.h"

GameResult::GameResult() {
  // Every cell starts as None, so a result that was never assigned shows no bonus-pool symbol.
  for (auto& row : bonusPool_) row.fill(SymbolId::None);
}

engine::RefPtr<GameResult> GameResult::create() { return engine::makeInitialised<GameResult>(); }

void GameResult::assign(const SpinOutcome& o) {
  payout_ = o.payout;
  freeSpins_ = o.freeSpins;
  bonusPool_ = o.bonusPool;
  bonusPoolSymbolId_ = o.bonusPoolSymbolId;
  hasTreasureChest_ = o.hasTreasureChest;
  hasJackpotWin_ = o.hasJackpotWin;
  hasJackpotTrigger_ = o.hasJackpotTrigger;
  hasBonusMiniGame_ = o.hasBonusMiniGame;
  hasBonusPool_ = o.hasBonusPool;
  hasScatter_ = o.hasScatter;
  hasFourInRow_ = o.hasFourInRow;
  hasFiveInRow_ = o.hasFiveInRow;
  hasNoSpecialWin_ = o.hasNoSpecialWin;
}
