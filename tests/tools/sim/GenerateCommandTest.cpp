/*
 * Runs the generate command in-process on lines of JSON text and checks the line it answers for
 * each. Tests that need a configuration write one into a TempDir, then pass its path and the input
 * to runGenerate, which returns the parsed answers in output order. The random numbers travel
 * inside the input, so an expected window, strip or count can be worked out by hand. The folder
 * must outlive the run, because TempDir deletes it when the test ends.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <json/json.h>

#include "SimTestConfig.h"
#include "tools/lumora-sim/GenerateCommand.h"

using namespace sim_test;

namespace {

// The exit code reaches the caller only when `code` is given; the text on err is dropped.
std::vector<Json::Value> runGenerate(const std::string& config, const std::string& input, int* code = nullptr) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int rc = GenerateCommand::run({"--config", config}, in, out, err);
  if (code) *code = rc;
  std::vector<Json::Value> lines;
  std::istringstream o(out.str());
  std::string line;
  Json::CharReaderBuilder rb;
  while (std::getline(o, line)) {
    Json::Value v;
    std::istringstream ls(line);
    std::string e;
    // A line that fails to parse is reported but still pushed, so indexes into the result keep
    // matching the output lines.
    EXPECT_TRUE(Json::parseFromStream(rb, ls, &v, &e)) << line;
    lines.push_back(v);
  }
  return lines;
}

// A JSON array of n zeros: zeros(3) is "[0,0,0]" and zeros(0) is "[]".
std::string zeros(int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += i ? ",0" : "0";
  return s + "]";
}

TEST(GenerateCommand, AnswersWindowStripsAndCountersInTheirLayout) {
  TempDir dir;
  // Only id 11 weighs: every reel draws 11, 11 and the replaced third, 15.
  std::vector<SymbolSpec> symbols;
  for (int id = 1; id <= 15; ++id) symbols.push_back({id, id == 11 ? 1 : 0});
  const std::string config = dir.write("config.plist", makeConfig(symbols));
  const std::string state =
      R"({"numberOfSymbols":15,"userLevel":50,"totalCoin":5000,"spinTimes":3,"launchGameSpinTimes":40,)"
      R"("winChancePurchaseCount":1,"higherWinChanceSpinRemain":0,"fixedFiveOfAKindRemain":2,)"
      R"("jackpotTriggered":false,"bonusPoolCollected":[false,false,false,false,false],"lastCase":-1,)"
      R"("previousSpinWon":false,"betLines":1,"betCoinTotal":10,"inRoomScene":true})";
  // Exactly as many numbers as the run uses: one draw more would give an error line, one fewer
  // would show in "consumed" below.
  auto out = runGenerate(config, "{\"state\":" + state + ",\"random\":" + zeros(35) + "}\n");
  ASSERT_EQ(out.size(), 1u);
  const Json::Value& r = out[0];
  // Stops here on an error line: a missing member reads as 0, so the check for case 0 would pass
  // without an answer.
  ASSERT_FALSE(r.isMember("error")) << r["error"].asString();
  EXPECT_EQ(r["case"].asInt(), 0);
  EXPECT_DOUBLE_EQ(r["multiplier"].asDouble(), 1.0);
  // The one purchase is used up to start the boost: the count goes from 1 to 0 and the remaining
  // spins from 0 to 20.
  EXPECT_EQ(r["winChancePurchaseCount"].asInt(), 0);
  EXPECT_EQ(r["higherWinChanceSpinRemain"].asInt(), 20);
  EXPECT_EQ(r["fixedFiveOfAKindRemain"].asInt(), 2);
  // Window: rows 0 to 2 (row 0 lowest), five reels each. One bet line: no number for L.
  ASSERT_EQ(r["window"].size(), 3u);
  for (int reel = 0; reel < 5; ++reel) {
    EXPECT_EQ(r["window"][0][reel].asInt(), 11);
    EXPECT_EQ(r["window"][1][reel].asInt(), 11);
    EXPECT_EQ(r["window"][2][reel].asInt(), 15);
  }
  // Strips: positions -1 to 8; fillers at -1, 3, 4 and 8 follow the same rule.
  ASSERT_EQ(r["strips"].size(), 5u);
  // Index i holds position i - 1, so indexes 1 to 3 repeat the window's 11, 11, 15, and so do
  // indexes 6 to 8.
  const int expected[10] = {11, 11, 11, 15, 11, 11, 11, 11, 15, 11};
  for (int reel = 0; reel < 5; ++reel) {
    ASSERT_EQ(r["strips"][reel].size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r["strips"][reel][i].asInt(), expected[i]) << reel << "/" << i;
  }
  EXPECT_EQ(r["consumed"].asInt(), 35);
}

TEST(GenerateCommand, BadLinesGiveErrorLinesAndTheRestStillAnswers) {
  TempDir dir;
  const std::string config = dir.write("config.plist", makeConfig(plainSymbols()));
  const std::string good = R"({"state":{"numberOfSymbols":15,"userLevel":100},"random":)" + zeros(60) + "}";
  // Five bad lines, an empty one and a good one, in the order the checks below index them.
  const std::string input = "not json\n" +
                            std::string(R"({"state":{"numberOfSymbols":15},"random":[1,2,3]})") + "\n" +
                            R"({"state":{"userLevel":3},"random":[]})" + "\n" +
                            R"({"state":{"numberOfSymbols":15,"betLines":0},"random":[]})" + "\n" +
                            R"({"state":{"numberOfSymbols":15},"random":[-1]})" + "\n\n" + good + "\n";
  int code = -1;
  auto out = runGenerate(config, input, &code);
  EXPECT_EQ(code, 0);
  // Seven lines go in and six come out: the empty line gets no answer, so the good line is at
  // index 5.
  ASSERT_EQ(out.size(), 6u);
  EXPECT_NE(out[0]["error"].asString().find("not JSON"), std::string::npos);
  EXPECT_NE(out[1]["error"].asString().find("ran out of random numbers after 3"), std::string::npos);
  EXPECT_NE(out[2]["error"].asString().find("numberOfSymbols"), std::string::npos);
  EXPECT_NE(out[3]["error"].asString().find("betLines"), std::string::npos);
  EXPECT_NE(out[4]["error"].asString().find("32-bit"), std::string::npos);
  EXPECT_FALSE(out[5].isMember("error"));
  EXPECT_EQ(out[5]["case"].asInt(), -1);
}

TEST(GenerateCommand, MissingConfigurationIsRefused) {
  std::istringstream in("");
  std::ostringstream out, err;
  EXPECT_EQ(GenerateCommand::run({"--config", "/nonexistent/config.plist"}, in, out, err), 2);
  EXPECT_NE(err.str().find("cannot read the configuration"), std::string::npos);
  // This call writes to the same streams, so the message of the first is checked before it.
  EXPECT_EQ(GenerateCommand::run({}, in, out, err), 2);
}

}  // namespace
