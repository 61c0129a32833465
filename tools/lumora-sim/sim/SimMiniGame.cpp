#include "tools/lumora-sim/sim/SimMiniGame.h"

#include <filesystem>

#include "engine/base/PropertyList.h"

namespace {

int intOf(const engine::Value& d, const std::string& key) {
  const engine::Value& v = d[key];
  return v.isNull() ? 0 : v.asInt();
}

}  // namespace

std::optional<SimMiniGame> SimMiniGame::load(const std::string& path, std::string& error) {
  std::error_code ec;
  const std::string full = std::filesystem::absolute(path, ec).string();
  std::optional<engine::Value> root;
  if (!ec && std::filesystem::is_regular_file(full, ec)) root = engine::PropertyList::loadFile(full);
  if (!root || !root->isDictionary()) {
    error = "cannot read the mini-game configuration " + path;
    return std::nullopt;
  }
  SimMiniGame g;
  g.gameType = intOf(*root, "gameType");
  g.numberOfItems = intOf(*root, "numberOfItems");
  g.maxRound = intOf(*root, "maxRound");
  for (int level = 1; level <= 6; ++level)
    g.scores[level - 1] = intOf(*root, "resultLevel" + std::to_string(level) + "Score");
  // Rounds are numbered from 1; the first missing one ends the table (later rounds draw
  // level 0, as a missing dictionary reads 0 for every chance).
  for (int round = 1; round <= kMaxPicks; ++round) {
    const engine::Value& r = (*root)["resultRound" + std::to_string(round)];
    if (!r.isDictionary()) break;
    std::array<int, 5> chances{};
    for (int level = 2; level <= 6; ++level)
      chances[level - 2] = intOf(r, "level" + std::to_string(level) + "Result");
    g.rounds.push_back(chances);
  }
  return g;
}

int SimMiniGame::resultLevel(int round, std::uint32_t random) const {
  const int r = static_cast<int>(random % 100u);
  if (round < 1 || round > static_cast<int>(rounds.size())) return 0;
  const std::array<int, 5>& c = rounds[static_cast<std::size_t>(round - 1)];
  // From the best level down: type 2 knows six levels, the others five.
  int bound = 0;
  for (int level = gameType == 2 ? 6 : 5; level >= 2; --level) {
    bound += c[static_cast<std::size_t>(level - 2)];
    if (r < bound) return level - 1;
  }
  return 0;
}

int SimMiniGame::score(int levelIndex) const {
  if (levelIndex < 0 || levelIndex >= static_cast<int>(scores.size())) return 0;
  return scores[static_cast<std::size_t>(levelIndex)];
}
