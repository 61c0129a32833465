/*
 * Replays reel generation from given random numbers, one JSON request per line, so that a result
 * can be reproduced exactly. run loads the configuration once and passes its reel settings to
 * generateOne for each non-blank line. generateOne checks the request, builds a ScriptedSource and
 * a ReelGenerator of its own, runs the generation and turns the outcome into JSON. Since both
 * objects live for one request, no state or unused number carries over to the next line.
 */
#include "tools/lumora-sim/GenerateCommand.h"

#include <charconv>
#include <cstdlib>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>

#include <json/json.h>

#include "Classes/logic/generation/ReelGenerator.h"
#include "Classes/logic/generation/ScriptedSource.h"
#include "tools/lumora-sim/sim/SimConfig.h"
#include "tools/lumora-sim/sim/StateJson.h"

namespace {

// A float shown in its shortest form (1.3, not 1.2999999523).
double shortest(float f) {
  // to_chars writes the fewest digits that read back as the same float and adds no terminator, so
  // one is put at r.ptr before strtod. Widening 1.3f directly would keep the float's error in the
  // JSON.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}

std::string oneLine(const Json::Value& v) {
  Json::StreamWriterBuilder b;
  b["indentation"] = "";
  return Json::writeString(b, v);
}

Json::Value errorLine(const std::string& message) {
  Json::Value e(Json::objectValue);
  e["error"] = message;
  return e;
}

Json::Value generateOne(const std::string& line, const ReelSettings& settings) {
  Json::CharReaderBuilder rb;
  std::unique_ptr<Json::CharReader> reader(rb.newCharReader());
  Json::Value input;
  std::string parseError;
  // The parser's message may span lines; the JSON writer escapes the breaks, so the answer still
  // takes one line.
  if (!reader->parse(line.data(), line.data() + line.size(), &input, &parseError))
    return errorLine("input is not JSON: " + parseError);
  if (!input.isObject()) return errorLine("input must be an object");

  GenerationState state;
  // A marker for a count that was not given: if read leaves it at -1, the check below refuses the
  // request, as it does for 0.
  state.numberOfSymbols = -1;
  std::string error;
  if (!StateJson::read(input["state"], state, error)) return errorLine(error);
  if (state.numberOfSymbols < 1) return errorLine("state.numberOfSymbols is missing");

  const Json::Value& random = input["random"];
  if (!random.isArray()) return errorLine("random must be an array of 32-bit unsigned integers");
  std::vector<std::uint32_t> numbers;
  numbers.reserve(random.size());
  for (const Json::Value& n : random) {
    // Bounds are tested before the cast, so no number is silently wrapped: 4294967295 is accepted,
    // 4294967296 is refused.
    if (!n.isIntegral() || n.asLargestInt() < 0 || n.asLargestInt() > 0xFFFFFFFFll)
      return errorLine("random must be an array of 32-bit unsigned integers");
    numbers.push_back(static_cast<std::uint32_t>(n.asLargestUInt()));
  }

  ScriptedSource source(std::move(numbers));
  ReelGenerator generator(settings, source);
  // Must be in place before the generation starts. The generator works on its own state, which is
  // read back below for the changed counters.
  generator.state() = state;
  // Too short a script gives an error with the count used, not a half-filled window.
  try {
    generator.initSymbolGeneration();
  } catch (const ScriptedSource::Exhausted&) {
    return errorLine("ran out of random numbers after " + std::to_string(source.consumed()));
  }
  const GenerationOutcome& o = generator.outcome();
  if (o.weightFault) return errorLine("a draw met a total weight of 0; check symbolConfigs weights");

  Json::Value out(Json::objectValue);
  out["case"] = o.winCase;
  out["multiplier"] = shortest(o.multiplier);
  Json::Value window(Json::arrayValue);
  // cell takes the reel first, while the output is indexed by row first: window[2][4] is cell(4,
  // 2).
  for (int row = 0; row < kWindowRows; ++row) {
    Json::Value r(Json::arrayValue);
    for (int reel = 0; reel < kWindowReels; ++reel) r.append(o.cell(reel, row));
    window.append(r);
  }
  out["window"] = window;
  Json::Value strips(Json::arrayValue);
  for (const auto& strip : o.strips) {
    Json::Value s(Json::arrayValue);
    for (int id : strip) s.append(id);
    strips.append(s);
  }
  out["strips"] = strips;
  // Lets the caller see leftover numbers: 50 given and 37 consumed means 13 were not needed.
  out["consumed"] = static_cast<Json::UInt64>(source.consumed());
  const GenerationState& after = generator.state();
  out["winChancePurchaseCount"] = after.winChancePurchaseCount;
  out["higherWinChanceSpinRemain"] = after.higherWinChanceSpinRemain;
  out["fixedFiveOfAKindRemain"] = after.fixedFiveOfAKindRemain;
  return out;
}

}  // namespace

int GenerateCommand::run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                         std::ostream& err) {
  std::string configPath;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--config" && i + 1 < args.size()) {
      configPath = args[++i];
    } else {
      err << "lumora-sim generate: unknown option " << args[i] << "\n"
          << "usage: lumora-sim generate --config PATH < input.jsonl\n";
      return 2;
    }
  }
  if (configPath.empty()) {
    err << "lumora-sim generate: --config PATH is required\n";
    return 2;
  }
  std::string error;
  // The theme path is empty because the number of symbols comes from each request's state.
  auto config = SimConfig::load(configPath, "", error);
  if (!config) {
    err << "lumora-sim generate: " << error << "\n";
    return 2;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << oneLine(generateOne(line, config->reels)) << "\n";
  }
  out.flush();
  return 0;
}
