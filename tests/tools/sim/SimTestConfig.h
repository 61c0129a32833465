/*
 * Builds a complete configuration in memory from a short list of symbols and saves it where a
 * command can read it. A test passes its symbols, or those of plainSymbols, to makeConfig, and
 * TempDir::write turns the result into a file and returns the path for "--config". That path is
 * good only while the TempDir lives.
 */
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/base/PropertyList.h"
#include "engine/base/Value.h"

// Writes small game configurations for the tool tests into a private temporary folder.
namespace sim_test {

struct SymbolSpec {
  int key;
  int weight;  // the same for every appearance
  // Left out, the odds are 0, so {id, weight} describes a symbol that pays nothing.
  int odds3 = 0, odds4 = 0, odds5 = 0;
};

// `winChances` is how many entries "defaultWinChance" gets, each 1.0, and not a chance itself; 13
// makes a configuration the simulator refuses.
inline engine::Value makeConfig(const std::vector<SymbolSpec>& symbols, int winChances = 14) {
  engine::ValueVector entries;
  for (const SymbolSpec& s : symbols) {
    engine::ValueMap e;
    e["key"] = s.key;
    e["weight"] = engine::ValueVector{s.weight, s.weight, s.weight, s.weight, s.weight};
    e["winOdds2"] = 0;
    e["winOdds3"] = s.odds3;
    e["winOdds4"] = s.odds4;
    e["winOdds5"] = s.odds5;
    entries.push_back(engine::Value(e));
  }
  engine::ValueVector chances;
  for (int i = 0; i < winChances; ++i) chances.push_back(1.0);
  engine::ValueMap root;
  root["symbolConfigs"] = entries;
  root["defaultWinChance"] = chances;
  root["InGameScatterFreeSpin"] = engine::ValueVector{5, 10, 15};
  root["defaultUserLevel"] = 1;
  root["defaultUserLevelMax"] = 100;
  root["defaultUserCoin"] = 5000;
  root["defaultBetLine"] = 30;
  root["defaultFixedResultFiveOfAKindMax"] = 3;
  root["bonusTime"] = 43200;
  root["betCoins"] = engine::ValueVector{1, 2, 3, 4, 5, 8, 10, 15, 20, 25};
  root["defaultRoomLineBet"] = engine::ValueVector{5};
  engine::ValueVector exp;
  // Entry l is the total experience for level l: level 2 needs 4000. Tests size their bets and
  // spins by this to stay on level 1.
  for (int l = 0; l <= 101; ++l) exp.push_back(l * l * 1000);
  root["levelTotalExp"] = exp;
  return engine::Value(root);
}

// Ids 1 to 15 with weight `weight` each (the scatter a tenth of it, so free spins stay
// rare) and paying symbols from 11 up.
inline std::vector<SymbolSpec> plainSymbols(int weight = 10) {
  std::vector<SymbolSpec> s;
  // The division is whole: weight 10 gives the scatter 1, and any weight below 10 gives it 0.
  for (int id = 1; id <= 15; ++id)
    s.push_back({id, id == 10 ? weight / 10 : weight, id >= 11 ? 5 : 0, id >= 11 ? 20 : 0, id >= 11 ? 100 : 0});
  return s;
}

class TempDir {
 public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("lumora-sim-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error code the removal reports failure without throwing, which must not happen in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string write(const std::string& name, const engine::Value& plist) const {
    const std::string p = (path_ / name).string();
    engine::PropertyList::writeFile(plist, p);
    return p;
  }
  // Only forms the path; nothing is created, so it also serves for outputs and for files meant to
  // be missing.
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  // One count for the whole process keeps several folders of a test apart; the process id
  // separates test programs running at once.
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path path_;
};

}  // namespace sim_test
