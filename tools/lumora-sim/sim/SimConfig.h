#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes/logic/PayTable.h"
#include "Classes/logic/generation/ReelSettings.h"
#include "tools/lumora-sim/sim/SimMiniGame.h"

// The configuration values the generate and simulate tools need, read once from a
// "configs/default.plist" (and a room theme for "numberOfSymbols"). Read-only after
// loading, so simulator threads share one.
struct SimConfig {
  ReelSettings reels;
  PayTable payTable;
  int themeSymbols = 0;  // the theme's "numberOfSymbols"; 0 without a theme
  // The room's mini-game; game type 0 (none loaded) pays nothing.
  SimMiniGame miniGame;

  int defaultUserLevel = 1;
  int defaultUserLevelMax = 0;
  float defaultUserCoin = 0;
  int defaultBetLine = 1;
  int defaultFixedResultFiveOfAKindMax = 0;
  int bonusTime = 0;
  int bonusCoinNewbie = 0;     // granted once when a new player's coins run out
  int bonusFirstEntrance = 0;  // granted at the first visit of each room
  std::vector<double> levelTotalExp;  // index = level, up to the highest level + 1
  double firstBetCoins = 0.0;         // "betCoins"[0]
  // Per room, index = room id - 1: "defaultRoomLineBet" and the room's "levelRequired".
  std::vector<double> roomLineBet;
  std::vector<int> roomLevelRequired;
  std::vector<double> maxBetByLevel;  // getMaxBetCoinsByUserLevel, index = level

  // Loads the configuration file through the game's GameConfigs; a theme path may be
  // empty. Gives nothing and a message when a file cannot be read.
  static std::optional<SimConfig> load(const std::string& configPath, const std::string& themePath,
                                       std::string& error);

  // "betCoins"[level + 6] as an integer, 0 past the end (the largest step of a level).
  double maxBetCoinsByUserLevel(int level) const;
  double levelExp(int level) const;
  // The room's default line bet and required level; 0 for a room the configuration lacks.
  double defaultLineBet(int roomId) const;
  int levelRequired(int roomId) const;
};
