#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

class GameScene;

// The bonus-pool panel of the reel frame: five slots (slot n for bonus-pool symbol n + 2),
// lit for each symbol collected in this room, the countdown of the pool's time limit, and
// the flight of a newly collected symbol from its reel cell into its slot.
//
// Created by GameScene at room entry (one per visit) and added to the reel frame. Reads
// the room's pool from the profile; reports completion and expiry to the scene. Main thread.
class GameBonusLayer : public engine::Layer {
 public:
  static constexpr int kSlots = 5;
  static constexpr float kHiddenX = -50.0f;
  static constexpr float kSlideSeconds = 1.0f;
  // Name of the flying symbol sprites on the reel frame, so a reset finds them.
  static constexpr const char* kFlyingName = "bonus";

  // `symbols` are the theme's symbol dictionaries (for the pictures of ids 3 to 7).
  static engine::RefPtr<GameBonusLayer> create(GameScene* scene, int roomId, const engine::ValueVector& symbols);
  bool init(GameScene* scene, int roomId, const engine::ValueVector& symbols);

  // Slides in from the left and (re)starts the countdown from the pool's start time (a
  // completed pool only shows its time; it is never lost).
  void triggerShow();
  // Stops the countdown, slides out, then empties every slot.
  void triggerHide();
  // Once a second: the label shows the time left; past the end the pool is lost.
  void countDown();
  // Lights slot `slot` (1 to 5); the fifth lit slot completes the pool.
  void enableBonus(int slot);
  int getBonusCount() const { return bonusCount_; }
  bool isSlotLit(int slot) const;
  static engine::Vec2 getBonusPoolPosition(int slot) { return {27.0f, 34.0f * slot + 46.0f}; }
  std::int64_t getEndTime() const { return endTime_; }
  engine::Label* getCountDownLabel() const { return label_.get(); }

  // The flight of `symbolId` from `start` (the symbol's cell, in `frame`'s space) into its
  // slot, on `frame` (the reel frame holding this layer); `done` runs once the slot is lit.
  void collectBonus(engine::Node* frame, engine::Vec2 start, int symbolId, std::function<void()> done);

 private:
  // The symbol at rest (the first cell of its sheet), as the reels show it.
  engine::RefPtr<engine::Sprite> symbolSprite(int symbolId) const;
  void setSlotLit(int slot, bool lit);
  void showSymbol(int slot);
  void stopCountDown();

  GameScene* scene_ = nullptr;
  int roomId_ = 0;
  engine::ValueVector symbols_;
  int bonusCount_ = 0;
  std::int64_t endTime_ = 0;
  engine::Vec2 home_;
  engine::RefPtr<engine::Sprite> panel_;
  engine::RefPtr<engine::Label> label_;
  bool lit_[kSlots + 1] = {};
};
