/*
 * Plays one pick game as a small state machine driven by alternating startRound() and pick().
 * startRound() opens a round, or deals the pictures for type 2, and sets the waiting flag; pick()
 * is accepted only while that flag is set, hands over to the rule of the game type, then adds the
 * points and records the end. All types draw their result through getResultLevel(). The order and
 * number of draws matter, since the same random numbers must give the same play on screen and in
 * the simulator.
 */
#include "Classes/logic/minigame/MiniGamePlay.h"

namespace {

// A redraw loop on a source that keeps answering taken values would never end; past this
// many draws the first free value is taken (lrand48 gets there far sooner).
constexpr int kMaxRedraws = 10000;

// Maps -1 to 0 and the smallest long to the largest; plain negation would overflow on the
// smallest.
long positive(long r) { return r < 0 ? -(r + 1) : r; }

}  // namespace

MiniGamePlay::MiniGamePlay(const MiniGameSettings& settings, MiniGameRandom& random)
    : settings_(settings), random_(random) {
  if (!settings_.opensGame()) over_ = true;
}

int MiniGamePlay::getResultLevel(int round) {
  // Drawn before the range check, so a round without chances still uses up one number.
  const int r = static_cast<int>(positive(random_.next()) % 100);
  if (round < 1 || round > static_cast<int>(settings_.rounds.size())) return 0;
  const std::array<int, 5>& chances = settings_.rounds[static_cast<std::size_t>(round - 1)];
  // From the best level down: type 2 knows six levels, the others five.
  int bound = 0;
  // With chances 20, 10, 5, 5, 0 in type 1, r below 5 gives index 4, 5-9 gives 3, 10-19 gives 2,
  // 20-39 gives 1 and the rest 0. Types 1 and 3 skip the last chance, which keeps the index within
  // 0 to 4.
  for (int level = settings_.gameType == 2 ? 6 : 5; level >= 2; --level) {
    bound += chances[static_cast<std::size_t>(level - 2)];
    if (r < bound) return level - 1;
  }
  return 0;
}

int MiniGamePlay::score(int level) const {
  if (level < 0 || level >= MiniGameSettings::kLevels) return 0;
  return settings_.scores[static_cast<std::size_t>(level)];
}

int MiniGamePlay::itemCount() const {
  switch (settings_.gameType) {
    case 1: return kType1Items;
    case 2: return settings_.numberOfItems > 0 ? settings_.numberOfItems : 0;
    case 3: return kType3Items;
    default: return 0;
  }
}

// Needs n above 0 and a flag for each of the n values; each redraw uses up another number.
int MiniGamePlay::drawFree(int n, const std::vector<bool>& taken) {
  for (int attempt = 0; attempt < kMaxRedraws; ++attempt) {
    const int v = static_cast<int>(positive(random_.next()) % n);
    if (!taken[static_cast<std::size_t>(v)]) return v;
  }
  for (int v = 0; v < n; ++v)
    if (!taken[static_cast<std::size_t>(v)]) return v;
  return 0;
}

bool MiniGamePlay::startRound() {
  if (over_) return false;
  switch (settings_.gameType) {
    case 1:
      ++round_;
      waiting_ = true;
      return true;
    case 2: {
      // The pictures are dealt once; later calls only report whether a pick is open.
      if (dealt_) return waiting_;
      dealt_ = true;
      const int n = itemCount();
      if (n == 0) {
        over_ = true;
        return false;
      }
      std::vector<bool> taken(static_cast<std::size_t>(n), false);
      for (int i = 0; i < n; ++i) {
        const int picture = drawFree(n, taken);
        taken[static_cast<std::size_t>(picture)] = true;
        pictures_.push_back(picture + 1);
      }
      picked_.assign(static_cast<std::size_t>(n), false);
      waiting_ = true;
      return true;
    }
    case 3:
      // Tested before counting up, so a maximum of 0 ends the game without a round.
      if (round_ >= settings_.maxRound) {
        over_ = true;
        waiting_ = false;
        return false;
      }
      ++round_;
      waiting_ = true;
      return true;
    default:
      return false;
  }
}

bool MiniGamePlay::canPick(int item) const {
  if (over_ || !waiting_ || item < 0 || item >= itemCount()) return false;
  if (settings_.gameType == 2) return !picked_[static_cast<std::size_t>(item)];
  return true;
}

MiniGamePlay::Reveal MiniGamePlay::pick(int item) {
  // Type 3 reveals every later round at the first pick's position.
  if (settings_.gameType == 3 && chosen_ >= 0) item = chosen_;
  // The refused pick returns item -1 and draws no random number.
  if (!canPick(item)) return {};
  // Cleared before the rule runs, because pickType2() sets it again while items remain.
  waiting_ = false;
  Reveal reveal;
  switch (settings_.gameType) {
    case 1: reveal = pickType1(item); break;
    case 2: reveal = pickType2(item); break;
    default: reveal = pickType3(item); break;
  }
  points_ += reveal.points;
  if (reveal.ends) over_ = true;
  return reveal;
}

MiniGamePlay::Reveal MiniGamePlay::pickType1(int item) {
  Reveal reveal;
  reveal.item = item;
  reveal.itemLevels.assign(kType1Items, 0);
  std::vector<bool> taken(kType1Items, false);
  const int picked = getResultLevel(round_);
  reveal.itemLevels[static_cast<std::size_t>(item)] = picked;
  // Reserving the picked level leaves the other four items the remaining levels: if 3 is picked,
  // they show 0, 1, 2 and 4 in random order.
  taken[static_cast<std::size_t>(picked)] = true;
  for (int other = 0; other < kType1Items; ++other) {
    if (other == item) continue;
    const int level = drawFree(kType1Items, taken);
    taken[static_cast<std::size_t>(level)] = true;
    reveal.itemLevels[static_cast<std::size_t>(other)] = level;
  }
  // Round 1 cannot be lost: its 0 shows as a second 1.
  if (round_ == 1)
    for (int& level : reveal.itemLevels)
      if (level == 0) level = 1;
  // Read back after the round 1 replacement, so a drawn 0 there scores as level 1 and does not end
  // the game.
  reveal.level = reveal.itemLevels[static_cast<std::size_t>(item)];
  reveal.points = reveal.level > 0 ? score(reveal.level) : 0;
  reveal.ends = reveal.level == 0 || round_ >= kType1Rounds;
  return reveal;
}

MiniGamePlay::Reveal MiniGamePlay::pickType2(int item) {
  Reveal reveal;
  reveal.item = item;
  ++picks_;
  // The pick count was raised just before, so the first pick reads the first row of chances.
  int level = getResultLevel(picks_);
  if (level == 0 && picks_ == 1) level = 1;
  reveal.level = level;
  reveal.points = level > 0 ? score(level) : 0;
  reveal.ends = level == 0 || picks_ >= itemCount();
  picked_[static_cast<std::size_t>(item)] = true;
  // The next pick is accepted once this one has been shown, unless it ended the game.
  waiting_ = !reveal.ends;
  return reveal;
}

MiniGamePlay::Reveal MiniGamePlay::pickType3(int item) {
  Reveal reveal;
  // Kept for the whole game; pick() puts it in place of whatever item later rounds pass.
  if (chosen_ < 0) chosen_ = item;
  reveal.item = chosen_;
  reveal.level = getResultLevel(round_);
  // No losing pick: every level scores, 0 included.
  reveal.points = score(reveal.level);
  reveal.ends = round_ >= settings_.maxRound;
  return reveal;
}

int MiniGamePlay::playThrough() {
  while (!over_) {
    // Types 1 and 3 need a new round before each pick; type 2 stays open between picks and gets
    // here only for the deal.
    if (!waiting_ && !startRound()) break;
    int item = 0;
    while (item < itemCount() && !canPick(item)) ++item;
    if (item >= itemCount()) break;
    pick(item);
  }
  return points_;
}
