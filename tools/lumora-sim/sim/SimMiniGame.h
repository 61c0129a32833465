#pragma once

#include <optional>
#include <string>

#include "Classes/logic/minigame/MiniGameSettings.h"

// The room's mini-game as the simulator plays it: the game's own rules (MiniGamePlay) on
// the settings of a room's "miniGame.plist", drawing from a 48-bit generator seeded once
// per play, as the mini-game scene seeds it when it opens. Which item the player taps does
// not change what it shows, so the simulated player always taps the first item it can.
// The pay-out is the points times the coins bet per line (MiniGamePayout); the simulated
// player has no friends, so no friends bonus.
//
// Loaded once by the simulate command; read-only, shared by the simulator threads (each
// play has its own generator).
class SimMiniGame {
 public:
  MiniGameSettings settings;

  // Gives nothing and a message when the file cannot be read.
  static std::optional<SimMiniGame> load(const std::string& path, std::string& error);

  bool opensGame() const { return settings.opensGame(); }
  // The points of one play with the generator seeded with `seed`.
  int play(long seed) const;
};
