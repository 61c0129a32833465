/*
 * Drives one SimPlayer spin by spin until the balance fails or the paid-spin limit is reached.
 * After each paid spin it books new levels, opens rooms, moves the player, resets the bet and
 * samples the balance, in that order, so a sample includes any entrance bonus just granted. Start
 * values and bet caps come from the first room's configuration, so the room list must not be
 * empty.
 */
#include "tools/lumora-sim/sim/SimJourney.h"

#include <algorithm>

#include "tools/lumora-sim/sim/SimPlayer.h"

SimJourney::Record SimJourney::play(const std::vector<Room>& rooms, const Limits& limits, std::uint64_t seed,
                                    std::uint64_t player) {
  const SimConfig& first = *rooms.front().config;
  SimPlayer::Setup setup;
  GenerationState& st = setup.start;
  st.numberOfSymbols = first.themeSymbols > 0 ? first.themeSymbols : 19;
  st.userLevel = first.defaultUserLevel;
  st.totalCoin = first.defaultUserCoin;
  st.fixedFiveOfAKindRemain = first.defaultFixedResultFiveOfAKindMax;
  st.betLines = std::clamp(first.defaultBetLine, 1, 30);
  setup.coins = first.defaultUserCoin + static_cast<float>(limits.firstEntranceBonus);  // room 1's first visit
  setup.secondsPerSpin = limits.secondsPerSpin;
  setup.spendCoins = true;

  auto lineBet = [&](const Room& room, int level) {
    const double cap = first.maxBetCoinsByUserLevel(level);
    const double bet = room.defaultLineBet > 0.0 ? room.defaultLineBet : first.firstBetCoins;
    return cap > 0.0 ? std::min(bet, cap) : bet;
  };
  setup.coinsPerLine = lineBet(rooms.front(), st.userLevel);
  SimPlayer p(first, setup, seed, player);

  Record r;
  r.spinsToLevel.assign(static_cast<std::size_t>(std::max(first.defaultUserLevelMax, 1) + 1), -1);
  r.spinsToLevel[static_cast<std::size_t>(std::min<int>(st.userLevel, static_cast<int>(r.spinsToLevel.size()) - 1))] = 0;
  int lastRoomId = 0;
  for (const Room& room : rooms) lastRoomId = std::max(lastRoomId, room.id);
  r.spinsToRoom.assign(static_cast<std::size_t>(lastRoomId + 1), -1);
  std::size_t current = 0;
  r.spinsToRoom[static_cast<std::size_t>(rooms.front().id)] = 0;
  bool newbieGranted = false;
  int level = st.userLevel;

  while (r.paidSpins < limits.maxPaidSpins) {
    if (!p.hasFreeSpins() && p.coins() < p.totalBet()) {
      if (newbieGranted || limits.newbieCoins <= 0) {
        r.ranOut = true;
        break;
      }
      newbieGranted = true;
      p.addCoins(limits.newbieCoins);
      // Goes back to test the balance again, since the grant may still not cover the bet; the next
      // shortfall then ends the journey.
      continue;
    }
    const bool paid = !p.hasFreeSpins();
    p.spinOnce();
    // Free spins also earn experience, but levels gained during them are booked at the next paid
    // spin.
    if (!paid) continue;
    ++r.paidSpins;
    // Level-ups: record the spin, then move to the highest room now open.
    for (; level < p.state().userLevel; ++level)
      if (level + 1 < static_cast<int>(r.spinsToLevel.size()))
        r.spinsToLevel[static_cast<std::size_t>(level + 1)] = static_cast<std::int64_t>(r.paidSpins);
    std::size_t best = current;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
      if (rooms[i].levelRequired > level) continue;
      if (r.spinsToRoom[static_cast<std::size_t>(rooms[i].id)] < 0)
        r.spinsToRoom[static_cast<std::size_t>(rooms[i].id)] = static_cast<std::int64_t>(r.paidSpins);
      // On equal required levels the later room in the list wins, so repeated passes settle on the
      // same room.
      if (rooms[i].levelRequired >= rooms[best].levelRequired) best = i;
    }
    // A move waits until no free spins are left, because those keep the bet that won them; the
    // choice is made afresh after the next paid spin.
    if (best != current && !p.hasFreeSpins()) {
      current = best;
      // Added before the move because entering a room reads the balance for the jackpot seed.
      p.addCoins(limits.firstEntranceBonus);
      p.moveTo(*rooms[current].config);
    }
    // The bet follows the room's default as the level's largest step grows past it.
    if (!p.hasFreeSpins()) p.setCoinsPerLine(lineBet(rooms[current], level));
    if (r.paidSpins == limits.firstHourSpins) r.coinsAfterFirstHour = p.coins();
    if (limits.sampleEvery && r.paidSpins % limits.sampleEvery == 0) r.balance.push_back(p.coins());
  }
  // Pads a journey that ended early: 14400 spins sampled every 60 give 240 entries, so players can
  // be compared index by index.
  const std::uint64_t samples = limits.sampleEvery ? limits.maxPaidSpins / limits.sampleEvery : 0;
  while (r.balance.size() < samples) r.balance.push_back(r.ranOut ? 0.0 : p.coins());
  if (r.paidSpins < limits.firstHourSpins) r.coinsAfterFirstHour = r.ranOut ? 0.0 : p.coins();
  r.finalLevel = level;
  return r;
}
