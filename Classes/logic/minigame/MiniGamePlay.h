#pragma once

#include <vector>

#include "Classes/logic/minigame/MiniGameRandom.h"
#include "Classes/logic/minigame/MiniGameSettings.h"

// The rules of one play of a pick mini-game, for the three types, without the screen: the
// result-level draw, the rounds, which pick ends the game and the points. The mini-game
// scenes call it for every round and pick and only show what it answers; the simulator
// plays it to the end with the same random numbers, so both score a play alike.
//
//   type 1  five rounds of five items; each round's pick draws its level, the other four
//           items show the other four levels (in round 1 the 0 shows as a 1, so it cannot
//           be lost); a level-0 pick ends the game after its round.
//   type 2  "numberOfItems" items picked without replacement; a level-0 pick ends the game,
//           except the first pick, which cannot lose; the last item ends it too.
//   type 3  "maxRound" rounds; the player picks once and every round scores at that
//           position, level 0 included.
//
// Created by the scene (or the simulator) per play with a copy of the settings; the random
// source is the caller's and must outlive it. Not thread-safe.
class MiniGamePlay {
 public:
  static constexpr int kType1Items = 5;
  static constexpr int kType1Rounds = 5;
  static constexpr int kType3Items = 5;

  // What one pick shows.
  struct Reveal {
    int item = -1;   // the item picked
    int level = 0;   // its result level index
    int points = 0;  // the points it added
    // Type 1: the level index each of the five items shows (the picked one included).
    std::vector<int> itemLevels;
    bool ends = false;  // the game ends once this pick has been shown
  };

  MiniGamePlay(const MiniGameSettings& settings, MiniGameRandom& random);

  // Result level index of round (or pick) `round`: r = next() % 100 against the chances,
  // best level first.
  int getResultLevel(int round);
  // Points of level index `level` (0 outside the table).
  int score(int level) const;

  // Types 1 and 3: begins the next round; false when the game is over instead (type 3
  // after "maxRound" rounds, or a game that has ended). Type 2: deals the pictures on its
  // first call (a permutation of 1 ... "numberOfItems"), false once the game is over.
  bool startRound();
  // Whether `item` can be picked now.
  bool canPick(int item) const;
  // Picks `item` (ignored, with an empty reveal, when it cannot be picked). Type 3 picks
  // once: every later round reveals at the first round's position whatever is passed.
  Reveal pick(int item);

  int getGameType() const { return settings_.gameType; }
  int getRound() const { return round_; }
  // Type 2: picks made so far.
  int getPickCount() const { return picks_; }
  int getPoints() const { return points_; }
  bool isOver() const { return over_; }
  // Type 1: the game went into its fifth round (won or lost there).
  bool reachedLastRound() const { return round_ >= kType1Rounds; }
  // Type 3: the position picked in the first round, -1 before.
  int getChosenItem() const { return chosen_; }
  // Type 2: the picture number (1 ... n) of each item.
  const std::vector<int>& getPictures() const { return pictures_; }
  // Items on screen: 5 for types 1 and 3, "numberOfItems" for type 2.
  int itemCount() const;
  // Whether the round's pick is still to come (type 1 and 3 after startRound, type 2
  // while items are left).
  bool isWaitingForPick() const { return waiting_; }

  // Plays to the end, always picking the first item that can be picked (which item does
  // not change what a pick shows); the points.
  int playThrough();

 private:
  // A value 0 ... n - 1 not yet in `taken`, drawn with next() % n and redrawn while taken.
  int drawFree(int n, const std::vector<bool>& taken);
  Reveal pickType1(int item);
  Reveal pickType2(int item);
  Reveal pickType3(int item);

  const MiniGameSettings settings_;
  MiniGameRandom& random_;
  int round_ = 0;
  int picks_ = 0;
  int points_ = 0;
  int chosen_ = -1;
  bool over_ = false;
  bool waiting_ = false;
  bool dealt_ = false;
  std::vector<int> pictures_;
  std::vector<bool> picked_;
};
