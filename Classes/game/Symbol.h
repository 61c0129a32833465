#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Animation.h"

// The sprite of one reel cell: the picture of a symbol from the room theme's
// "symbolsArray" entry, where on the strips it stands, what was drawn at this position
// and just before it, and the symbol's win animation.
//
// Created by GameFrameLayer for every strip cell of a generation; main thread.
class Symbol : public engine::Sprite {
 public:
  // Delay between frames of the win animation.
  static constexpr float kFrameDelay = 0.1f;

  // `dictionary` is the theme entry of the symbol: "key" (its id), "img", and for the
  // win animation "numberOfAnimation", "animatedImg", "isMultiFile", "imgWidth",
  // "imgHeight", "imgHWidth", "restoreOriginalFrame". A missing picture still gives a
  // symbol (it draws nothing).
  static engine::RefPtr<Symbol> create(const engine::ValueMap& dictionary);
  bool initWithDictionary(const engine::ValueMap& dictionary);

  int getSymbolId() const { return symbolId_; }
  const engine::ValueMap& getDictionary() const { return dictionary_; }

  void setLocation(int reel, int stripIndex) {
    reel_ = reel;
    stripIndex_ = stripIndex;
  }
  int getReelIndex() const { return reel_; }
  int getStripIndex() const { return stripIndex_; }
  void setStripIndex(int stripIndex) { stripIndex_ = stripIndex; }

  // The id drawn at this position and the one drawn just before it in the same reel.
  void setPreviousSymbol(int drawn, int previous) {
    drawnSymbolId_ = drawn;
    previousSymbolId_ = previous;
  }
  int getDrawnSymbolId() const { return drawnSymbolId_; }
  int getPreviousSymbolId() const { return previousSymbolId_; }

  // A symbol with numberOfAnimation of 1 or less has none.
  bool hasWinAnimation() const { return animation_ != nullptr; }
  const engine::Animation* getWinAnimation() const { return animation_.get(); }
  // Loops the win animation until stopped; nothing without one.
  void startWinAnimation();
  void stopWinAnimation();
  bool isWinAnimationRunning() const;

  // A theme picture name with "[EXT]" put in place of the base resources path.
  static std::string resolveImage(const std::string& name);

 private:
  static constexpr int kAnimationTag = 0x5107;

  void buildAnimation();

  engine::ValueMap dictionary_;
  int symbolId_ = 0;
  int reel_ = -1;
  int stripIndex_ = 0;
  int drawnSymbolId_ = 0;
  int previousSymbolId_ = -1;
  engine::RefPtr<engine::Animation> animation_;
};
