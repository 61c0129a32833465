/*
 * Tests the eval command, which reads one JSON window per input line and writes one JSON answer
 * per line. Most tests go through eval, which runs the command on string streams with the test
 * configuration, checks the exit code and hands the output to answers for parsing. The last test
 * starts the built executable through the shell instead, with the shipped configuration.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tools/lumora-sim/EvalCommand.h"

namespace {

const std::string kConfig = std::string(LUMORA_TEST_DATA_DIR) + "/eval.plist";

// Each output line must be a JSON document by itself. A line that does not parse fails the test
// but still adds an entry, so the later answers keep their index.
std::vector<Json::Value> answers(const std::string& output) {
  std::vector<Json::Value> out;
  std::istringstream lines(output);
  std::string line;
  Json::CharReaderBuilder b;
  std::unique_ptr<Json::CharReader> reader(b.newCharReader());
  while (std::getline(lines, line)) {
    Json::Value v;
    std::string errors;
    EXPECT_TRUE(reader->parse(line.data(), line.data() + line.size(), &v, &errors)) << line;
    out.push_back(v);
  }
  return out;
}

// The command's error text is shown when the exit code is not the expected one.
std::vector<Json::Value> eval(const std::string& input, int expectedExit = 0) {
  std::istringstream in(input);
  std::ostringstream out, err;
  EXPECT_EQ(EvalCommand::run({"--config", kConfig}, in, out, err), expectedExit) << err.str();
  return answers(out.str());
}

std::vector<int> ints(const Json::Value& a) {
  std::vector<int> v;
  for (const Json::Value& x : a) v.push_back(x.asInt());
  return v;
}

TEST(EvalCommand, AnswersEveryFieldOfTheResult) {
  // Line 1 (row 1): two wilds lead four 15s; line 3 (row 0): five jackpot symbols; three
  // scatters; a bonus-pool symbol; one chest.
  const auto a = eval(R"({"window": [[2,2,2,2,2],[9,9,15,15,4],[10,10,1,10,60]], "betLines": 3, "jackpotTriggered": true})");
  ASSERT_EQ(a.size(), 1u);
  const Json::Value& r = a[0];
  EXPECT_DOUBLE_EQ(r["payout"].asDouble(), 25);
  EXPECT_EQ(r["freeSpins"].asInt(), 5);
  EXPECT_EQ(r["bonusPoolSymbolId"].asInt(), 4);
  // The grid has the window's shape, with -99 in the cells that hold no pool symbol: the 4 stands
  // in row 1, last column.
  EXPECT_EQ(ints(r["bonusPool"][1]), (std::vector<int>{-99, -99, -99, -99, 4}));
  EXPECT_EQ(ints(r["bonusPool"][0]), (std::vector<int>{-99, -99, -99, -99, -99}));
  EXPECT_TRUE(r["hasTreasureChest"].asBool());
  EXPECT_TRUE(r["hasJackpotWin"].asBool());
  // The jackpot was already triggered in the input, so the jackpot symbols count as a win and not
  // as a new trigger.
  EXPECT_FALSE(r["hasJackpotTrigger"].asBool());
  EXPECT_FALSE(r["hasBonusMiniGame"].asBool());
  EXPECT_TRUE(r["hasBonusPool"].asBool());
  EXPECT_TRUE(r["hasScatter"].asBool());
  EXPECT_TRUE(r["hasFourInRow"].asBool());
  EXPECT_FALSE(r["hasFiveInRow"].asBool());
  EXPECT_FALSE(r["hasNoSpecialWin"].asBool());
  EXPECT_TRUE(r["hasWinningLine"].asBool());
  const Json::Value& lines = r["lines"];
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["lineId"].asInt(), 3);  // jackpot lines first
  EXPECT_TRUE(lines[0]["isJackpot"].asBool());
  EXPECT_EQ(lines[1]["lineId"].asInt(), 1);
  EXPECT_TRUE(lines[1]["isFourInRow"].asBool());
  EXPECT_FALSE(lines[1]["isFiveInRow"].asBool());
  EXPECT_FALSE(lines[1]["isBonusMiniGame"].asBool());
  // wonPos keeps the symbols as they stand in the window: the wilds remain 9 and are not turned
  // into the 15 they stood in for. The last reel took no part and is -99.
  EXPECT_EQ(ints(lines[1]["wonPos"]), (std::vector<int>{9, 9, 15, 15, -99}));
}

// The two inputs differ in nothing but the flag. With it off, the line that begins with 2 pays 8
// and reports a jackpot trigger; with it on, the same line does neither. The numbers from 50 up
// fill the cells the test does not care about.
TEST(EvalCommand, JackpotStateDecidesSubstitution) {
  const std::string row = R"("window": [[50,51,52,53,54],[2,13,13,14,60],[55,56,57,58,59]], "betLines": 1)";
  const auto a = eval("{" + row + R"(, "jackpotTriggered": false})" + "\n{" + row + R"(, "jackpotTriggered": true})");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_DOUBLE_EQ(a[0]["payout"].asDouble(), 8);
  EXPECT_TRUE(a[0]["hasJackpotTrigger"].asBool());
  EXPECT_DOUBLE_EQ(a[1]["payout"].asDouble(), 0);
  EXPECT_FALSE(a[1]["hasJackpotTrigger"].asBool());
  EXPECT_TRUE(a[1]["hasNoSpecialWin"].asBool());
}

TEST(EvalCommand, BadLinesGiveErrorsAndReadingGoesOn) {
  // Has no jackpotTriggered field, which shows that the field may be left out.
  const std::string good = R"({"window": [[50,51,52,53,54],[12,12,12,55,56],[57,58,59,60,61]], "betLines": 1})";
  const std::vector<std::string> bad = {
      "not json",
      "[1, 2]",
      R"({"betLines": 1})",
      R"({"window": [[1,2,3,4,5],[1,2,3,4,5]], "betLines": 1})",
      R"({"window": [[1,2,3,4,5],[1,2,3,4],[1,2,3,4,5]], "betLines": 1})",
      R"({"window": [[1,2,3,4,5],[1,2,"x",4,5],[1,2,3,4,5]], "betLines": 1})",
      R"({"window": [[1,2,3,4,5],[1,2,3.5,4,5],[1,2,3,4,5]], "betLines": 1})",
      R"({"window": [[1,2,3,4,5],[1,2,3,4,5],[1,2,3,4,5]], "betLines": 0})",
      R"({"window": [[1,2,3,4,5],[1,2,3,4,5],[1,2,3,4,5]], "betLines": 31})",
      R"({"window": [[1,2,3,4,5],[1,2,3,4,5],[1,2,3,4,5]], "betLines": "3"})",
      R"({"window": [[1,2,3,4,5],[1,2,3,4,5],[1,2,3,4,5]], "betLines": 3, "jackpotTriggered": 1})",
  };
  std::string input;
  // Three input lines per case: the bad one, a good one and a blank one. The blank gets no answer
  // but still counts in the line numbers.
  for (const std::string& b : bad) input += b + "\n" + good + "\n\n";
  const auto a = eval(input);
  ASSERT_EQ(a.size(), bad.size() * 2);
  for (std::size_t i = 0; i < bad.size(); ++i) {
    const Json::Value& e = a[2 * i];
    const int inputLine = static_cast<int>(3 * i + 1);
    ASSERT_TRUE(e.isMember("error")) << bad[i];
    EXPECT_EQ(e["line"].asInt(), inputLine);
    EXPECT_EQ(e["error"].asString().rfind("input line " + std::to_string(inputLine) + ": ", 0), 0u) << e["error"];
    // Parser messages can span lines; an error has to stay on one, as the output is read line by
    // line.
    EXPECT_EQ(e["error"].asString().find('\n'), std::string::npos);
    EXPECT_DOUBLE_EQ(a[2 * i + 1]["payout"].asDouble(), 10) << "the line after " << bad[i];
  }
}

TEST(EvalCommand, OptionsAndConfiguration) {
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(EvalCommand::run({}, in, out, err), 2);
  EXPECT_EQ(EvalCommand::run({"--bogus"}, in, out, err), 2);
  EXPECT_EQ(EvalCommand::run({"--config", kConfig + ".missing"}, in, out, err), 2);
  // err gathers the text of all three runs, so this looks for the message anywhere in it.
  EXPECT_NE(err.str().find("cannot read the configuration"), std::string::npos);
  // A configuration without pay data still answers: nothing pays.
  std::istringstream window(R"({"window": [[12,12,12,12,12],[12,12,12,12,12],[12,12,12,12,12]], "betLines": 30})");
  std::ostringstream answer;
  EXPECT_EQ(EvalCommand::run({"--config", std::string(LUMORA_TEST_DATA_DIR) + "/nopay.plist"}, window, answer, err), 0);
  const auto a = answers(answer.str());
  ASSERT_EQ(a.size(), 1u);
  EXPECT_DOUBLE_EQ(a[0]["payout"].asDouble(), 0);
  // Five in a row is judged by the symbols alone, while a winning line needs a payout. 30 bet
  // lines are accepted here; 0 and 31 are refused above.
  EXPECT_TRUE(a[0]["hasFiveInRow"].asBool());
  EXPECT_FALSE(a[0]["hasWinningLine"].asBool());
}

// Needs the executable to be built already, and a shell, as the input file is redirected within
// the command.
TEST(EvalCommand, InstalledExecutableWithTheShippedConfiguration) {
  const std::string dir = std::string(LUMORA_TEST_DATA_DIR);
  const std::string command = std::string(LUMORA_BINARY_DIR) + "/tools/lumora-sim eval --config " +
                              LUMORA_SOURCE_DIR + "/content/configs/default.plist < " + dir + "/windows.jsonl";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // The output is read to its end first, so the child is not cut off while writing. Zero is
  // expected although the second input line is answered with an error: bad input does not fail the
  // run.
  ASSERT_EQ(pclose(pipe), 0) << command;
  const auto a = answers(output);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_GT(a[0]["payout"].asDouble(), 0);  // five of symbol 11 on every line
  EXPECT_EQ(a[0]["lines"].size(), 30u);
  EXPECT_TRUE(a[1].isMember("error"));
  EXPECT_TRUE(a[2]["hasNoSpecialWin"].asBool());
}

}  // namespace
