/*
 * Converts a generation state to and from JSON. Reading overlays the given keys on a state the
 * caller has already filled: absent keys keep their values, unknown keys are ignored, and the
 * first bad value stops with a message naming its key. Writing uses the same key names, so a field
 * added to one side belongs in the other as well.
 */
#include "tools/lumora-sim/sim/StateJson.h"

namespace {

bool readInt(const Json::Value& o, const char* key, int& out, std::string& error, int min, int max) {
  if (!o.isMember(key)) return true;
  const Json::Value& v = o[key];
  // The type is tested first because asInt throws on values it cannot convert. Both limits are
  // inclusive.
  if (!v.isInt() || v.asInt() < min || v.asInt() > max) {
    error = std::string("state.") + key + " must be an integer from " + std::to_string(min) + " to " +
            std::to_string(max);
    return false;
  }
  out = v.asInt();
  return true;
}

bool readFloat(const Json::Value& o, const char* key, float& out, std::string& error) {
  if (!o.isMember(key)) return true;
  if (!o[key].isNumeric()) {
    error = std::string("state.") + key + " must be a number";
    return false;
  }
  out = o[key].asFloat();
  return true;
}

bool readBool(const Json::Value& o, const char* key, bool& out, std::string& error) {
  if (!o.isMember(key)) return true;
  if (!o[key].isBool()) {
    error = std::string("state.") + key + " must be true or false";
    return false;
  }
  out = o[key].asBool();
  return true;
}

// About half the largest int, so a counter starting at this limit can still grow without
// overflowing.
constexpr int kBig = 1 << 30;

}  // namespace

bool StateJson::read(const Json::Value& o, GenerationState& s, std::string& error) {
  if (!o.isObject()) {
    error = "state must be an object";
    return false;
  }
  // The chain stops at the first failure, and fields read before it keep their new values. The
  // range of lastCase, -1 to 13, matches the 15 entries of SimStats::byCase.
  if (!readInt(o, "numberOfSymbols", s.numberOfSymbols, error, 1, 63) ||
      !readInt(o, "userLevel", s.userLevel, error, -kBig, kBig) ||
      !readFloat(o, "totalCoin", s.totalCoin, error) ||
      !readInt(o, "spinTimes", s.spinTimes, error, 0, kBig) ||
      !readInt(o, "launchGameSpinTimes", s.launchGameSpinTimes, error, 0, kBig) ||
      !readInt(o, "winChancePurchaseCount", s.winChancePurchaseCount, error, 0, kBig) ||
      !readInt(o, "higherWinChanceSpinRemain", s.higherWinChanceSpinRemain, error, 0, kBig) ||
      !readInt(o, "fixedFiveOfAKindRemain", s.fixedFiveOfAKindRemain, error, 0, kBig) ||
      !readBool(o, "jackpotTriggered", s.jackpotTriggered, error) ||
      !readInt(o, "lastCase", s.lastCase, error, -1, 13) ||
      !readBool(o, "previousSpinWon", s.previousSpinWon, error) ||
      !readInt(o, "betLines", s.betLines, error, 1, 30) ||
      !readFloat(o, "betCoinTotal", s.betCoinTotal, error) ||
      !readBool(o, "inRoomScene", s.inRoomScene, error))
    return false;
  if (o.isMember("bonusPoolCollected")) {
    const Json::Value& c = o["bonusPoolCollected"];
    // The whole array is checked before anything is copied, so a wrong element leaves the five
    // flags as they were. Testing ok first keeps the loop from indexing something that is not a
    // five-element array.
    bool ok = c.isArray() && c.size() == 5;
    for (Json::ArrayIndex i = 0; ok && i < 5; ++i) ok = c[i].isBool();
    if (!ok) {
      error = "state.bonusPoolCollected must be an array of five booleans (ids 3 to 7)";
      return false;
    }
    for (Json::ArrayIndex i = 0; i < 5; ++i) s.bonusPoolCollected[i] = c[i].asBool();
  }
  return true;
}

Json::Value StateJson::write(const GenerationState& s) {
  Json::Value o(Json::objectValue);
  o["numberOfSymbols"] = s.numberOfSymbols;
  o["userLevel"] = s.userLevel;
  o["totalCoin"] = s.totalCoin;
  o["spinTimes"] = s.spinTimes;
  o["launchGameSpinTimes"] = s.launchGameSpinTimes;
  o["winChancePurchaseCount"] = s.winChancePurchaseCount;
  o["higherWinChanceSpinRemain"] = s.higherWinChanceSpinRemain;
  o["fixedFiveOfAKindRemain"] = s.fixedFiveOfAKindRemain;
  o["jackpotTriggered"] = s.jackpotTriggered;
  Json::Value c(Json::arrayValue);
  for (bool b : s.bonusPoolCollected) c.append(b);
  o["bonusPoolCollected"] = c;
  o["lastCase"] = s.lastCase;
  o["previousSpinWon"] = s.previousSpinWon;
  o["betLines"] = s.betLines;
  o["betCoinTotal"] = s.betCoinTotal;
  o["inRoomScene"] = s.inRoomScene;
  return o;
}
