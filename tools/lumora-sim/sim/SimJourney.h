#pragma once

#include <cstdint>
#include <vector>

#include "tools/lumora-sim/sim/SimConfig.h"

// A new player's way through the rooms with the game's rules: the starting coins, room 1
// at its default line bet, and at every level-up the highest room the level opens (its
// default line bet, at most the level's largest coin step). The balance moves with bets,
// wins, level-up rewards, each room's first-entrance bonus and the newbie coins granted
// once when the coins first run out; the journey ends when the balance cannot pay the
// next bet (no free spins left) or at the time limit. One player per stream, so a seed
// gives the same journey whatever thread plays it.
class SimJourney {
 public:
  // One room as the journey sees it: its configuration (mini-game), its id, the level it
  // opens at and its default line bet.
  struct Room {
    const SimConfig* config = nullptr;
    int id = 0;
    int levelRequired = 0;
    double defaultLineBet = 0.0;
  };
  struct Limits {
    std::uint64_t maxPaidSpins = 14400;  // 20 hours at 5 s a spin
    double secondsPerSpin = 5.0;
    std::uint64_t firstHourSpins = 720;
    std::uint64_t sampleEvery = 60;  // the balance is recorded every this many paid spins
    int newbieCoins = 0;             // "bonusCoinNewbie"
    int firstEntranceBonus = 0;      // "bonusFirstEntrance"
  };
  struct Record {
    std::uint64_t paidSpins = 0;  // paid spins played before the coins ran out (or the limit)
    bool ranOut = false;
    double coinsAfterFirstHour = 0.0;
    int finalLevel = 1;
    std::vector<std::int64_t> spinsToLevel;  // index = level; -1 not reached
    std::vector<std::int64_t> spinsToRoom;   // index = room id; -1 not unlocked
    std::vector<double> balance;             // every sampleEvery paid spins, 0 after running out
  };

  static Record play(const std::vector<Room>& rooms, const Limits& limits, std::uint64_t seed, std::uint64_t player);
};
