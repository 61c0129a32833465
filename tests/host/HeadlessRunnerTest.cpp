// Runs the built lumora-headless program in a private data folder and reads what it
// prints, as a player's script would.

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>
#include <sys/wait.h>

#include "engine/render/Image.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Played {
  int exitCode = -1;
  std::string out;
  std::string err;
  std::vector<Json::Value> lines;  // JSON lines of the output
  std::vector<Json::Value> of(const std::string& type) const {
    std::vector<Json::Value> found;
    for (const Json::Value& v : lines)
      if (v["type"].asString() == type) found.push_back(v);
    return found;
  }
  Json::Value summary() const {
    const auto s = of("summary");
    return s.size() == 1 ? s[0] : Json::Value();
  }
};

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  HeadlessRunnerTest() {
    // No game server for these runs: the loading scene finds no connection and opens the
    // lobby with the stored data, the same way on every machine.
    setenv("LUMORA_NETWORK", "offline", 1);
    std::string pattern = (fs::temp_directory_path() / "lumora-headless-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~HeadlessRunnerTest() override { fs::remove_all(dir_); }

  // The program with `args`, the data folder of this test unless `args` names one.
  // `environment`: assignments put before the command ("NAME=value ").
  Played run(const std::string& args, bool withData = true, const std::string& environment = "") const {
    const std::string errFile = dir_ + "/stderr.txt";
    std::string command = environment + std::string(LUMORA_BINARY_DIR) + "/host/lumora-headless " + args;
    if (withData) command += " --data " + dir_ + "/data";
    command += " 2>" + errFile;
    Played r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::istringstream lines(r.out);
    std::string line;
    Json::CharReaderBuilder builder;
    while (std::getline(lines, line)) {
      Json::Value v;
      std::string error;
      std::istringstream in(line);
      if (Json::parseFromStream(builder, in, &v, &error)) r.lines.push_back(v);
    }
    return r;
  }

  std::string dir_;
};

double sumOf(const std::vector<Json::Value>& spins, const char* key) {
  double total = 0.0;
  for (const Json::Value& s : spins) total += s[key].asDouble();
  return total;
}

// Bonuses announced between spins (the first visit's entrance bonus, the newbie bonus).
double noteBonuses(const Played& r) {
  double total = 0.0;
  for (const Json::Value& n : r.of("note"))
    if (n["kind"].asString() == "bonus" || n["kind"].asString() == "win") total += n["amount"].asDouble();
  return total;
}

TEST_F(HeadlessRunnerTest, PlaysTheSpinsAndEveryCoinIsAccountedFor) {
  const Played r = run("--spins 12 --json --seed 11");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto spins = r.of("spin");
  ASSERT_EQ(spins.size(), 12u);
  const Json::Value summary = r.summary();
  ASSERT_TRUE(summary.isObject()) << r.out;
  EXPECT_EQ(summary["spins"].asInt(), 12);
  EXPECT_EQ(r.of("start").at(0)["coins"].asDouble(), summary["coinsStart"].asDouble());

  // Spin by spin: the coins fall by the bet and rise by what the spin and its level-ups paid.
  double coins = summary["coinsStart"].asDouble() + noteBonuses(r);
  for (std::size_t i = 0; i < spins.size(); ++i) {
    const Json::Value& s = spins[i];
    SCOPED_TRACE("spin " + std::to_string(i + 1));
    EXPECT_EQ(s["spin"].asInt(), static_cast<int>(i + 1));
    EXPECT_FALSE(s.isMember("unaccounted"));
    EXPECT_DOUBLE_EQ(s["bet"].asDouble(), s["free"].asBool() ? 0.0 : s["lines"].asInt() * s["coinsPerLine"].asDouble());
    ASSERT_EQ(s["window"].size(), 3u);
    for (const Json::Value& row : s["window"]) {
      ASSERT_EQ(row.size(), 5u);
      for (const Json::Value& id : row) EXPECT_GE(id.asInt(), 1);
    }
    // Each paying line evaluated alone adds up to what the room paid for the lines.
    double lines = 0.0;
    for (const Json::Value& w : s["lineWins"]) {
      EXPECT_GE(w["count"].asInt(), 2);
      lines += w["won"].asDouble();
    }
    EXPECT_NEAR(lines, s["lineWon"].asDouble(), 1e-6);
    coins += -s["bet"].asDouble() + s["paid"].asDouble() + s["levelReward"].asDouble() + s["achievementReward"].asDouble();
    EXPECT_NEAR(s["coins"].asDouble(), coins, 0.01);
  }

  EXPECT_NEAR(summary["totalBet"].asDouble(), sumOf(spins, "bet"), 1e-6);
  EXPECT_NEAR(summary["totalWon"].asDouble(), sumOf(spins, "paid"), 1e-6);
  EXPECT_NEAR(summary["coinsEnd"].asDouble(),
              summary["coinsStart"].asDouble() - summary["totalBet"].asDouble() + summary["totalWon"].asDouble() +
                  summary["bonuses"].asDouble(),
              0.01);
  EXPECT_NEAR(summary["coinsEnd"].asDouble(), spins.back()["coins"].asDouble(), 1e-6);
  EXPECT_EQ(summary["levelsGained"].asInt(), summary["levelEnd"].asInt() - summary["levelStart"].asInt());
  EXPECT_GE(summary["queued"].asInt64(), 0);
  // 60 frames a second of game time: a spin's reels alone run four seconds.
  EXPECT_GE(summary["gameSeconds"].asDouble(), 12 * 4.0);
}

TEST_F(HeadlessRunnerTest, SecondRunContinuesFromTheSavedProfile) {
  const Played first = run("--spins 5 --json");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const Played second = run("--spins 5 --json");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const Json::Value a = first.summary();
  const Json::Value b = second.summary();
  EXPECT_DOUBLE_EQ(b["coinsStart"].asDouble(), a["coinsEnd"].asDouble());
  EXPECT_EQ(b["levelStart"].asInt(), a["levelEnd"].asInt());
  // The entrance bonus belongs to the first visit only.
  EXPECT_GT(noteBonuses(first), 0.0);
  EXPECT_EQ(noteBonuses(second), 0.0);
  // Free spins left at the end of the first run are played first in the second.
  const auto spins = second.of("spin");
  ASSERT_FALSE(spins.empty());
  EXPECT_EQ(spins[0]["free"].asBool(), a["freeSpinsLeft"].asInt() > 0);
  EXPECT_GT(spins[0]["exp"].asDouble(), first.of("spin").back()["exp"].asDouble() - 1e-6);
}

TEST_F(HeadlessRunnerTest, DamagedProfileIsRestoredFromItsBackup) {
  const Played first = run("--spins 3 --json");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  {
    std::ofstream damaged(dir_ + "/data/keyvalue.plist", std::ios::trunc);
    damaged << "<?xml version=\"1.0\"?><plist><dict><key>USER__";
  }
  const Played second = run("--spins 3 --json");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_DOUBLE_EQ(second.summary()["coinsStart"].asDouble(), first.summary()["coinsEnd"].asDouble());
  std::ifstream log(dir_ + "/data/logs/headless.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("restored from its backup"), std::string::npos) << text;
}

// Sets `key` of the profile in the data folder (written by an earlier run) to `value`: the
// value element after the key, whichever type it was written as, or a new entry.
bool setStoredValue(const std::string& plist, const std::string& key, const std::string& value) {
  std::ifstream in(plist);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string element = "<key>" + key + "</key>";
  const std::size_t at = text.find(element);
  if (at != std::string::npos) {
    const std::size_t open = text.find('>', text.find('<', at + element.size()));
    const std::size_t close = text.find("</", open);
    if (open == std::string::npos || close == std::string::npos) return false;
    text.replace(open + 1, close - open - 1, value);
  } else {
    const std::size_t end = text.rfind("</dict>");
    if (end == std::string::npos) return false;
    text.insert(end, element + "<string>" + value + "</string>\n");
  }
  std::ofstream out(plist, std::ios::trunc);
  out << text;
  return bool(out);
}

// Players hold billions: every spin still changes the balance by exactly win minus bet (the
// runner's own check compares in hundredths and fails the run on any difference).
class HeadlessLargeBalanceTest : public HeadlessRunnerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HeadlessLargeBalanceTest, EverySpinIsAccountedToTheHundredth) {
  ASSERT_EQ(run("--spins 1 --json").exitCode, 0);
  ASSERT_TRUE(setStoredValue(dir_ + "/data/keyvalue.plist", "USER__TOTAL_COIN", GetParam()));
  const Played r = run("--spins 40 --bet-max --json --seed 5");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json::Value summary = r.summary();
  EXPECT_EQ(summary["coinsStart"].asDouble(), std::stod(GetParam()));
  const long long start = std::llround(summary["coinsStart"].asDouble() * 100);
  long long expected = start;
  for (const Json::Value& s : r.of("spin")) {
    EXPECT_FALSE(s.isMember("unaccounted")) << s["spin"].asInt();
    expected += std::llround(
        (-s["bet"].asDouble() + s["paid"].asDouble() + s["levelReward"].asDouble() + s["achievementReward"].asDouble()) *
        100);
    EXPECT_EQ(std::llround(s["coins"].asDouble() * 100), expected) << "spin " << s["spin"].asInt();
  }
}

INSTANTIATE_TEST_SUITE_P(Balances, HeadlessLargeBalanceTest,
                         ::testing::Values("16777217", "1190000000.37", "999999999999.99"));

// A pool completed when the room was left is paid on return: the runner picks a box and the
// prize counts among the coins won. The pool is the player's whether its time is still
// running or ran out while they were away (seconds since its start).
class HeadlessPoolReturnTest : public HeadlessRunnerTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeadlessPoolReturnTest, PoolCompletedBeforeLeavingIsPaidThroughABoxPick) {
  const Played first = run("--spins 1 --json");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string path = dir_ + "/data/keyvalue.plist";
  for (int symbol = 3; symbol <= 7; ++symbol)
    ASSERT_TRUE(setStoredValue(path, "ROOM__BONUS_POOL_HAS_COLLECTED_r1_s" + std::to_string(symbol), "1"));
  const long long started = static_cast<long long>(std::time(nullptr)) - GetParam();
  ASSERT_TRUE(setStoredValue(path, "ROOM__BONUS_POOL_START_TIME_r1", std::to_string(started)));
  const Played second = run("--spins 2 --json");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto notes = second.of("note");
  double box = 0.0;
  std::vector<std::string> popups;
  for (const Json::Value& n : notes) {
    if (n["kind"].asString() == "win") box += n["amount"].asDouble();
    if (n["kind"].asString() == "popup") popups.push_back(n["text"].asString());
  }
  EXPECT_GT(box, 0.0);
  // Clearing the paid pool as its share popup closes completes "Pool Party".
  EXPECT_EQ(popups, (std::vector<std::string>{"popup: bonusPoolCompleted", "popup: share:bonusPool",
                                              "popup: system:Achievement"}));
  const Json::Value summary = second.summary();
  EXPECT_NEAR(summary["totalWon"].asDouble(), box + sumOf(second.of("spin"), "paid"), 1e-6);
  EXPECT_NEAR(summary["coinsEnd"].asDouble(),
              summary["coinsStart"].asDouble() - summary["totalBet"].asDouble() + summary["totalWon"].asDouble() +
                  summary["bonuses"].asDouble(),
              0.01);
  for (const Json::Value& s : second.of("spin")) EXPECT_LT(s["features"]["bonusPoolCount"].asInt(), 5);
}

INSTANTIATE_TEST_SUITE_P(PoolAges, HeadlessPoolReturnTest, ::testing::Values(100, 100000));

// Free spins left at the end of a run start as the room opens in the next one; they are
// reported and accounted like any other spin: every spin the profile counted is reported.
TEST_F(HeadlessRunnerTest, FreeSpinsLeftFromTheLastRunStartAtOnceAndAreAccounted) {
  const std::string path = dir_ + "/data/keyvalue.plist";
  auto storeValue = [&path](const std::string& key) {
    std::ifstream in(path);
    const std::string store((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = store.find("<key>" + key + "</key>");
    if (at == std::string::npos) return std::string();
    const std::size_t from = store.find("<string>", at) + 8;
    return store.substr(from, store.find("</string>", from) - from);
  };
  const Played first = run("--spins 1 --json --seed 5");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  {
    std::ifstream in(path);
    std::string store((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = store.find("<key>USER__FREE_SPIN</key>");
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = store.find("<string>", at) + 8;
    store.replace(from, store.find("</string>", from) - from, "2");
    std::ofstream(path, std::ios::trunc) << store;
  }
  const int spinsBefore = std::stoi(storeValue("USER__SPIN_TIMES"));
  const Played second = run("--spins 3 --json --seed 5");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto spins = second.of("spin");
  ASSERT_EQ(spins.size(), 3u);
  EXPECT_TRUE(spins[0]["free"].asBool());
  EXPECT_DOUBLE_EQ(spins[0]["bet"].asDouble(), 0.0);
  EXPECT_EQ(std::stoi(storeValue("USER__SPIN_TIMES")) - spinsBefore, 3) << "a spin went unreported";
}

// A spin-count achievement can be paid in the very call that starts a free spin, after the
// scatter round before it was last seen: the reward is the free spin's, and every spin still
// adds up (this seed reaches that moment in spin 10).
TEST_F(HeadlessRunnerTest, AchievementPaidAsAFreeSpinStartsIsThatSpinsBonus) {
  const Played r = run("--spins 12 --json --seed 13");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const auto spins = r.of("spin");
  ASSERT_EQ(spins.size(), 12u);
  const Json::Value& scatter = spins[8];
  const Json::Value& free = spins[9];
  ASSERT_TRUE(scatter["features"]["scatter"].asBool());
  ASSERT_TRUE(free["free"].asBool());
  EXPECT_GT(free["achievementReward"].asDouble(), 0.0);
  EXPECT_DOUBLE_EQ(free["coins"].asDouble(), scatter["coins"].asDouble() + free["achievementReward"].asDouble() +
                                                 free["paid"].asDouble() + free["levelReward"].asDouble());
}

TEST_F(HeadlessRunnerTest, ButtonsChosenByTheOptionsSetEveryBet) {
  // --lines and --bet-step: step 2 of "betCoins" is 3 coins a line.
  const Played chosen = run("--spins 6 --json --seed 3 --lines 5 --bet-step 2");
  ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
  for (const Json::Value& s : chosen.of("spin")) {
    EXPECT_EQ(s["lines"].asInt(), 5);
    EXPECT_DOUBLE_EQ(s["coinsPerLine"].asDouble(), 3.0);
  }
  // Bet max: 30 lines of the level's largest step (15 a line at level 1).
  const Played max = run("--spins 4 --json --seed 3 --bet-max");
  ASSERT_EQ(max.exitCode, 0) << max.err;
  for (const Json::Value& s : max.of("spin")) {
    EXPECT_EQ(s["lines"].asInt(), 30);
    EXPECT_GE(s["coinsPerLine"].asDouble(), 15.0);
  }
  // Automatic spins stop at the count asked for, well short of the 25 a press gives.
  const Played automatic = run("--spins 7 --json --seed 3 --auto");
  ASSERT_EQ(automatic.exitCode, 0) << automatic.err;
  const auto spins = automatic.of("spin");
  EXPECT_EQ(spins.size(), 7u);
  for (const Json::Value& s : spins) {
    if (!s["free"].asBool()) {
      EXPECT_TRUE(s["automatic"].asBool());
    }
  }
  EXPECT_EQ(automatic.summary()["spins"].asInt(), 7);
}

TEST_F(HeadlessRunnerTest, SameSeedPlaysTheSameSpins) {
  const Played a = run("--spins 15 --json --seed 4 --data " + dir_ + "/a", false);
  const Played b = run("--spins 15 --json --seed 4 --data " + dir_ + "/b", false);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(a.of("spin"), b.of("spin"));
}

// Without --data the profile goes where the engine keeps the game's files for the user.
TEST_F(HeadlessRunnerTest, WithoutDataTheEnginesWritableFolderHoldsTheProfile) {
  const Played r = run("--spins 1 --json", false, "LUMORA_WRITABLE_DIR=" + dir_ + "/user ");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.of("start").at(0)["dataDir"].asString(), dir_ + "/user/");
  EXPECT_TRUE(fs::exists(dir_ + "/user/keyvalue.plist"));
  EXPECT_TRUE(fs::exists(dir_ + "/user/keyvalue.plist.bak"));
}

TEST_F(HeadlessRunnerTest, TextReportHasOneLinePerSpinAndTheSummary) {
  const Played r = run("--spins 4");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  int spinLines = 0;
  std::istringstream lines(r.out);
  std::string line, last, lastSpin;
  while (std::getline(lines, line)) {
    if (line.rfind("spin ", 0) == 0) {
      ++spinLines;
      lastSpin = line;
      EXPECT_NE(line.find("| window "), std::string::npos) << line;
      EXPECT_NE(line.find("| coins "), std::string::npos) << line;
    }
    if (line.rfind("Summary: ", 0) == 0) last = line;
  }
  // Free spins won by the fourth spin start as its last popup closes, so the first of them
  // is played and reported too (the seed is the system's, so this happens now and then).
  if (spinLines == 5) EXPECT_EQ(lastSpin.rfind("spin 5 (free)", 0), 0u) << r.out;
  else EXPECT_EQ(spinLines, 4) << r.out;
  EXPECT_NE(last.find(std::to_string(spinLines) + " spins"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Offline progress queue: "), std::string::npos);
}

struct BadOptions {
  const char* args;
  const char* message;  // part of what the program says
};

void PrintTo(const BadOptions& o, std::ostream* os) { *os << o.args; }

class HeadlessBadOptionsTest : public HeadlessRunnerTest, public ::testing::WithParamInterface<BadOptions> {};

TEST_P(HeadlessBadOptionsTest, ExitTwoWithTheReason) {
  const Played r = run(GetParam().args);
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("spin 1"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeadlessBadOptionsTest,
    ::testing::Values(BadOptions{"--spins 0", "--spins takes a number"}, BadOptions{"--spins many", "--spins takes"},
                      BadOptions{"--spins", "--spins takes"},
                      BadOptions{"--lines 31", "--lines takes a number from 1 to 30"},
                      BadOptions{"--bet-max --lines 3", "--bet-max chooses"},
                      BadOptions{"--bet-max --auto", "choose one"}, BadOptions{"--frobnicate", "unknown option"},
                      // Level 1 may use the first 8 steps only.
                      BadOptions{"--bet-step 8", "not open to a player of level 1"},
                      BadOptions{"--content /nonexistent-content", "no game configuration"}));

TEST_F(HeadlessRunnerTest, DataFolderThatCannotBeUsedExitsTwo) {
  { std::ofstream file(dir_ + "/plainfile"); file << "x"; }
  const Played r = run("--spins 1 --data " + dir_ + "/plainfile/sub", false);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("data folder"), std::string::npos) << r.err;
}

}  // namespace

// Scripted sessions: the room played by a script, and the way a failing step ends a run.
TEST_F(HeadlessRunnerTest, RoomScriptPassesAndWritesItsScreenshot) {
  const std::string shots = dir_ + "/shots";
  const Played r = run("--script " LUMORA_TEST_DATA_DIR "/room_session.script --shots " + shots);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("] tap name:btnSpin"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("screenshot written: " + shots + "/win.png"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("script done: 27 steps, 1 screenshots"), std::string::npos) << r.out;
  engine::Image shot;
  ASSERT_TRUE(shot.initWithFile(shots + "/win.png")) << shot.lastError();
  EXPECT_EQ(shot.width(), 960);
  EXPECT_EQ(shot.height(), 640);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < shot.height(); y += 8)
    for (int x = 0; x < shot.width(); x += 8) colours.insert(shot.pixelAt(x, y));
  EXPECT_GT(colours.size(), 10u) << "the room, not a blank picture";
}

TEST_F(HeadlessRunnerTest, WrongExpectationStopsTheScriptWithItsMessage) {
  const Played r = run("--script " LUMORA_TEST_DATA_DIR "/wrong_expectation.script --shots " + dir_);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("wrong_expectation.script:7: expected room lines == 7, but lines is 30"), std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir_ + "/never.png")) << "nothing after the failed step runs";

  // A script that does not parse plays nothing at all.
  std::ofstream(dir_ + "/bad.script") << "tap name:btnSpin\nwait for ever\n";
  const Played bad = run("--script " + dir_ + "/bad.script --data " + dir_ + "/fresh", false);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("bad.script:2: usage: wait SECONDS"), std::string::npos) << bad.err;
  EXPECT_FALSE(fs::exists(dir_ + "/fresh/keyvalue.plist"));
}

namespace {

// A mini-game line opens the room's mini-game, which the runner plays to its end; the room
// it opens again pays it, and every coin of that spin (its lines too) is accounted for.
TEST_F(HeadlessRunnerTest, MiniGamesArePlayedAndPaidBackInTheirSpin) {
  const Played r = run("--spins 30 --json --seed 17");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  int played = 0;
  for (const Json::Value& s : r.of("spin")) {
    if (!s["features"]["miniGame"].asBool()) continue;
    ++played;
    EXPECT_GT(s["features"]["miniGameWon"].asDouble(), 0.0) << s["spin"].asInt();
    EXPECT_NEAR(s["paid"].asDouble(), s["lineWon"].asDouble() + s["features"]["miniGameWon"].asDouble() +
                                          s["features"]["chest"].asDouble() + s["features"]["jackpotWon"].asDouble() +
                                          s["features"]["bonusPoolWon"].asDouble(),
                1e-6);
    EXPECT_FALSE(s.isMember("unaccounted"));
  }
  EXPECT_GE(played, 2);
}

}  // namespace
