#include <gtest/gtest.h>

#include <vector>

#include "tools/lumora-sim/sim/SimMiniGame.h"

namespace {

// Hands out the given numbers in order and counts what was drawn.
struct Draws {
  std::vector<std::uint32_t> numbers;
  std::size_t used = 0;
  std::uint32_t operator()() { return used < numbers.size() ? numbers[used++] : 99u; }
};

SimMiniGame game(int type) {
  SimMiniGame g;
  g.gameType = type;
  g.scores = {0, 10, 20, 40, 80, 160};
  // Every round: level 6 (type 2 only) 5 %, level 5 10 %, 4 20 %, 3 30 %, 2 25 %, else 1.
  for (int round = 0; round < 10; ++round) g.rounds.push_back({25, 30, 20, 10, 5});
  return g;
}

TEST(SimMiniGame, ResultLevelsCountFromTheBestLevelDown) {
  const SimMiniGame five = game(1), six = game(2);
  struct Case {
    std::uint32_t random;
    int typeOne, typeTwo;
  };
  // Type 1: [0,10) -> 4, [10,30) -> 3, [30,60) -> 2, [60,85) -> 1, else 0.
  // Type 2: [0,5) -> 5, then [5,15) -> 4, [15,35) -> 3, [35,65) -> 2, [65,90) -> 1.
  const Case cases[] = {{0, 4, 5}, {4, 4, 5}, {9, 4, 4}, {10, 3, 4}, {29, 3, 3}, {59, 2, 2},
                        {84, 1, 1}, {85, 0, 1}, {89, 0, 1}, {90, 0, 0}, {199, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(five.resultLevel(1, c.random), c.typeOne) << c.random;
    EXPECT_EQ(six.resultLevel(1, c.random), c.typeTwo) << c.random;
  }
  EXPECT_EQ(five.resultLevel(11, 0), 0);  // a round without chances
  EXPECT_EQ(five.resultLevel(0, 0), 0);
}

TEST(SimMiniGame, EachTypeScoresAndEndsByItsOwnRule) {
  struct Case {
    const char* name;
    int type;
    int items, rounds;
    std::vector<std::uint32_t> numbers;
    int points;
    std::size_t drawn;
  };
  const Case cases[] = {
      // Round 1 cannot lose (0 shows 1); a 0 in round 2 ends with round 1's points.
      {"type 1 first round saved", 1, 0, 0, {95, 95}, 10, 2},
      {"type 1 five rounds", 1, 0, 0, {0, 10, 30, 60, 0, 0}, 80 + 40 + 20 + 10 + 80, 5},
      // A single item cannot lose and ends the game.
      {"type 2 one item", 2, 1, 0, {95, 0}, 10, 1},
      {"type 2 loses on the third pick", 2, 5, 0, {0, 5, 95, 0}, 160 + 80, 3},
      // Every round is scored, level 0 included; one pick only.
      {"type 3 three rounds", 3, 0, 3, {95, 0, 10}, 0 + 80 + 40, 3},
      {"type 4 opens nothing", 4, 5, 5, {0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SimMiniGame g = game(c.type);
    g.numberOfItems = c.items;
    g.maxRound = c.rounds;
    Draws draws{c.numbers};
    EXPECT_EQ(g.play(draws), c.points) << c.name;
    EXPECT_EQ(draws.used, c.drawn) << c.name;
  }
}

}  // namespace
