#pragma once

#include <vector>

#include "Classes/Line.h"
#include "Classes/logic/ReelWindow.h"
#include "Classes/logic/SpinOutcome.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// The outcome of one spin: the odds won, the free spins granted, the bonus-pool cells, the
// special-outcome flags and the listed lines (jackpot lines, mini-game lines, paying
// lines). Made by GameLogic::createGameResult; held by the spin controller until the next
// spin. Main thread.
class GameResult : public engine::Ref {
 public:
  static engine::RefPtr<GameResult> create();
  bool init() { return true; }

  double getPayout() const { return payout_; }
  void setPayout(double v) { payout_ = v; }
  int getFreeSpins() const { return freeSpins_; }
  void setFreeSpins(int v) { freeSpins_ = v; }
  // Three rows by five reels, SymbolId::None except cells holding a bonus-pool symbol.
  const ReelWindow& getBonusPool() const { return bonusPool_; }
  void setBonusPool(const ReelWindow& grid) { bonusPool_ = grid; }
  const std::vector<engine::RefPtr<Line>>& getLineObject() const { return lineObject_; }
  void setLineObject(std::vector<engine::RefPtr<Line>> lines) { lineObject_ = std::move(lines); }

  virtual bool getHasTreasureChest() const { return hasTreasureChest_; }
  virtual void setHasTreasureChest(bool v) { hasTreasureChest_ = v; }
  virtual bool getHasJackpotWin() const { return hasJackpotWin_; }
  virtual void setHasJackpotWin(bool v) { hasJackpotWin_ = v; }
  virtual bool getHasJackpotTrigger() const { return hasJackpotTrigger_; }
  virtual void setHasJackpotTrigger(bool v) { hasJackpotTrigger_ = v; }
  virtual bool getHasBonusMiniGame() const { return hasBonusMiniGame_; }
  virtual void setHasBonusMiniGame(bool v) { hasBonusMiniGame_ = v; }
  virtual bool getHasBonusPool() const { return hasBonusPool_; }
  virtual void setHasBonusPool(bool v) { hasBonusPool_ = v; }
  virtual bool getHasScatter() const { return hasScatter_; }
  virtual void setHasScatter(bool v) { hasScatter_ = v; }
  virtual bool getHasFourInRow() const { return hasFourInRow_; }
  virtual void setHasFourInRow(bool v) { hasFourInRow_ = v; }
  virtual bool getHasFiveInRow() const { return hasFiveInRow_; }
  virtual void setHasFiveInRow(bool v) { hasFiveInRow_ = v; }
  virtual int getBonusPoolSymbolId() const { return bonusPoolSymbolId_; }
  virtual void setBonusPoolSymbolId(int v) { bonusPoolSymbolId_ = v; }
  virtual bool getHasNoSpecialWin() const { return hasNoSpecialWin_; }
  virtual void setHasNoSpecialWin(bool v) { hasNoSpecialWin_ = v; }

  bool hasWinningLine() const { return !lineObject_.empty(); }

  // Copies everything but the line order from an evaluation.
  void assign(const SpinOutcome& outcome);

 protected:
  GameResult();
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  double payout_ = 0.0;
  int freeSpins_ = 0;
  ReelWindow bonusPool_{};
  int bonusPoolSymbolId_ = 0;
  std::vector<engine::RefPtr<Line>> lineObject_;
  bool hasTreasureChest_ = false;
  bool hasJackpotWin_ = false;
  bool hasJackpotTrigger_ = false;
  bool hasBonusMiniGame_ = false;
  bool hasBonusPool_ = false;
  bool hasScatter_ = false;
  bool hasFourInRow_ = false;
  bool hasFiveInRow_ = false;
  bool hasNoSpecialWin_ = false;
};
