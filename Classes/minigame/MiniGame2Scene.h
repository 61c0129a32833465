#pragma once

#include <vector>

#include "Classes/minigame/MiniGameScene.h"

// Mini-game type 2: "numberOfItems" items, each hiding a picture dealt at random, picked
// one at a time without replacement. A pick shows its picture with the winning animation
// and its points, or the losing item, which ends the game; the first pick cannot lose and
// the last item ends the game too.
//
// Created by GameScene::startMiniGame; main thread.
class MiniGame2Scene : public MiniGameScene {
 public:
  // How long a pick's result shows before the next pick is taken.
  static constexpr float kDisplaySeconds = 1.5f;

  static engine::RefPtr<MiniGame2Scene> create(const engine::ValueMap& parameters);

  void startGame() override;
  void choice(engine::Ref* item) override;
  void displayScore(const MiniGamePlay::Reveal& reveal);

 protected:
  MiniGame2Scene() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  engine::Vec2 itemPosition(int item) const;
};
