#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <Poco/AutoPtr.h>
#include <Poco/DOM/DOMParser.h>
#include <Poco/DOM/Document.h>
#include <Poco/DOM/Element.h>
#include <Poco/DOM/NodeList.h>
#include <json/json.h>

#include "SimTestConfig.h"
#include "tools/lumora-sim/SimulateCommand.h"

using namespace sim_test;

namespace {

struct Result {
  int code;
  std::string out, err;
};

Result simulate(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = SimulateCommand::run(args, out, err);
  return {code, out.str(), err.str()};
}

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

Json::Value parse(const std::string& text) {
  Json::Value v;
  Json::CharReaderBuilder rb;
  std::istringstream in(text);
  std::string e;
  EXPECT_TRUE(Json::parseFromStream(rb, in, &v, &e)) << e;
  return v;
}

struct RefusalCase {
  const char* name;
  std::function<engine::Value()> config;
  const char* message;
};

TEST(SimulateCommand, RefusesConfigurationsThatCannotBeSimulated) {
  const RefusalCase cases[] = {
      {"no weight", [] { return makeConfig(plainSymbols(0)); }, "positive weight"},
      {"ten entries",
       [] {
         auto s = plainSymbols();
         s.resize(10);
         return makeConfig(s);
       },
       "symbolConfigs has 10 entries"},
      {"thirteen cases", [] { return makeConfig(plainSymbols(), 13); }, "defaultWinChance has 13 entries"},
  };
  for (const RefusalCase& c : cases) {
    TempDir dir;
    const std::string config = dir.write("config.plist", c.config());
    Result r = simulate({"--config", config, "--symbols", "15", "--spins", "10", "--threads", "1"});
    EXPECT_EQ(r.code, 2) << c.name;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.name;
  }
  Result bad = simulate({"--lines", "31"});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("--lines"), std::string::npos);
}

TEST(SimulateCommand, SameSeedAndThreadsGiveTheSameBytes) {
  TempDir dir;
  const std::string config = dir.write("config.plist", makeConfig(plainSymbols()));
  auto run = [&](const std::string& seed, const std::string& threads, const std::string& tag) {
    Result r = simulate({"--config", config, "--symbols", "15", "--spins", "20000", "--seed", seed, "--threads",
                         threads, "--json", dir.file(tag + ".json"), "--svg", dir.file(tag + ".svg")});
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out + slurp(dir.file(tag + ".json")) + slurp(dir.file(tag + ".svg"));
  };
  const std::string a = run("7", "3", "a");
  EXPECT_EQ(a, run("7", "3", "b"));
  EXPECT_NE(a, run("8", "3", "c"));
  // The picture is well-formed XML with both panels: bars of the distribution and the
  // line of the running return.
  Poco::XML::DOMParser parser;
  Poco::AutoPtr<Poco::XML::Document> svg;
  ASSERT_NO_THROW(svg = parser.parseString(slurp(dir.file("a.svg"))));
  EXPECT_EQ(svg->documentElement()->nodeName(), "svg");
  EXPECT_EQ(Poco::AutoPtr<Poco::XML::NodeList>(svg->getElementsByTagName("polyline"))->length(), 1u);
  EXPECT_GE(Poco::AutoPtr<Poco::XML::NodeList>(svg->getElementsByTagName("title"))->length(), 12u);

  const Json::Value j = parse(slurp(dir.file("a.json")));
  EXPECT_EQ(j["run"]["paidSpins"].asUInt64(), 20000u);
  EXPECT_EQ(j["run"]["threads"].asInt(), 3);
  const double rtp = j["returnToPlayer"].asDouble();
  EXPECT_GT(rtp, 0.0);
  EXPECT_LT(j["returnToPlayerCI95"][0].asDouble(), rtp);
  EXPECT_GT(j["returnToPlayerCI95"][1].asDouble(), rtp);
  EXPECT_EQ(j["returnConvergence"].size(), 100u);
  EXPECT_NEAR(j["returnConvergence"][99].asDouble(), rtp, 1e-9);
  // The case breakdown covers every spin once.
  std::uint64_t spins = 0;
  for (const Json::Value& c : j["byWinChanceCase"]) spins += c["spins"].asUInt64();
  EXPECT_EQ(spins, 20000u + j["run"]["freeSpinsPlayed"].asUInt64());
  // A fresh level-1 player starts in case 2 and 3 and levels up from there.
  EXPECT_GT(j["features"]["levelUps"]["count"].asUInt64(), 0u);
}

TEST(SimulateCommand, ChestOnEverySpinPaysThreePointFiveBets) {
  // Id 1 is so heavy that reel 2 nearly always shows it; nothing else pays.
  TempDir dir;
  std::vector<SymbolSpec> symbols;
  for (int id = 1; id <= 15; ++id) symbols.push_back({id, id == 1 ? 1000000 : id >= 11 ? 10 : 0});
  const std::string config = dir.write("config.plist", makeConfig(symbols));
  Result r = simulate({"--config", config, "--symbols", "15", "--spins", "40000", "--lines", "1",
                       "--coins-per-line", "50", "--threads", "2", "--json", "-"});
  ASSERT_EQ(r.code, 0) << r.err;
  const Json::Value j = parse(r.out.substr(r.out.find("\n{") + 1));
  const double chest = j["contribution"]["treasureChest"].asDouble();
  const double perSpin = j["features"]["treasureChest"]["perSpin"].asDouble();
  EXPECT_GT(perSpin, 0.99);
  // 2, 3, 4 or 5 times the total bet, equally likely.
  EXPECT_NEAR(chest / perSpin, 3.5, 0.03);
}

TEST(SimulateCommand, StateFileStartsThePlayerThere) {
  TempDir dir;
  const std::string config = dir.write("config.plist", makeConfig(plainSymbols()));
  const std::string state = dir.file("state.json");
  std::ofstream(state) << R"({"userLevel": 50, "totalCoin": 500, "winChancePurchaseCount": 1, "experience": 0})";
  Result r = simulate({"--config", config, "--symbols", "15", "--spins", "100", "--threads", "1", "--state",
                       state, "--json", "-", "--seconds-per-spin", "0"});
  ASSERT_EQ(r.code, 0) << r.err;
  const Json::Value j = parse(r.out.substr(r.out.find("\n{") + 1));
  // Room entry starts the bought boost; its 20 spins are counted down by the spins that
  // follow, then the coins 201..1000 hold case 1.
  std::uint64_t case0 = 0, case1 = 0;
  for (const Json::Value& c : j["byWinChanceCase"]) {
    if (c["case"].asInt() == 0) case0 = c["spins"].asUInt64();
    if (c["case"].asInt() == 1) case1 = c["spins"].asUInt64();
  }
  EXPECT_EQ(case0, 20u);
  EXPECT_EQ(case0 + case1, 100u + j["run"]["freeSpinsPlayed"].asUInt64());
  EXPECT_FALSE(j["run"]["freshProfile"].asBool());

  std::ofstream(state) << R"({"userLevel": "high"})";
  Result bad = simulate({"--config", config, "--symbols", "15", "--state", state});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("userLevel"), std::string::npos);
}

}  // namespace

namespace {

TEST(SimulateCommand, FilledBonusPoolsPayBoxesAndMiniGamesPayPointsPerLineCoin) {
  TempDir dir;
  // The pool class is heavy, so pools fill every few spins; the mini-game symbol is
  // common enough for three on line 1; nothing else pays.
  std::vector<SymbolSpec> symbols;
  for (int id = 1; id <= 15; ++id) symbols.push_back({id, id == 3 ? 400 : id == 8 ? 60 : id == 10 ? 0 : 10});
  const std::string config = dir.write("config.plist", makeConfig(symbols));
  // Type 3, two rounds, every result level 1 worth 7 points: 14 points a play.
  engine::ValueMap mini;
  mini["gameType"] = 3;
  mini["maxRound"] = 2;
  mini["resultLevel1Score"] = 7;
  mini["resultRound1"] = engine::ValueMap{};
  mini["resultRound2"] = engine::ValueMap{};
  const std::string miniGame = dir.write("miniGame.plist", engine::Value(mini));
  Result r = simulate({"--config", config, "--symbols", "15", "--spins", "4000", "--lines", "1",
                       "--coins-per-line", "0.505", "--threads", "1", "--mini-game", miniGame, "--json", "-"});
  ASSERT_EQ(r.code, 0) << r.err;
  const Json::Value j = parse(r.out.substr(r.out.find("\n{") + 1));
  const double totalBet = j["totalBet"].asDouble();

  // A level-1 player's largest step is "betCoins"[7] = 15: boxes pay 15 x 30 x 3..6,
  // 2025 on average. 4000 spins at 0.505 coins stay below level 2 (4000 experience).
  const double fills = j["features"]["bonusPoolCompleted"]["count"].asDouble();
  ASSERT_GT(fills, 300.0);
  EXPECT_NEAR(j["contribution"]["bonusPool"].asDouble() * totalBet / fills, 2025.0, 80.0);

  const double plays = j["features"]["miniGame"]["count"].asDouble();
  ASSERT_GT(plays, 20.0);
  EXPECT_EQ(j["features"]["miniGamePoints"].asDouble(), 14.0 * plays);
  // The coins per line reach the mini-game in hundredths, the fraction cut off: 0.50.
  EXPECT_NEAR(j["contribution"]["miniGame"].asDouble() * totalBet, 14.0 * 0.5 * plays, 1e-6);

  Result none = simulate({"--config", config, "--symbols", "15", "--spins", "500", "--threads", "1",
                          "--mini-game", "none", "--json", "-"});
  ASSERT_EQ(none.code, 0) << none.err;
  EXPECT_EQ(parse(none.out.substr(none.out.find("\n{") + 1))["contribution"]["miniGame"].asDouble(), 0.0);
  EXPECT_EQ(simulate({"--mini-game", dir.file("missing.plist")}).code, 2);
}

}  // namespace

namespace {

TEST(SimulateCommand, BetMaxFollowsTheLargestStepOfTheLevel) {
  TempDir dir;
  const std::string config = dir.write("config.plist", makeConfig(plainSymbols()));
  // Level 1 bets "betCoins"[7] = 15 a line; 250 spins on one line (3750 experience)
  // stay below level 2 (4000).
  Result r = simulate({"--config", config, "--symbols", "15", "--spins", "250", "--lines", "1", "--coins-per-line",
                       "max", "--threads", "1", "--mini-game", "none", "--json", "-"});
  ASSERT_EQ(r.code, 0) << r.err;
  const Json::Value j = parse(r.out.substr(r.out.find("\n{") + 1));
  EXPECT_TRUE(j["run"]["betMax"].asBool());
  EXPECT_DOUBLE_EQ(j["totalBet"].asDouble(), 250.0 * 15.0);
  EXPECT_NE(r.out.find("bet max"), std::string::npos);
}

}  // namespace

namespace {

// A later room as shipped: its own theme and mini-game, a player at the room's required
// level betting the room's default line bet ("Kx" a multiple of it, capped by the level's
// largest step); the same seed gives the same report, byte for byte.
TEST(SimulateCommand, RoomRunStartsAtTheRoomsLevelAndBetAndIsReproducible) {
  auto run = [](std::vector<std::string> extra) {
    std::vector<std::string> args{"--room", "4", "--spins", "3000", "--threads", "2", "--seed", "5", "--json", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return simulate(args);
  };
  Result a = run({});
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, run({}).out);
  const Json::Value j = parse(a.out.substr(a.out.find("\n{") + 1));
  EXPECT_EQ(j["run"]["room"].asInt(), 4);
  EXPECT_NE(j["run"]["theme"].asString().find("rm004/data/theme.plist"), std::string::npos);
  EXPECT_NE(j["run"]["miniGame"].asString().find("rm004/data/miniGame.plist"), std::string::npos);
  EXPECT_DOUBLE_EQ(j["run"]["coinsPerLine"].asDouble(), 10.0);  // room 4's default
  EXPECT_EQ(j["run"]["startState"]["userLevel"].asInt(), 10);    // room 4 opens at level 10

  // Ten times room 4's default is past level 10's largest step ("betCoins"[16]): capped.
  Result ten = run({"--coins-per-line", "10x"});
  ASSERT_EQ(ten.code, 0) << ten.err;
  const double perLine = parse(ten.out.substr(ten.out.find("\n{") + 1))["run"]["coinsPerLine"].asDouble();
  EXPECT_GT(perLine, 10.0);
  EXPECT_LT(perLine, 100.0);

  Result none = simulate({"--room", "9", "--spins", "10"});
  EXPECT_EQ(none.code, 2);
  EXPECT_NE(none.err.find("no room 9"), std::string::npos) << none.err;
  EXPECT_EQ(simulate({"--room", "2", "--coins-per-line", "0x", "--spins", "10"}).code, 2);
}

}  // namespace

#include "tools/lumora-sim/JourneyCommand.h"

namespace {

Result journey(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = JourneyCommand::run(args, out, err);
  return {code, out.str(), err.str()};
}

// New players on the shipped configuration: the same seed gives the same journey whatever
// the threads; rooms open in level order at the spins their levels are reached, and a
// player who runs out has played fewer spins than the limit.
TEST(JourneyCommand, SeededJourneysAreReproducibleAndRoomsOpenWithTheirLevels) {
  auto run = [](const std::string& threads) {
    Result r = journey({"--players", "40", "--hours", "4", "--seed", "3", "--threads", threads, "--json", "-"});
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out;
  };
  const std::string a = run("1");
  EXPECT_EQ(a, run("4"));
  const Json::Value j = parse(a.substr(a.find("\n{") + 1));
  EXPECT_EQ(j["players"].asInt(), 40);
  ASSERT_EQ(j["rooms"].size(), 8u);
  EXPECT_EQ(j["rooms"][0]["median"].asInt(), 0);
  EXPECT_DOUBLE_EQ(j["rooms"][0]["share"].asDouble(), 1.0);
  std::int64_t previous = 0;
  for (const Json::Value& room : j["rooms"]) {
    if (room["share"].asDouble() == 0.0) continue;
    EXPECT_GE(room["median"].asInt64(), previous) << room["room"].asInt();
    previous = room["median"].asInt64();
  }
  // Room 2 opens at level 3: the same spin as the level.
  for (const Json::Value& level : j["levels"])
    if (level["level"].asInt() == 3) EXPECT_EQ(level["median"].asInt64(), j["rooms"][1]["median"].asInt64());
  EXPECT_LE(j["spinsLasted"]["p10"].asUInt64(), j["spinsLasted"]["median"].asUInt64());
  EXPECT_LE(j["spinsLasted"]["median"].asUInt64(), 4u * 720u);
  EXPECT_GT(j["coinsAfterFirstHour"]["p90"].asDouble(), 0.0);

  EXPECT_EQ(journey({"--players", "0"}).code, 2);
  EXPECT_EQ(journey({"--hours", "-1"}).code, 2);
}

}  // namespace
