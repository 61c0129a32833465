#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/logic/minigame/MiniGamePayout.h"
#include "Classes/logic/minigame/MiniGamePlay.h"

namespace {

// Hands out the scripted numbers, then 0, 1, 2, ... so that redraw loops always end.
class Script final : public MiniGameRandom {
 public:
  explicit Script(std::vector<long> numbers) : numbers_(std::move(numbers)) {}
  long next() override { return used_ < numbers_.size() ? numbers_[used_++] : after_++; }
  std::size_t used() const { return used_; }

 private:
  std::vector<long> numbers_;
  std::size_t used_ = 0;
  long after_ = 0;
};

MiniGameSettings settings(int type) {
  MiniGameSettings s;
  s.gameType = type;
  s.scores = {0, 10, 20, 40, 80, 160};
  // Every round: level 6 (type 2 only) 5 %, level 5 10 %, 4 20 %, 3 30 %, 2 25 %, else 1.
  for (int round = 0; round < 10; ++round) s.rounds.push_back({25, 30, 20, 10, 5});
  return s;
}

TEST(MiniGamePlayTest, ResultLevelsCountFromTheBestLevelDown) {
  const MiniGameSettings five = settings(1), six = settings(2);
  struct Case {
    long random;
    int typeOne, typeTwo;
  };
  // Type 1: [0,10) -> 4, [10,30) -> 3, [30,60) -> 2, [60,85) -> 1, else 0.
  // Type 2: [0,5) -> 5, then [5,15) -> 4, [15,35) -> 3, [35,65) -> 2, [65,90) -> 1.
  const Case cases[] = {{0, 4, 5},  {4, 4, 5},  {9, 4, 4},  {10, 3, 4}, {29, 3, 3}, {59, 2, 2},
                        {84, 1, 1}, {85, 0, 1}, {89, 0, 1}, {90, 0, 0}, {199, 0, 0}};
  for (const Case& c : cases) {
    Script a({c.random}), b({c.random});
    EXPECT_EQ(MiniGamePlay(five, a).getResultLevel(1), c.typeOne) << c.random;
    EXPECT_EQ(MiniGamePlay(six, b).getResultLevel(1), c.typeTwo) << c.random;
  }
  Script r({0, 0});
  MiniGamePlay play(five, r);
  EXPECT_EQ(play.getResultLevel(11), 0);  // a round without chances
  EXPECT_EQ(play.getResultLevel(0), 0);
}

TEST(MiniGamePlayTest, TypeOneRoundsShowEveryLevelOnceAndRoundOneCannotLose) {
  const MiniGameSettings s = settings(1);
  // Round 1: the pick draws 95 (level 0), the other items 0, 0 (taken, redrawn), 1, 2, 3, 4.
  // Round 2: the pick draws 95 again: level 0 ends the game with round 1's points.
  Script random({95, 0, 0, 1, 2, 3, 4, 95, 1, 2, 3, 4});
  MiniGamePlay play(s, random);
  ASSERT_TRUE(play.startRound());
  ASSERT_TRUE(play.canPick(2));
  const MiniGamePlay::Reveal first = play.pick(2);
  EXPECT_EQ(first.level, 1);  // the 0 shows as a 1
  EXPECT_EQ(first.itemLevels, (std::vector<int>{1, 2, 1, 3, 4}));
  EXPECT_EQ(first.points, 10);
  EXPECT_FALSE(first.ends);
  EXPECT_FALSE(play.canPick(2));  // one pick a round

  ASSERT_TRUE(play.startRound());
  const MiniGamePlay::Reveal second = play.pick(0);
  EXPECT_EQ(second.level, 0);
  std::vector<int> shown = second.itemLevels;
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(second.ends);
  EXPECT_TRUE(play.isOver());
  EXPECT_EQ(play.getPoints(), 10);
  EXPECT_FALSE(play.reachedLastRound());
  EXPECT_FALSE(play.startRound());
}

TEST(MiniGamePlayTest, TypeOneEndsAfterFiveRoundsWonOrLost) {
  for (long last : {0L, 95L}) {
    // Best level in each of the first four rounds, then `last` in round 5.
    std::vector<long> numbers;
    for (int round = 0; round < 4; ++round) numbers.insert(numbers.end(), {0, 0, 1, 2, 3});
    numbers.insert(numbers.end(), {last, 0, 1, 2, 3, 4});
    Script random(numbers);
    MiniGamePlay play(settings(1), random);
    int rounds = 0;
    while (play.startRound()) {
      ++rounds;
      play.pick(rounds - 1);
    }
    EXPECT_EQ(rounds, 5) << last;
    EXPECT_TRUE(play.reachedLastRound()) << last;
    EXPECT_EQ(play.getPoints(), 4 * 80 + (last == 0 ? 80 : 0)) << last;
  }
}

TEST(MiniGamePlayTest, EachTypePlaysThroughByItsOwnRule) {
  struct Case {
    const char* name;
    int type;
    int items, rounds;
    std::vector<long> numbers;
    int points;
  };
  const Case cases[] = {
      // A single item cannot lose and ends the game.
      {"type 2 one item", 2, 1, 0, {0, 95}, 10},
      // Deal 5 pictures (0..4), then picks: level 6, level 5, then a 0 ends it.
      {"type 2 loses on the third pick", 2, 5, 0, {0, 1, 2, 3, 4, 0, 5, 95}, 160 + 80},
      {"type 2 picks every item", 2, 2, 0, {0, 1, 0, 0}, 160 + 160},
      // Every round is scored, level 0 included; one pick only.
      {"type 3 three rounds", 3, 0, 3, {95, 0, 10}, 0 + 80 + 40},
      {"type 3 without rounds", 3, 0, 0, {0}, 0},
      {"type 2 without items", 2, 0, 0, {0}, 0},
      {"type 4 opens nothing", 4, 5, 5, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    MiniGameSettings s = settings(c.type);
    s.numberOfItems = c.items;
    s.maxRound = c.rounds;
    Script random(c.numbers);
    MiniGamePlay play(s, random);
    EXPECT_EQ(play.playThrough(), c.points) << c.name;
    EXPECT_TRUE(play.isOver()) << c.name;
  }
}

TEST(MiniGamePlayTest, TypeTwoDealsAPermutationAndTakesEachItemOnce) {
  MiniGameSettings s = settings(2);
  s.numberOfItems = 4;
  // Duplicates are redrawn: 2, 2, 0, 0, 3, 1 deals 3, 1, 4, 2.
  Script random({2, 2, 0, 0, 3, 1, 50, 50});
  MiniGamePlay play(s, random);
  ASSERT_TRUE(play.startRound());
  EXPECT_EQ(play.getPictures(), (std::vector<int>{3, 1, 4, 2}));
  play.pick(1);
  EXPECT_FALSE(play.canPick(1));
  EXPECT_EQ(play.pick(1).item, -1);  // a second tap on it does nothing
  EXPECT_TRUE(play.canPick(0));
  EXPECT_EQ(play.getPickCount(), 1);
}

TEST(MiniGamePlayTest, TypeThreeRevealsEveryRoundAtTheFirstPick) {
  MiniGameSettings s = settings(3);
  s.maxRound = 2;
  Script random({0, 95});
  MiniGamePlay play(s, random);
  ASSERT_TRUE(play.startRound());
  EXPECT_EQ(play.pick(3).level, 4);
  ASSERT_TRUE(play.startRound());
  const MiniGamePlay::Reveal second = play.pick(0);
  EXPECT_EQ(second.item, 3);
  EXPECT_EQ(second.level, 0);
  EXPECT_TRUE(second.ends);
  EXPECT_FALSE(play.startRound());
  EXPECT_EQ(play.getPoints(), 80);
}

TEST(MiniGamePayoutTest, PointsTimesTheLineBetPlusTheFriendsBonus) {
  // 0.5 coins a line (handed over as 50), 120 points, 3 friends at 100 coins.
  const MiniGamePayout p = MiniGamePayout::compute(120, 50, 3, 100 * 100);
  EXPECT_DOUBLE_EQ(p.coinsPerLine, 0.5);
  EXPECT_DOUBLE_EQ(p.friendsBonus, 300.0);
  EXPECT_DOUBLE_EQ(p.total, 360.0);
  EXPECT_DOUBLE_EQ(MiniGamePayout::compute(0, 50, 0, 10000).total, 0.0);
  // A line bet of 0.29 pays 33 points as 9.57 exactly.
  EXPECT_DOUBLE_EQ(MiniGamePayout::compute(33, 29, 0, 0).total, 9.57);
  // Whole hundredths go over exactly; below a hundredth is cut.
  EXPECT_EQ(MiniGamePayout::handOverHundredths(0.29), 29);
  EXPECT_EQ(MiniGamePayout::handOverHundredths(0.505), 50);
  EXPECT_EQ(MiniGamePayout::handOverHundredths(-1.0), 0);
}

}  // namespace
