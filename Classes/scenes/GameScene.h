#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/GameLogic.h"
#include "Classes/GameResult.h"
#include "Classes/Line.h"
#include "Classes/game/GameFrameLayer.h"
#include "Classes/game/GameFrameLayerOwner.h"
#include "Classes/logic/ReelWindow.h"
#include "Classes/logic/progression/ProgressionConfig.h"
#include "Classes/logic/round/BetState.h"
#include "Classes/scenes/KVScene.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

class FooterFrameLayer;
class RoundPopupLayer;
class FreeSpinSprite;
class GameBonusLayer;
class GameLineLayer;
class HeaderFrameLayer;
class RoomProgressLayer;

// The scene of one slot room: the bet, the spin, the evaluation of the stopped reels and
// the chain of special outcomes that follows (jackpot, mini-game, five of a kind, treasure
// chest, bonus pool, big win, scatter free spins), each announced by a popup whose closing
// continues the round until doActionAutoSpin starts the next automatic or free spin or
// gives the buttons back. It also runs automatic and free spins, the out-of-coins handling,
// the newbie and first-entrance bonuses, level-ups and room upgrades, and the way back to
// the lobby.
//
// Every coin and experience change goes to the player profile (UserData) at once, which
// also queues it for the game server. The bonus-pool and jackpot state of the room lives
// in the profile, so it survives leaving the room.
//
// Created by the lobby (or a mini-game on its return) with the room's parameter dictionary
// ("gameRoomId", "lobbySelection", the mini-game hand-over keys); owns its header, footer,
// reel frame, line pictures, bonus-pool panel and free-spin badge. Main thread only.
class GameScene : public KVScene, public GameFrameLayerOwner {
 public:
  // Tags of the pending next-spin actions.
  static constexpr int kAutoSpinActionTag = 0;
  static constexpr int kFreeSpinActionTag = 1;
  static constexpr float kNextSpinDelay = 1.0f;
  static constexpr int kMaxBetLines = 30;

  static engine::RefPtr<GameScene> create(const engine::ValueMap& parameters);
  bool init(const engine::ValueMap& parameters);

  SceneKind getSceneKind() const override { return SceneKind::kRoom; }
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // ---- bet -------------------------------------------------------------------------------
  void changeBetLines();
  void changeBetCoins();
  void changeBetCoinsTotal();
  void betMax();
  void autoLowerBet();
  double getBetCoinTotal() override;
  int getBetLines() override;
  double getBetCoins() const { return bet_->getBetCoins(); }
  int getCountClickedBetCoins() const { return bet_->getCountClickedBetCoins(); }

  // ---- round -----------------------------------------------------------------------------
  void spin();
  void spinAuto();
  void spinAutoStop();
  void spinAutoFree();
  void spinAutoFreeStop();
  void spinDone(const SymbolGrid& grid) override;
  // At start-up, before any scene: completes a round that a killed process left between
  // its press and its pay-out (pays it, sends its records, applies its features), without
  // showing it. False when no round waited.
  static bool completeInterruptedRound();
  void doActionAutoSpin();
  void stopActionAutoSpin();
  bool getIsSpinning() const { return isSpinning_; }
  bool getIsWon() override { return isWon_; }
  bool isRoomSceneRunning() override;
  double getlastWin() const { return lastWin_; }
  bool isFreeSpinMode() const { return freeSpinMode_; }
  bool isAutoSpinMode() const { return autoSpinMode_; }
  int getFreeSpinLeft() const { return freeSpinLeft_; }
  int getAutoSpinLeft() const { return autoSpinLeft_; }

  // KVScene: the overlays and popups pause and resume the automatic spins.
  void stopAutoSpin() override;
  void resumeAutoSpin() override;

  // ---- coins -----------------------------------------------------------------------------
  double getTotalCoin();
  bool hasEnoughCoin(double amount);
  void reduceTotalCoin(double amount);
  void addTotalCoin(double amount);

  // ---- outcomes --------------------------------------------------------------------------
  void doActionWinShowWinningLine();
  void doActionWinPayoutBasic();
  void doActionNoWinningLine();
  void doActionWinBigWin();
  void doCallbackWinBigWin();
  void doActionWinFourKind();
  void doCallbackWinFourKind();
  void doActionWinFiveKind();
  void doCallbackWinFiveKind();
  void doActionWinScatter();
  void doCallbackWinScatter();
  void doActionWinMiniGame();
  void showPopupMiniGameIntro();
  // Hands the bet and the friends over and opens the room's mini-game scene ("gameType" 1 to
  // 3); any other type opens nothing and the round goes on.
  void startMiniGame();
  void doCallbackLevelUp();

  // Treasure chest.
  void doActionWinTreasureChest();
  double calPayoutBonusTreasure(double totalBet);
  void doCallbackWinTreasureChest();
  // Bonus pool.
  void doActionWinBonusPool();
  bool isBonusPoolFirst();
  void collectBonus();
  void triggerBonus();
  void doCallbackTriggerBonusPool();
  void doCallbackWinBonusPool();
  void endAnimationCollect();
  void doActionWinBonusPoolCompleted();
  void doCallbackWinBonusPoolCompleted();
  void resetBonusPool();
  // Jackpot.
  double calJackpotAddupAmount();
  void doActionTriggerJackpot();
  void doCallbackTriggerJackpot();
  void doActionWinJackpot();
  void checkJackpotEnd();
  void changeJackpot(double amount);
  double getJackpotSeed() const { return jackpotSeed_; }

  // ---- levels and room progression -------------------------------------------------------
  void updateExpWithLevelUp(double gained);
  void levelUp();
  void unlockRoomWithLevelUp(int level);
  void upgradeRoom() override;
  int getPurchaseRoomId() const override { return roomId_; }
  void showGameRoomUpgradePopup();
  void refreshRoomUpgradeProgress();

  // ---- others ----------------------------------------------------------------------------
  void newbieBonus();
  void grantBonusFirstEntrance(int roomId);
  void showGameRoomFirstEntranceBonusPopup();
  bool isTimeToShowOutOfCoinPopup();
  void showOutOfCoinPopup();
  bool isTimeToShowSpecialWinSharePopup(const std::string& kind);
  void cashOut();
  int getGameRoomId() const { return roomId_; }
  const engine::ValueMap& getParameters() const { return parameters_; }
  int getFriendCount() const { return friendCount_; }
  void getFriendListCallback(engine::Ref* friends);

  // Display hooks (KVScene and the round).
  void changeUserCoins() override;
  void changeUserLevel(int level) override;
  void changeUserExp(float percent) override;
  void changeLastWin();
  void drawAllBetLines();
  void showBetLines();
  void hideAllBetLines();

  // ---- children --------------------------------------------------------------------------
  HeaderFrameLayer* getHeader() const { return header_.get(); }
  FooterFrameLayer* getFooter() const { return footer_.get(); }
  GameFrameLayer* getFrame() const { return frame_.get(); }
  GameLineLayer* getLineLayer() const { return lines_.get(); }
  GameBonusLayer* getBonusLayer() const { return bonusLayer_.get(); }
  FreeSpinSprite* getFreeSpinBadge() const { return freeSpinBadge_.get(); }
  RoomProgressLayer* getRoomProgress() const { return roomProgress_.get(); }
  const ProgressionConfig& getProgressionConfig() const { return progression_; }
  GameResult* getGameResult() const { return gameResult_.get(); }

  // Replaces the evaluated window after the reels stop (tests and the scripted runner force
  // outcomes with it; the game never sets it). It may change the window in place.
  using WindowOverride = std::function<void(ReelWindow&)>;
  void setWindowOverride(WindowOverride override) { windowOverride_ = std::move(override); }

 protected:
  GameScene() = default;
  ~GameScene() override;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  void setAllButtonEnable(bool enabled);
  void showPopup(engine::RefPtr<RoundPopupLayer> popup);
  bool startSpin();
  // Share popup `shareId` when it is due for `kind` (always for an empty kind), else
  // `otherwise` at once.
  void showSharePopupOr(int shareId, const std::string& kind, std::function<void()> otherwise, double prize);
  void payMiniGameResult();
  // The evaluation and pay-out of a stopped spin; `shown` is the frame's symbols (none for
  // a round completed at start-up).
  void settleRound(const ReelWindow& window, const SymbolGrid* shown);
  const char* spinKind() const;

  int roomId_ = 0;
  engine::ValueMap parameters_;
  // Set for the scene that completes an interrupted round: no popup, no next spin.
  bool silent_ = false;

  ProgressionConfig progression_;
  std::unique_ptr<BetState> bet_;
  double lastWin_ = 0.0;
  bool isSpinning_ = false;
  bool isWon_ = false;
  bool freeSpinMode_ = false;
  int freeSpinLeft_ = 0;
  bool autoSpinMode_ = false;
  int autoSpinLeft_ = 0;
  double jackpotSeed_ = 0.0;
  int friendCount_ = 0;
  // This spin's outcomes: whether the jackpot was triggered, four or five of a kind was won,
  // and whether some outcome will continue the round when it ends.
  bool jackpotTriggeredThisSpin_ = false;
  bool kindWonThisSpin_ = false;
  bool roundContinues_ = false;

  engine::RefPtr<GameLogic> gameLogic_;
  engine::RefPtr<GameResult> gameResult_;
  std::vector<engine::RefPtr<Line>> shownLines_;
  WindowOverride windowOverride_;

  engine::RefPtr<HeaderFrameLayer> header_;
  engine::RefPtr<FooterFrameLayer> footer_;
  engine::RefPtr<GameFrameLayer> frame_;
  engine::RefPtr<GameLineLayer> lines_;
  engine::RefPtr<GameBonusLayer> bonusLayer_;
  engine::RefPtr<FreeSpinSprite> freeSpinBadge_;
  engine::RefPtr<RoomProgressLayer> roomProgress_;
};
