#pragma once

#include <vector>

#include "Classes/minigame/MiniGameScene.h"

// Mini-game type 1: five rounds of five items. Each round the start animations play one
// after the other, the player picks one item, and all five reveal their levels (the pick
// at once, the others a second later); a level-0 pick ends the game after its round, and
// round 1 cannot be lost. A game in room 1 that reached round 5 hands back
// "completed5Rounds".
//
// Created by GameScene::startMiniGame; main thread.
class MiniGame1Scene : public MiniGameScene {
 public:
  static constexpr float kStartStagger = 0.05f;
  static constexpr float kOthersDelay = 1.0f;
  static constexpr float kPickedShown = 2.0f;
  static constexpr float kOthersShown = 1.0f;
  static constexpr float kFadeOut = 0.5f;

  static engine::RefPtr<MiniGame1Scene> create(const engine::ValueMap& parameters);

  void startGame() override;
  void choice(engine::Ref* item) override;
  // Shows one item's result (`picked`: the player's pick) and counts it when done.
  void displayScore(int item, int level, bool picked);

  const MiniGamePlay::Reveal& getLastReveal() const { return reveal_; }

 protected:
  MiniGame1Scene() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);
  void writeEndKeys(engine::ValueMap& parameters) override;

 private:
  void startAnimationDone();
  void itemCounted();
  engine::Vec2 itemPosition(int item) const;

  int startsPending_ = 0;
  int counted_ = 0;
  MiniGamePlay::Reveal reveal_;
  std::vector<engine::RefPtr<engine::Node>> roundNodes_;
};
