#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The room's mini-game as the simulator pays it: the result-level draw of every pick and
// the scoring of the three game types, read from a room's "miniGame.plist". Which item
// the player taps does not change what it shows (each pick draws its own result level),
// so one play is a sequence of result-level draws until the game's end rule stops it.
// The pay-out is the points times the coins bet per line; the simulated player has no
// friends, so no friends bonus.
//
// Loaded once by the simulate command; read-only, shared by the simulator threads.
class SimMiniGame {
 public:
  // Game types 1 to 3; any other value opens no mini-game.
  int gameType = 0;
  // Per round (or pick) k from 1: the chances in percent of result levels 2 to 6.
  std::vector<std::array<int, 5>> rounds;
  // Points of result levels 1 to 6.
  std::array<int, 6> scores{};
  int numberOfItems = 0;  // type 2
  int maxRound = 0;       // type 3

  // Gives nothing and a message when the file cannot be read.
  static std::optional<SimMiniGame> load(const std::string& path, std::string& error);

  // Result level index (0 to 4, or 0 to 5 for type 2) of round `round` for a random number.
  int resultLevel(int round, std::uint32_t random) const;
  int score(int levelIndex) const;

  // Points of one complete play, drawing one number per pick from `draw`.
  template <typename Draw>
  int play(Draw&& draw) const;

  // Picks a play can hold at most; a configuration asking for more is cut there.
  static constexpr int kMaxPicks = 1000;
};

template <typename Draw>
int SimMiniGame::play(Draw&& draw) const {
  int points = 0;
  switch (gameType) {
    case 1:
      // Five rounds; a level-0 pick ends the game, except in round 1 where it shows 1.
      for (int round = 1; round <= 5; ++round) {
        int v = resultLevel(round, draw());
        if (round == 1 && v == 0) v = 1;
        if (v == 0) break;
        points += score(v);
      }
      break;
    case 2: {
      // Picks without replacement; the first cannot lose, a later level 0 ends the game.
      const int items = numberOfItems < kMaxPicks ? numberOfItems : kMaxPicks;
      for (int pick = 1; pick <= items; ++pick) {
        int v = resultLevel(pick, draw());
        if (v == 0 && pick == 1) v = 1;
        if (v == 0) break;
        points += score(v);
      }
      break;
    }
    case 3: {
      // One result per round, every one scored.
      const int rounds = maxRound < kMaxPicks ? maxRound : kMaxPicks;
      for (int round = 1; round <= rounds; ++round) points += score(resultLevel(round, draw()));
      break;
    }
    default:
      break;
  }
  return points;
}
