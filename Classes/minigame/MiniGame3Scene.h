#pragma once

#include <vector>

#include "Classes/minigame/MiniGameScene.h"

// Mini-game type 3: "maxRound" rounds of five items sliding in. The player picks once, in
// the first round; every round then reveals a result at that position (the best, a middle
// or the bad item, the others dimmed), and every result scores, so nothing is lost.
//
// Created by GameScene::startMiniGame; main thread.
class MiniGame3Scene : public MiniGameScene {
 public:
  static constexpr float kSlideSeconds = 1.0f;
  static constexpr float kSlideInFromX = -100.0f;
  static constexpr float kSlideOutToX = 600.0f;
  static constexpr float kBestShown = 2.0f;
  static constexpr float kResultShown = 1.0f;
  static constexpr int kBestLevel = 4;

  static engine::RefPtr<MiniGame3Scene> create(const engine::ValueMap& parameters);

  bool init(const engine::ValueMap& parameters);
  void startGame() override;
  void choice(engine::Ref* item) override;
  void showResult();

 protected:
  MiniGame3Scene() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  void itemArrived();
  void clearRound();
  engine::Vec2 itemPosition(int item) const;

  int arriving_ = 0;
  int picked_ = 0;
  std::vector<engine::RefPtr<engine::Node>> roundNodes_;
};
