#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Classes/game/GameFrameLayerOwner.h"
#include "Classes/game/Symbol.h"
#include "Classes/logic/generation/ReelGenerator.h"
#include "Classes/logic/generation/ReelSettings.h"
#include "engine/base/Value.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/scene/Layer.h"

// The reel frame of a slot room: generates each outcome with the reel rules (win chance,
// window, fixed results, strips), builds the five reel strips of ten symbols each, runs
// the reel animation and, when the last reel has stopped, hands the visible symbols to
// its owner (the room scene).
//
// Created by the room scene at room entry (which runs one generation at once, without
// fixed results); lives as long as the scene. Reads and writes the generation counters
// of the player profile (UserData). Main thread only.
class GameFrameLayer : public engine::Layer {
 public:
  // Geometry of the strips (design points).
  static constexpr float kReelSpacing = 83.0f;
  static constexpr float kFirstReelX = 51.0f;
  static constexpr float kSymbolSpacing = 63.0f;
  static constexpr float kFirstSymbolY = -2.0f;
  static constexpr float kSubLayerHeight = 315.0f;
  // The run: each step moves a sub-layer by one sub-layer height in kStepSeconds.
  static constexpr float kStepSeconds = 0.4f;
  static constexpr float kBounce = 10.0f;

  struct Setup {
    int roomId = 1;                    // the room dictionary's "gameRoomId"
    int numberOfSymbols = 0;           // the theme's "numberOfSymbols"
    engine::ValueVector symbolsArray;  // the theme's symbol dictionaries
    std::string spinSound;             // file of "soundEffectReelSpining"
    std::string spinDoneSound;         // file of "soundEffectReelSpiningDone"
    ReelSettings settings;             // weights and win chance of the configuration
    // The room's background and slot panel ("inGameBg", "imgSlotPanel"), drawn under the
    // reels; the reel window is centred kWindowAbovePanel points above the panel's
    // position. Without a panel the window keeps the frame's own origin.
    engine::RefPtr<engine::Node> background;
    engine::RefPtr<engine::Node> slotPanel;
  };
  // The reel window's centre in the clip's space and its height above the slot panel.
  static constexpr float kWindowCentreX = kFirstReelX + 2 * kReelSpacing;
  static constexpr float kWindowCentreY = kFirstSymbolY + 2 * kSymbolSpacing;
  static constexpr float kWindowAbovePanel = 10.0f;
  // Where a panel stands when its window keeps the frame's origin.
  static engine::Vec2 defaultPanelPosition() { return {kWindowCentreX, kWindowCentreY - kWindowAbovePanel}; }

  // Builds the frame and runs the room-entry generation. `owner` must outlive it.
  static engine::RefPtr<GameFrameLayer> create(GameFrameLayerOwner* owner, Setup setup);
  bool init(GameFrameLayerOwner* owner, Setup setup);

  // Clears the previous strips, generates a new outcome and starts the reel run.
  void spin();
  // One complete generation (win chance, window, fixed results when the room scene runs,
  // strips) and the strip sprites built from it.
  const GenerationOutcome& initSymbolGeneration();

  // The reel rules on this frame's profile and room (see ReelGenerator).
  float getWinChance();
  int generateSymbolId(int previous, int beforePrevious, int reel, bool chestDrawn, bool jackpotDrawn,
                       bool bonusPoolDrawn, float winChance);
  int generateSymbolIdWeighted(int reel, bool chestDrawn, bool jackpotDrawn, bool bonusPoolDrawn,
                               float winChance);
  int generateSymbolIdBonusPool();
  bool isBonusPoolAvaliable();
  static bool isContinuousSameSymbol(int previous, int beforePrevious, int drawn) {
    return ReelGenerator::isContinuousSameSymbol(previous, beforePrevious, drawn);
  }
  static bool isThreasureChestInMiddleColumn(int reel) { return ReelGenerator::isThreasureChestInMiddleColumn(reel); }

  // Steps of the run, called by the reel actions.
  void spinActionFinished(engine::Node* subLayer);
  void symbolStopSoundEffect();
  void spinDone();

  // Where the visible symbol of window cell (reel, row) stands, in this frame's space (the
  // window's centre when no symbol stands there).
  engine::Vec2 cellPosition(int reel, int row) const;

  bool isSpinning() const { return spinning_; }
  int getLastCase() const { return lastCase_; }
  const GenerationOutcome& getOutcome() const { return generator_->outcome(); }
  // The sub-layer `half` (0: positions -1 to 3 at first, 1: 4 to 8) of `reel`.
  engine::Node* getSubLayer(int reel, int half) const;
  engine::ClippingNode* getReelClip() const { return clip_.get(); }
  // Tests and tools may draw from another source (default: the engine's uniform source).
  void setUniformSource(UniformSource& source) { generator_->setSource(source); }

 private:
  void loadState();
  void storeState();
  void buildStrips();
  const engine::ValueMap& symbolDictionary(int id) const;

  GameFrameLayerOwner* owner_ = nullptr;
  Setup setup_;
  std::unique_ptr<UniformSource> engineSource_;
  std::unique_ptr<ReelGenerator> generator_;
  GenerationState saved_;  // the profile counters as read, to write only what changed
  int lastCase_ = -1;      // kept for the room visit
  bool spinning_ = false;
  engine::RefPtr<engine::ClippingNode> clip_;
  std::array<engine::RefPtr<engine::Node>, kWindowReels * 2> subLayers_{};
};
