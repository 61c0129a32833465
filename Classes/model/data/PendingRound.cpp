/*
 * Turns one unfinished round into a JSON text under a single profile key and back again. save
 * overwrites whatever was stored, so at most one round waits. load accepts a text only as a whole:
 * one wrong type, size or range and the caller gets nothing instead of a half-filled round.
 */
#include "Classes/model/data/PendingRound.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <memory>
#include <string>

#include "engine/platform/Console.h"
#include "libs/GameUtils/include/GameSave.h"

void PendingRound::save(const PendingRound& round) {
  Json::Value root(Json::objectValue);
  root["room"] = round.roomId;
  root["lines"] = round.lines;
  root["coinsPerLine"] = round.coinsPerLine;
  root["free"] = round.freeSpin;
  // The window is stored as an array of rows, each an array of symbol ids, the same order in which
  // load reads it.
  Json::Value window(Json::arrayValue);
  for (const auto& row : round.window) {
    Json::Value cells(Json::arrayValue);
    for (int id : row) cells.append(id);
    window.append(cells);
  }
  root["window"] = window;
  static const Json::StreamWriterBuilder builder = [] {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return b;
  }();
  GameUtils::GameSave::getInstance()->setString(kKey, Json::writeString(builder, root));
}

std::optional<PendingRound> PendingRound::load() {
  const std::string text = GameUtils::GameSave::getInstance()->getString(kKey);
  // No text is the ordinary case of no round waiting, so it returns without a log line, unlike a
  // text that fails to read.
  if (text.empty()) return std::nullopt;
  static const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
  Json::Value root;
  std::string error;
  const bool parsed = reader->parse(text.data(), text.data() + text.size(), &root, &error);
  PendingRound round;
  // The object test comes before the member lookups, and the type tests before the conversions
  // below, since the JSON library can fail on a value of the wrong kind.
  bool ok = parsed && root.isObject() && root["room"].isInt() && root["lines"].isInt() &&
            root["coinsPerLine"].isNumeric() && root["free"].isBool() && root["window"].isArray() &&
            root["window"].size() == kWindowRows;
  if (ok) {
    round.roomId = root["room"].asInt();
    round.lines = root["lines"].asInt();
    round.coinsPerLine = root["coinsPerLine"].asDouble();
    round.freeSpin = root["free"].asBool();
    // ok is part of both loop conditions, so the first bad row or cell ends the reading.
    for (int row = 0; ok && row < kWindowRows; ++row) {
      const Json::Value& cells = root["window"][row];
      ok = cells.isArray() && cells.size() == kWindowReels;
      for (int reel = 0; ok && reel < kWindowReels; ++reel) {
        ok = cells[reel].isInt();
        if (ok) round.window[row][reel] = cells[reel].asInt();
      }
    }
    // Right types are not enough: room and lines must be above 0, while coins per line may be 0.
    ok = ok && round.roomId > 0 && round.lines > 0 && round.coinsPerLine >= 0.0;
  }
  if (!ok) {
    engine::Console::log("PendingRound: the stored round does not read; it is dropped");
    return std::nullopt;
  }
  return round;
}

void PendingRound::clear() { GameUtils::GameSave::getInstance()->setString(kKey, ""); }
