#pragma once

#include "Classes/popups/RoundPopupLayer.h"

// The announcements of a spin's special outcomes, one kind per popup id: the animated ones
// close themselves 1.0 s after their last layer has settled; the treasure chest shows its
// prize and closes; the bonus-pool popups wait for their start button or a box pick; the
// first-entrance and out-of-coins popups wait for their buttons. Closing runs the
// continuation the room scene gave it.
//
// Created by GameScene for each outcome; main thread.
class InGameEventPopupLayer : public RoundPopupLayer {
 public:
  enum PopupId {
    TreasureChest = 0,
    BigWin = 1,
    BonusGame = 2,
    BonusPoolStart = 3,
    BonusPoolCompleted = 4,
    JackpotTriggered = 5,
    JackpotWon = 6,
    Scatter = 7,
    FiveOfAKind = 8,
    FourOfAKind = 9,
    FirstEntranceBonus = 10,
    OutOfCoins = 11,
  };
  // Pause after the last layer has settled before an animated popup closes itself.
  static constexpr float kCloseDelay = 1.0f;
  // Where the bonus-pool start popup shows the pool symbols 3 to 7 in their frames.
  static constexpr float kPoolSymbolX[5] = {100, 170, 240, 310, 380};
  static constexpr float kPoolSymbolY = 190.0f;

  static engine::RefPtr<InGameEventPopupLayer> create(PopupId id);
  bool init(PopupId id);

  PopupId getPopupId() const { return id_; }
  // Like every kind, the chest builds its content when it is first seen, so a chest waiting
  // behind another popup starts its 3.5 s only then.
  void setTreasureChestPrize(double prize);
  double getTreasureChestPrize() const { return chestPrize_; }
  // What the spin won, shown by the big-win announcement.
  void setWinAmount(double amount) { winAmount_ = amount; }
  double getWinAmount() const { return winAmount_; }
  void setJackpot(double amount, int upgradeNumber);
  double getJackpotAmount() const { return jackpotAmount_; }
  int getJackpotUpgradeNumber() const { return jackpotUpgradeNumber_; }
  // The bonus-pool popups: the room whose pool symbols are shown and whose pool is paid.
  void setBonusPoolRoom(int roomId) { roomId_ = roomId; }

  // The first box tapped pays; later taps do nothing. Box 1 to 5.
  void collectBox(int box);
  double getBoxPrize() const { return boxPrize_; }
  // Where box 1 to 5 of the completed pool stands (upper row 1, 3, 5; lower row 2, 4).
  static engine::Vec2 boxPosition(int box);
  bool hasPickedBox() const { return !canPick_; }

  // Seconds from first visibility to the self-close of an animated popup (0: waits for a
  // button or a pick).
  static float autoCloseSeconds(PopupId id);

 protected:
  void buildContent() override;

 private:
  void buildAnimated();
  void buildTreasureChest();
  void buildBonusPoolStart();
  void buildBonusPoolCompleted();
  void buildFirstEntrance();
  void buildOutOfCoins();

  PopupId id_ = BigWin;
  double chestPrize_ = 0.0;
  double winAmount_ = 0.0;
  double jackpotAmount_ = 0.0;
  int jackpotUpgradeNumber_ = 0;
  int roomId_ = 0;
  bool canPick_ = true;
  double boxPrize_ = 0.0;
};
