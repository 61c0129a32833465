#include "tools/lumora-sim/sim/SimConfig.h"

#include <cmath>
#include <filesystem>

#include "Classes/game/ReelConfigLoader.h"
#include "engine/base/PropertyList.h"

namespace {

std::optional<engine::Value> loadDictionary(const std::string& path) {
  std::error_code ec;
  const std::string full = std::filesystem::absolute(path, ec).string();
  if (ec || !std::filesystem::is_regular_file(full, ec)) return std::nullopt;
  auto value = engine::PropertyList::loadFile(full);
  if (!value || !value->isDictionary()) return std::nullopt;
  return value;
}

std::vector<double> reals(const engine::Value& array) {
  std::vector<double> out;
  for (const engine::Value& v : array.asArray()) out.push_back(v.asDouble());
  return out;
}

}  // namespace

std::optional<SimConfig> SimConfig::load(const std::string& configPath, const std::string& themePath,
                                         std::string& error) {
  auto config = loadDictionary(configPath);
  if (!config) {
    error = "cannot read the configuration " + configPath;
    return std::nullopt;
  }
  SimConfig c;
  c.reels = ReelConfigLoader::reelSettings(*config);
  c.payTable = ReelConfigLoader::payTable(*config);
  if (!themePath.empty()) {
    auto theme = loadDictionary(themePath);
    if (!theme) {
      error = "cannot read the theme " + themePath;
      return std::nullopt;
    }
    c.themeSymbols = ReelConfigLoader::numberOfSymbols(*theme);
  }
  const engine::Value& root = *config;
  c.defaultUserLevel = root["defaultUserLevel"].asInt();
  c.defaultUserLevelMax = root["defaultUserLevelMax"].asInt();
  c.defaultUserCoin = root["defaultUserCoin"].asFloat();
  c.defaultBetLine = root["defaultBetLine"].asInt();
  c.defaultFixedResultFiveOfAKindMax = root["defaultFixedResultFiveOfAKindMax"].asInt();
  c.bonusTime = root["bonusTime"].asInt();
  c.levelTotalExp = reals(root["levelTotalExp"]);
  c.betCoins = reals(root["betCoins"]);
  c.defaultRoomLineBet = reals(root["defaultRoomLineBet"]);
  return c;
}

double SimConfig::maxBetCoinsByUserLevel(int level) const {
  const long i = static_cast<long>(level) + 6;
  if (i < 0 || i >= static_cast<long>(betCoins.size())) return 0.0;
  return std::trunc(betCoins[i]);
}

double SimConfig::levelExp(int level) const {
  if (level < 0 || level >= static_cast<int>(levelTotalExp.size())) return 0.0;
  return levelTotalExp[level];
}
