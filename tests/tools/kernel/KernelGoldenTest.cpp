// The spin kernel is tuned for speed; these digests pin what it computes. Each test feeds
// the tool a fixed, seeded set of inputs and compares a digest of the whole answer with
// the one recorded from the straightforward implementation, so a faster kernel must give
// the same windows, strips, counters, line results and simulated report, draw for draw.
// Change a digest only together with an intended change of the rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include <Poco/DigestStream.h>
#include <Poco/SHA1Engine.h>

#include "Classes/logic/generation/SeededSource.h"
#include "tools/lumora-sim/EvalCommand.h"
#include "tools/lumora-sim/GenerateCommand.h"
#include "tools/lumora-sim/SimulateCommand.h"

namespace {

// A fixed copy of a shipped configuration: tuning the game's economy does not move the
// digests, a change of what the kernel computes does.
const std::string kConfig = std::string(LUMORA_SOURCE_DIR) + "/tests/tools/kernel/kernel-config.plist";

// The digest of `text` with the source folder's path taken out, so a checkout anywhere
// gives the same digest.
std::string sha1(std::string text) {
  const std::string root = LUMORA_SOURCE_DIR;
  for (std::size_t at; (at = text.find(root)) != std::string::npos;) text.replace(at, root.size(), "<src>");
  Poco::SHA1Engine engine;
  engine.update(text);
  return Poco::DigestEngine::digestToHex(engine.digest());
}

// Ids a window or a state may hold: mostly the shipped symbols, with specials and values
// no configuration names often enough that every branch of the evaluator is met.
int pickId(SeededSource& r) {
  static const int odd[] = {0, -1, -99, 64, 100, 70000};
  const std::uint32_t k = r.draw() % 100;
  if (k < 3) return odd[r.draw() % 6];
  if (k < 18) return 9;                     // wild
  if (k < 26) return 2;                     // jackpot symbol
  if (k < 30) return 8;                     // mini-game
  if (k < 34) return 10;                    // scatter
  if (k < 37) return 1;                     // chest
  if (k < 40) return 3 + static_cast<int>(r.draw() % 5);  // bonus pool
  return 11 + static_cast<int>(r.draw() % 9);
}

std::string evalInput(int windows) {
  SeededSource r(2026, 1);
  std::ostringstream in;
  for (int w = 0; w < windows; ++w) {
    // Runs along a line are what the evaluator is about: copy the cell to the left often.
    int cells[3][5];
    for (int row = 0; row < 3; ++row)
      for (int reel = 0; reel < 5; ++reel)
        cells[row][reel] = reel > 0 && r.draw() % 3 == 0 ? cells[r.draw() % 3][reel - 1] : pickId(r);
    in << "{\"window\":[";
    for (int row = 0; row < 3; ++row) {
      in << (row ? ",[" : "[");
      for (int reel = 0; reel < 5; ++reel) in << (reel ? "," : "") << cells[row][reel];
      in << "]";
    }
    in << "],\"betLines\":" << 1 + r.draw() % 30 << ",\"jackpotTriggered\":" << (r.draw() % 2 ? "true" : "false")
       << "}\n";
  }
  return in.str();
}

std::string generateInput(int generations) {
  SeededSource r(2026, 2);
  std::ostringstream in;
  for (int g = 0; g < generations; ++g) {
    static const int spinTimes[] = {7, 13, 22, 34, 40, 46, 70, 95, 115, 124, 150, 3, 1000};
    const bool scripted = r.draw() % 2;
    in << "{\"state\":{\"numberOfSymbols\":" << (r.draw() % 8 ? 19 : 12 + r.draw() % 8)
       << ",\"userLevel\":" << r.draw() % 101 << ",\"totalCoin\":" << r.draw() % 2000
       << ",\"spinTimes\":" << (scripted ? spinTimes[r.draw() % 13] : r.draw() % 400)
       << ",\"launchGameSpinTimes\":" << r.draw() % 40 << ",\"winChancePurchaseCount\":" << r.draw() % 3 / 2
       << ",\"higherWinChanceSpinRemain\":" << (r.draw() % 4 ? 0 : r.draw() % 20)
       << ",\"fixedFiveOfAKindRemain\":" << r.draw() % 4 << ",\"jackpotTriggered\":"
       << (r.draw() % 2 ? "true" : "false") << ",\"bonusPoolCollected\":[";
    for (int b = 0; b < 5; ++b) in << (b ? "," : "") << (r.draw() % 3 ? "false" : "true");
    in << "],\"lastCase\":" << static_cast<int>(r.draw() % 15) - 1 << ",\"previousSpinWon\":"
       << (r.draw() % 2 ? "true" : "false") << ",\"betLines\":" << 1 + r.draw() % 30
       << ",\"betCoinTotal\":" << r.draw() % 300 << ",\"inRoomScene\":" << (r.draw() % 5 ? "true" : "false")
       << "},\"random\":[";
    for (int i = 0; i < 80; ++i) in << (i ? "," : "") << r.draw();
    in << "]}\n";
  }
  return in.str();
}

TEST(KernelGolden, EvaluationOfSeededWindowsIsUnchanged) {
  std::istringstream in(evalInput(3000));
  std::ostringstream out, err;
  ASSERT_EQ(EvalCommand::run({"--config", kConfig}, in, out, err), 0) << err.str();
  EXPECT_EQ(sha1(out.str()), "7d53fd4a709760676f441b1fec8033b8cd79dbfa");
}

TEST(KernelGolden, GenerationOfSeededStatesIsUnchanged) {
  std::istringstream in(generateInput(3000));
  std::ostringstream out, err;
  ASSERT_EQ(GenerateCommand::run({"--config", kConfig}, in, out, err), 0) << err.str();
  EXPECT_EQ(sha1(out.str()), "d1526c31a7a4eb49d0bb2ab003649458bce0e479");
}

TEST(KernelGolden, SimulatedReportForOneSeedIsUnchanged) {
  struct Case {
    std::vector<std::string> args;
    const char* digest;
  };
  const Case cases[] = {
      {{"--config", kConfig, "--spins", "200000", "--threads", "2", "--seed", "7", "--json", "-"}, "5dc7d80eae42509ca139659a3c99e3db56c4f115"},
      {{"--config", kConfig, "--spins", "100000", "--threads", "3", "--seed", "11", "--coins-per-line", "max",
        "--json", "-"},
       "8bd9e1ece0f7c6105b8ad3908364ea213f697fd0"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    ASSERT_EQ(SimulateCommand::run(c.args, out, err), 0) << err.str();
    EXPECT_EQ(sha1(out.str()), c.digest) << c.args[1];
  }
}

}  // namespace
