/*
 * Runs one long simulation of a single room and reports on it. The settings are built in layers:
 * run parses the options, loads the configuration with the room's theme and mini-game, fills a
 * SimPlayer::Setup for a fresh profile, lets a state file overwrite that, and then applies the
 * options that override both. The reel weights are validated for the symbol count before
 * Simulator::run starts. A run with a weight fault or a cut free-spin chain ends with code 3 and
 * no report; otherwise SimReport turns the statistics and facts into text, JSON and SVG.
 */
#include "tools/lumora-sim/SimulateCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include <json/json.h>

#include "Classes/logic/SymbolId.h"
#include "tools/lumora-sim/sim/CommandLine.h"
#include "tools/lumora-sim/sim/SimConfig.h"
#include "tools/lumora-sim/sim/SimReport.h"
#include "tools/lumora-sim/sim/Simulator.h"
#include "tools/lumora-sim/sim/StateJson.h"

namespace {

using CommandLine::parseCount;
using CommandLine::parseNumber;
using CommandLine::writeFile;

constexpr const char* kUsage =
    "usage: lumora-sim simulate [options]\n"
    "  --config PATH           game configuration (default: the shipped configs/default.plist)\n"
    "  --room N                the room played (default 1): its shipped theme and mini-game,\n"
    "                          its default line bet, and a fresh profile at its required level\n"
    "  --theme PATH            room theme holding numberOfSymbols (default: the room's)\n"
    "  --symbols N             numberOfSymbols, overriding the theme\n"
    "  --mini-game PATH        the room's miniGame.plist (default: the shipped room's;\n"
    "                          \"none\" plays mini-games for no points)\n"
    "  --spins N               paid spins (default 1000000)\n"
    "  --lines N               bet lines 1 to 30 (default: defaultBetLine)\n"
    "  --coins-per-line X      coins bet per line (default: the room's default line bet);\n"
    "                          \"Kx\" bets K times the room's default line bet; \"max\" bets\n"
    "                          the largest step of the player's level, as it rises\n"
    "  --state FILE            player state to start from (JSON, as for generate; may add\n"
    "                          \"experience\"); without it a fresh profile plays\n"
    "  --coins X               coin balance held through the run (default: the state's or\n"
    "                          the fresh profile's)\n"
    "  --seconds-per-spin X    simulated time per spin for the jackpot and bonus-pool timers (5)\n"
    "  --seed N                random seed (default 1)\n"
    "  --threads N             worker threads (default: the cores present)\n"
    "  --json PATH             also write the JSON report (- for the output stream)\n"
    "  --svg PATH              also write the SVG picture\n";

#ifndef LUMORA_CONTENT_DIR
#define LUMORA_CONTENT_DIR "content"
#endif

}  // namespace

int SimulateCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string content = LUMORA_CONTENT_DIR;
  std::string configPath = content + "/configs/default.plist";
  std::string themePath;
  bool themeGiven = false;
  std::string miniGamePath;
  bool miniGameGiven = false;
  std::string statePath, jsonPath, svgPath;
  // Empty unless the option is given, so that later steps can tell a given value from one of the
  // configuration or the state file.
  std::optional<int> symbols, lines;
  std::optional<double> coinsPerLine, coins, betMultiple;
  int room = 1;
  bool betMax = false;
  double secondsPerSpin = 5.0;
  std::uint64_t spins = 1000000, seed = 1;
  std::uint64_t threads = std::max(1u, std::thread::hardware_concurrency());

  auto fail = [&](const std::string& message) {
    err << "lumora-sim simulate: " << message << "\n";
    return 2;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out << kUsage;
      return 0;
    }
    if (i + 1 >= args.size()) return fail("option " + a + " needs a value (or is unknown)\n" + kUsage);
    const std::string& v = args[++i];
    double num = 0;
    // Parsed as 64 bits and range-checked before the cast to int, so a huge number cannot wrap
    // into the allowed range.
    std::uint64_t count = 0;
    if (a == "--config") {
      configPath = v;
    } else if (a == "--theme") {
      themePath = v;
      themeGiven = true;
    } else if (a == "--mini-game") {
      // "none" empties the path but still sets miniGameGiven, so the shipped file is not looked up
      // and no mini-game is loaded.
      miniGamePath = v == "none" ? "" : v;
      miniGameGiven = true;
    } else if (a == "--state") {
      statePath = v;
    } else if (a == "--json") {
      jsonPath = v;
    } else if (a == "--svg") {
      svgPath = v;
    } else if (a == "--symbols") {
      if (!parseCount(v, count) || count < 1 || count > 63) return fail("--symbols must be 1 to 63");
      symbols = static_cast<int>(count);
    } else if (a == "--lines") {
      if (!parseCount(v, count) || count < 1 || count > 30) return fail("--lines must be 1 to 30");
      lines = static_cast<int>(count);
    } else if (a == "--room") {
      if (!parseCount(v, count) || count < 1 || count > 64) return fail("--room must be 1 to 64");
      room = static_cast<int>(count);
    } else if (a == "--coins-per-line" && v == "max") {
      // Matched before the Kx form, because "max" also ends in x and would be taken for a multiple
      // there.
      betMax = true;
    } else if (a == "--coins-per-line" && v.size() > 1 && v.back() == 'x') {
      if (!parseNumber(v.substr(0, v.size() - 1), num) || num <= 0)
        return fail("--coins-per-line Kx needs a positive multiple K");
      // Keeps K alone, 2.5 for "2.5x"; the bet is worked out later, when the room, the level and
      // the cap are known.
      betMultiple = num;
    } else if (a == "--coins-per-line") {
      if (!parseNumber(v, num) || num <= 0) return fail("--coins-per-line must be a positive number");
      coinsPerLine = num;
    } else if (a == "--coins") {
      if (!parseNumber(v, num) || num < 0) return fail("--coins must be a number of 0 or more");
      coins = num;
    } else if (a == "--seconds-per-spin") {
      if (!parseNumber(v, num) || num < 0) return fail("--seconds-per-spin must be 0 or more");
      secondsPerSpin = num;
    } else if (a == "--spins") {
      if (!parseCount(v, spins) || spins < 1) return fail("--spins must be a positive integer");
    } else if (a == "--seed") {
      if (!parseCount(v, seed)) return fail("--seed must be an unsigned integer");
    } else if (a == "--threads") {
      if (!parseCount(v, threads) || threads < 1 || threads > 1024) return fail("--threads must be 1 to 1024");
    } else {
      return fail("unknown option " + a + "\n" + kUsage);
    }
  }
  char roomFolder[16];
  std::snprintf(roomFolder, sizeof roomFolder, "/rm%03d", room);
  // A shipped theme is optional: without one the path stays empty. The error_code overload reports
  // a failed lookup as false instead of throwing. A path from --theme skips this test and goes
  // straight to SimConfig::load.
  if (!themeGiven) {
    const std::string shipped = content + roomFolder + "/data/theme.plist";
    std::error_code ec;
    if (std::filesystem::is_regular_file(shipped, ec)) themePath = shipped;
  }

  if (!miniGameGiven) {
    const std::string shipped = content + roomFolder + "/data/miniGame.plist";
    std::error_code ec;
    if (std::filesystem::is_regular_file(shipped, ec)) miniGamePath = shipped;
  }

  std::string error;
  auto config = SimConfig::load(configPath, themePath, error);
  if (!config) return fail(error);
  // Room 1 is exempt, so it can be played even if the configuration gives it no required level.
  if (room != 1 && config->levelRequired(room) <= 0) return fail("the configuration has no room " + std::to_string(room));
  if (!miniGamePath.empty()) {
    // A missing shipped file was passed over above, but a file that was found or named and does
    // not load ends the command.
    auto miniGame = SimMiniGame::load(miniGamePath, error);
    if (!miniGame) return fail(error);
    config->miniGame = *miniGame;
  }

  // The room's symbol count: option, theme, or else the highest weighted id.
  int numberOfSymbols = symbols.value_or(config->themeSymbols);
  if (numberOfSymbols <= 0) {
    // Ids are walked upwards and each one with a positive weight at some appearance count replaces
    // the last, so the highest stays: weights on 1 to 10 and on 12 give 12.
    for (int id = 1; id < static_cast<int>(config->reels.weights.size()); ++id)
      for (int a = 0; a < ReelSettings::kAppearances; ++a)
        if (config->reels.weight(id, a) > 0) numberOfSymbols = id;
    err << "lumora-sim simulate: no theme numberOfSymbols; using the highest weighted symbol id "
        << numberOfSymbols << "\n";
  }
  // --symbols is already held to 63; this catches a larger count from the theme or the weights.
  if (numberOfSymbols > 63) return fail("numberOfSymbols above 63 is not supported");
  const std::string problem = config->reels.validate(numberOfSymbols);
  if (!problem.empty()) return fail("cannot simulate this configuration: " + problem);

  // Start: a fresh profile, then whatever the state file gives.
  SimPlayer::Setup setup;
  // A reference into setup: what is written to st below is what the run starts from.
  GenerationState& st = setup.start;
  st.numberOfSymbols = numberOfSymbols;
  st.userLevel = config->defaultUserLevel;
  st.totalCoin = config->defaultUserCoin;
  st.fixedFiveOfAKindRemain = config->defaultFixedResultFiveOfAKindMax;
  st.betLines = std::clamp(config->defaultBetLine, 1, 30);
  // A player in a later room has reached its level: the level's first experience point.
  if (config->levelRequired(room) > st.userLevel) {
    st.userLevel = config->levelRequired(room);
    setup.experience = static_cast<int>(config->levelExp(st.userLevel));
  }
  // Stays an empty object without a state file, so the test for numberOfSymbols below is then
  // false.
  Json::Value stateJson(Json::objectValue);
  if (!statePath.empty()) {
    std::ifstream f(statePath, std::ios::binary);
    if (!f) return fail("cannot read the state file " + statePath);
    Json::CharReaderBuilder rb;
    std::string parseError;
    if (!Json::parseFromStream(rb, f, &stateJson, &parseError)) return fail("state file is not JSON: " + parseError);
    // Writes over the fresh profile in place, so it has to follow the defaults above and come
    // before the options below.
    if (!StateJson::read(stateJson, st, error)) return fail(error);
    if (stateJson.isMember("experience")) {
      if (!stateJson["experience"].isNumeric()) return fail("state.experience must be a number");
      setup.experience = stateJson["experience"].asInt();
    }
  }
  // --symbols comes first, then the state file, then the theme or the weights. With 12 from the
  // theme, 10 in the state file and no option, the run uses 10.
  st.numberOfSymbols = symbols.value_or(stateJson.isMember("numberOfSymbols") ? st.numberOfSymbols : numberOfSymbols);
  if (lines) st.betLines = *lines;
  // A float holds whole numbers exactly up to 16777216; a balance of 16777217 becomes 16777216.
  setup.coins = static_cast<float>(coins.value_or(st.totalCoin));
  if (coinsPerLine) {
    // An explicit amount is taken as it is, without the level's cap, and wins over a Kx multiple
    // if both are given.
    setup.coinsPerLine = *coinsPerLine;
  } else {
    // The room's default line bet, limited by the level's largest step.
    double perLine = std::trunc(config->defaultLineBet(room));
    // A cap of 0 or less means no limit. With a default bet of 10 and a cap of 50, no multiple
    // bets 10, 3x bets 30 and 8x is held to 50. A default of 100 is cut to 50 before the multiple,
    // so 0.5x bets 25.
    const double cap = config->maxBetCoinsByUserLevel(st.userLevel);
    if (cap > 0.0) perLine = perLine > 0.0 ? std::min(perLine, cap) : cap;
    // Reached when the room has neither a default bet nor a cap; if the first configured bet is
    // not positive either, 1 is used.
    if (perLine <= 0.0) perLine = config->firstBetCoins;
    perLine = (perLine > 0.0 ? perLine : 1.0) * betMultiple.value_or(1.0);
    // A multiple past what the level may bet is the level's bet max.
    setup.coinsPerLine = cap > 0.0 ? std::min(perLine, cap) : perLine;
  }
  setup.secondsPerSpin = secondsPerSpin;
  setup.betMax = betMax;
  // The earlier check covered the count from the option, theme or weights; a state file may have
  // brought another, which needs its own.
  if (st.numberOfSymbols != numberOfSymbols) {
    const std::string p = config->reels.validate(st.numberOfSymbols);
    if (!p.empty()) return fail("cannot simulate this configuration: " + p);
  }

  const Simulator::Run result = Simulator::run(*config, setup, spins, seed, static_cast<int>(threads));
  // Tested before a report is built. The comma expression prints the message and returns 3, which
  // a script can tell from the 2 for a bad option or file.
  if (result.stats.weightFaults > 0)
    return (err << "lumora-sim simulate: a draw met a total weight of 0 during the run; the weights of "
                   "ids 8 and up must stay positive at every appearance count\n",
            3);

  if (result.stats.freeSpinChainCut)
    return (err << "lumora-sim simulate: free spins kept granting more free spins and the run was cut "
                   "off; the scatter weights or \"InGameScatterFreeSpin\" give an endless chain\n",
            3);

  // These are the values handed to the run after all layers: coinsPerLine is the bet after the
  // cap, and betLines comes from --lines if given. freshProfile depends on the state file alone,
  // so --coins or --lines leave it true.
  SimReport::RunFacts facts;
  facts.configPath = configPath;
  facts.room = room;
  facts.themePath = themePath;
  facts.miniGamePath = miniGamePath;
  facts.numberOfSymbols = st.numberOfSymbols;
  facts.paidSpins = spins;
  facts.seed = seed;
  facts.threads = static_cast<int>(threads);
  facts.betLines = st.betLines;
  facts.coinsPerLine = setup.coinsPerLine;
  facts.betMax = betMax;
  facts.coins = setup.coins;
  facts.secondsPerSpin = secondsPerSpin;
  facts.freshProfile = statePath.empty();
  facts.startState = StateJson::write(st);
  SimReport report(result.stats, facts);

  // The text goes out first, so a JSON or SVG file that cannot be written changes the exit code
  // but does not lose the report.
  out << report.text();
  if (!jsonPath.empty()) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "  ";
    if (!writeFile(jsonPath, Json::writeString(b, report.json()) + "\n", out))
      return fail("cannot write " + jsonPath);
  }
  if (!svgPath.empty() && !writeFile(svgPath, report.svg(), out)) return fail("cannot write " + svgPath);
  // A very short run can measure 0 seconds; the speed is then given as 0 instead of dividing by
  // it.
  const double perSecond = result.seconds > 0 ? static_cast<double>(result.stats.spins) / result.seconds : 0.0;
  char speed[160];
  std::snprintf(speed, sizeof speed, "lumora-sim simulate: %llu spins in %.3f s, %.0f spins/s on %llu thread(s)\n",
                static_cast<unsigned long long>(result.stats.spins), result.seconds, perSecond,
                static_cast<unsigned long long>(threads));
  // Sent to err, so that this timing line does not mix with a report or JSON piped from out.
  err << speed;
  return 0;
}
