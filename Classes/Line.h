#pragma once

#include <array>

#include "Classes/logic/LineState.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// One bet line of a spin: its id, the flags the last evaluation gave it and the cells of
// its winning run. Created per spin by the spin controller (one per bet line) and shared
// with the GameResult that lists it. Main thread.
class Line : public engine::Ref {
 public:
  // Null for an id outside 1 to 30.
  static engine::RefPtr<Line> create(int lineId);
  bool init(int lineId);

  // Rows of this line for reels 0 to 4 (a copy).
  std::array<int, kWindowReels> getLineItem() const;

  virtual int getLineId() const { return state_.lineId; }
  virtual bool getIsJackpot() const { return state_.isJackpot; }
  virtual void setIsJackpot(bool v) { state_.isJackpot = v; }
  virtual bool getIsBonusMiniGame() const { return state_.isBonusMiniGame; }
  virtual void setIsBonusMiniGame(bool v) { state_.isBonusMiniGame = v; }
  virtual bool getIsWild() const { return state_.isWild; }
  virtual void setIsWild(bool v) { state_.isWild = v; }
  virtual bool getIsFourInRow() const { return state_.isFourInRow; }
  virtual void setIsFourInRow(bool v) { state_.isFourInRow = v; }
  virtual bool getIsFiveInRow() const { return state_.isFiveInRow; }
  virtual void setIsFiveInRow(bool v) { state_.isFiveInRow = v; }

  void setWonPos(const int wonPos[kWindowReels]);
  const std::array<int, kWindowReels>& getWonPos() const { return state_.wonPos; }

  // The evaluator writes the state in place.
  LineState& state() { return state_; }
  const LineState& state() const { return state_; }

 protected:
  Line() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  LineState state_;
};
