#pragma once

#include <string>

#include <json/json.h>

#include "tools/lumora-sim/sim/SimStats.h"

// Turns merged simulator stats into the readable table, the JSON report and the SVG
// picture (distribution of wins, return converging over the run). Pure formatting: the
// same stats and run facts give the same bytes. Any thread.
class SimReport {
 public:
  struct RunFacts {
    std::string configPath;
    int room = 1;
    std::string themePath;
    std::string miniGamePath;  // empty: no mini-game configuration, mini-games pay 0
    int numberOfSymbols = 0;
    std::uint64_t paidSpins = 0;
    std::uint64_t seed = 0;
    int threads = 1;
    int betLines = 1;
    double coinsPerLine = 1.0;
    bool betMax = false;  // the bet followed the level's largest step
    double coins = 0.0;
    double secondsPerSpin = 0.0;
    bool freshProfile = true;
    Json::Value startState;
  };

  SimReport(const SimStats& stats, RunFacts facts);

  double returnToPlayer() const;
  // Half-width of the 95 % confidence interval of the return to player.
  double confidenceHalfWidth() const;
  double hitFrequency() const;
  double standardDeviationBets() const;

  std::string text() const;
  Json::Value json() const;
  std::string svg() const;

 private:
  const SimStats& s_;
  RunFacts facts_;
};
