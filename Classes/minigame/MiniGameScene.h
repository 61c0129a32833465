#pragma once

#include <memory>
#include <string>

#include "Classes/logic/minigame/MiniGamePlay.h"
#include "Classes/logic/minigame/MiniGameSettings.h"
#include "Classes/minigame/EngineRand48Draws.h"
#include "Classes/scenes/KVScene.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

// The base of the three pick mini-game scenes: it takes the room's hand-over dictionary
// (room, lines bet, coins per line in hundredths, friends), reads the room's mini-game
// settings, seeds the 48-bit generator with the time, and owns the play's rules
// (MiniGamePlay), the points label and the settings button. A game ends through
// endGameAni: one second later endGame writes the end keys into the dictionary and opens
// the room again with it, which pays the points (GameScene).
//
// Created by GameScene::startMiniGame through a subclass's create(dictionary); runs on the
// main thread while the room scene is gone.
class MiniGameScene : public KVScene {
 public:
  static constexpr float kEndDelay = 1.0f;

  bool init(const engine::ValueMap& parameters);
  SceneKind getSceneKind() const override { return SceneKind::kMiniGame; }
  void onEnterTransitionDidFinish() override;

  virtual void startGame() = 0;
  // The menu callback of an item; its tag is its position.
  virtual void choice(engine::Ref* item) = 0;
  // The result level of the current round (or pick), drawn by the play's rules.
  int getResultLevel();

  void setBonus(int points);
  void showSetting();
  // After 1.0 s, endGame().
  void endGameAni();
  void endGame();

  const engine::ValueMap& getParameters() const { return parameters_; }
  const MiniGameSettings& getSettings() const { return settings_; }
  const MiniGamePlay& getPlay() const { return *play_; }
  int getRoomId() const { return roomId_; }
  int getPoints() const { return play_->getPoints(); }
  double getCoinsPerLine() const { return coinsPerLine_; }
  int getLines() const { return lines_; }
  int getFriendCount() const { return friendCount_; }
  // Whether a tap on an item is taken now.
  bool isAcceptingPicks() const { return accepting_; }
  // The item at position `tag` (its menu item), or null.
  engine::MenuItemImage* getItem(int tag) const;
  engine::Label* getBonusLabel() const { return bonusLabel_.get(); }
  bool isEnding() const { return ending_; }

 protected:
  MiniGameScene() = default;
  ~MiniGameScene() override;

  // The keys a game type adds to the dictionary before the common ones.
  virtual void writeEndKeys(engine::ValueMap& parameters) { (void)parameters; }

  MiniGamePlay& play() { return *play_; }
  // An item button at `position` showing `picture` (a descriptor), tagged with its position.
  engine::MenuItemImage* addItem(int tag, const std::string& picture, const engine::Vec2& position);
  void removeItems();
  // Plays the animation descriptor once at `position` and calls `done` after it (at once
  // when it has no frames); the sprite stays on its last frame until removed.
  engine::RefPtr<engine::Sprite> playOnce(const std::string& animation, const engine::Vec2& position,
                                          std::function<void()> done, int z = 3);
  // Runs `fn` once after `seconds` of this scene's time.
  void after(float seconds, std::function<void()> fn);
  static std::string numbered(const char* pattern, int n);

  bool accepting_ = false;

 private:
  engine::ValueMap parameters_;
  int roomId_ = 0;
  MiniGameSettings settings_;
  EngineRand48Draws draws_;
  std::unique_ptr<MiniGamePlay> play_;
  double coinsPerLine_ = 0.0;
  int lines_ = 0;
  int friendCount_ = 0;
  bool started_ = false;
  bool ending_ = false;
  engine::RefPtr<engine::Menu> items_;
  engine::RefPtr<engine::Label> bonusLabel_;
};
