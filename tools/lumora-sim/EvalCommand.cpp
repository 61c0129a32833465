/*
 * Reads reel windows as JSON lines, evaluates them with GameLogic and writes one JSON answer for
 * each non-blank line. The configuration and two evaluators are set up once; a line then goes
 * through read, which checks it and fills an Input, and through the evaluator picked by the
 * jackpot flag, and its GameResult goes through describe and oneLine. A line that read rejects
 * becomes an error answer and the loop goes on. The Line objects are made once and handed to each
 * evaluation, so a result is turned into JSON before the next window is evaluated.
 */
#include "tools/lumora-sim/EvalCommand.h"

#include <istream>
#include <memory>
#include <optional>
#include <ostream>

#include <json/json.h>

#include "Classes/GameLogic.h"
#include "Classes/GameResult.h"
#include "Classes/Line.h"
#include "Classes/logic/Payline.h"
#include "libs/GameUtils/include/GameConfigs.h"

namespace {

// An empty indentation makes jsoncpp write the value without line breaks, which keeps one answer
// on one line; the caller adds the newline.
std::string oneLine(const Json::Value& v) {
  Json::StreamWriterBuilder b;
  b["indentation"] = "";
  return Json::writeString(b, v);
}

// Filled by read field by field, so after a failure it may hold part of the line and must not be
// evaluated.
struct Input {
  ReelWindow window{};
  int betLines = 0;
  bool jackpotTriggered = false;
};

// Empty on success, else what is wrong with the line.
std::string read(const std::string& text, Input& input) {
  Json::CharReaderBuilder rb;
  rb["collectComments"] = false;
  std::unique_ptr<Json::CharReader> reader(rb.newCharReader());
  Json::Value v;
  std::string parseError;
  if (!reader->parse(text.data(), text.data() + text.size(), &v, &parseError)) {
    // jsoncpp's message spans lines; an answer is one line.
    for (char& ch : parseError)
      if (ch == '\n') ch = ' ';
    while (!parseError.empty() && parseError.back() == ' ') parseError.pop_back();
    return "not JSON: " + parseError;
  }
  // Must come before the lookups by key: jsoncpp throws when a key is looked up in an array, a
  // number or a string.
  if (!v.isObject()) return "the input must be an object";

  // A missing key yields a null value, so an absent window or betLines fails its type check just
  // as a wrong one does.
  const Json::Value& window = v["window"];
  if (!window.isArray() || window.size() != kWindowRows) return "\"window\" must be an array of 3 rows";
  for (Json::ArrayIndex row = 0; row < kWindowRows; ++row) {
    const Json::Value& cells = window[row];
    if (!cells.isArray() || cells.size() != kWindowReels)
      return "row " + std::to_string(row) + " of \"window\" must hold 5 symbol ids";
    for (Json::ArrayIndex reel = 0; reel < kWindowReels; ++reel) {
      const Json::Value& id = cells[reel];
      // isInt also accepts a real with a whole value in int range: 7.0 is taken as 7, while 7.5 is
      // refused.
      if (!id.isInt()) return "window[" + std::to_string(row) + "][" + std::to_string(reel) + "] is not an integer";
      input.window[row][reel] = id.asInt();
    }
  }
  const Json::Value& lines = v["betLines"];
  if (!lines.isInt() || !Payline::isValid(lines.asInt())) return "\"betLines\" must be an integer from 1 to 30";
  input.betLines = lines.asInt();
  const Json::Value& jackpot = v["jackpotTriggered"];
  // Absent and null both count as false; 0, 1 or the text "true" are errors.
  if (!jackpot.isNull() && !jackpot.isBool()) return "\"jackpotTriggered\" must be true or false";
  input.jackpotTriggered = jackpot.isBool() && jackpot.asBool();
  return {};
}

Json::Value grid(const ReelWindow& w) {
  Json::Value rows(Json::arrayValue);
  for (const auto& row : w) {
    Json::Value cells(Json::arrayValue);
    for (int cell : row) cells.append(cell);
    rows.append(cells);
  }
  return rows;
}

Json::Value describe(const GameResult& r) {
  Json::Value out(Json::objectValue);
  out["payout"] = static_cast<double>(r.getPayout());
  out["freeSpins"] = r.getFreeSpins();
  out["bonusPoolSymbolId"] = r.getBonusPoolSymbolId();
  out["bonusPool"] = grid(r.getBonusPool());
  out["hasTreasureChest"] = r.getHasTreasureChest();
  out["hasJackpotWin"] = r.getHasJackpotWin();
  out["hasJackpotTrigger"] = r.getHasJackpotTrigger();
  out["hasBonusMiniGame"] = r.getHasBonusMiniGame();
  out["hasBonusPool"] = r.getHasBonusPool();
  out["hasScatter"] = r.getHasScatter();
  out["hasFourInRow"] = r.getHasFourInRow();
  out["hasFiveInRow"] = r.getHasFiveInRow();
  out["hasNoSpecialWin"] = r.getHasNoSpecialWin();
  out["hasWinningLine"] = r.hasWinningLine();
  Json::Value lines(Json::arrayValue);
  for (const engine::RefPtr<Line>& line : r.getLineObject()) {
    Json::Value l(Json::objectValue);
    l["lineId"] = line->getLineId();
    l["isJackpot"] = line->getIsJackpot();
    l["isBonusMiniGame"] = line->getIsBonusMiniGame();
    l["isFourInRow"] = line->getIsFourInRow();
    l["isFiveInRow"] = line->getIsFiveInRow();
    Json::Value won(Json::arrayValue);
    // Read now: a line listed twice shows the same final state both times.
    for (int pos : line->getWonPos()) won.append(pos);
    l["wonPos"] = won;
    lines.append(l);
  }
  out["lines"] = lines;
  return out;
}

}  // namespace

int EvalCommand::run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  std::string configPath;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A --config with no word after it lands in the else branch and is reported as unknown; if
    // given twice, the last path counts.
    if (args[i] == "--config" && i + 1 < args.size()) {
      configPath = args[++i];
    } else {
      err << "lumora-sim eval: unknown option \"" << args[i] << "\"\n"
          << "usage: lumora-sim eval --config PATH < windows.jsonl\n";
      return 2;
    }
  }
  if (configPath.empty()) {
    err << "usage: lumora-sim eval --config PATH < windows.jsonl\n";
    return 2;
  }
  engine::RefPtr<GameUtils::GameConfigs> configs = GameUtils::GameConfigs::createWithFile(configPath);
  if (!configs->getResourceReader().isLoaded()) {
    err << "lumora-sim eval: cannot read the configuration " << configPath << "\n";
    return 2;
  }
  // One evaluator per jackpot state; the room id does not change the evaluation.
  engine::RefPtr<GameLogic> logic[2] = {GameLogic::create(1, configs, false), GameLogic::create(1, configs, true)};
  std::vector<engine::RefPtr<Line>> allLines;
  for (int id = 1; id <= Payline::kCount; ++id) allLines.push_back(Line::create(id));

  std::string text;
  int lineNumber = 0;
  while (std::getline(in, text)) {
    ++lineNumber;
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    Input input;
    const std::string problem = read(text, input);
    if (!problem.empty()) {
      Json::Value e(Json::objectValue);
      e["error"] = "input line " + std::to_string(lineNumber) + ": " + problem;
      e["line"] = lineNumber;
      out << oneLine(e) << "\n";
      continue;
    }
    // allLines is ordered by id from 1, so betLines 3 takes ids 1, 2 and 3. The vector copies
    // references, not Line objects. The range stays inside allLines as long as Payline::isValid
    // admits nothing above kCount.
    std::vector<engine::RefPtr<Line>> bet(allLines.begin(), allLines.begin() + input.betLines);
    engine::RefPtr<GameResult> result = logic[input.jackpotTriggered ? 1 : 0]->createGameResult(bet, input.window);
    out << oneLine(describe(*result)) << "\n";
  }
  out.flush();
  return 0;
}
