#pragma once

#include <array>

#include "Classes/logic/ReelWindow.h"

class Symbol;

// The visible symbols after the reels stop: [row][reel], row 0 lowest.
using SymbolGrid = std::array<std::array<Symbol*, kWindowReels>, kWindowRows>;

// What the reel frame asks of the room scene that owns it: the bet, whether the previous
// spin won, whether the room scene is the running scene (fixed results only then), and
// where to hand the stopped reels. GameScene implements it; tests use a small stand-in.
// Main thread.
class GameFrameLayerOwner {
 public:
  virtual ~GameFrameLayerOwner() = default;
  virtual int getBetLines() = 0;
  virtual double getBetCoinTotal() = 0;
  virtual bool getIsWon() = 0;
  virtual bool isRoomSceneRunning() = 0;
  virtual void spinDone(const SymbolGrid& grid) = 0;
};
