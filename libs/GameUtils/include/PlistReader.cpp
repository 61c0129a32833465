/*
 * Answers typed look-ups in a property list that is read once, by the constructor. The two find()
 * overloads walk the dictionaries and return a pointer or null, and the getters check or convert
 * what they find. The number getters with a default build on those without one. The root is either
 * absent or a dictionary, so find() needs to test only for its presence.
 */
#include "libs/GameUtils/include/PlistReader.h"

#include <utility>

#include "engine/base/PropertyList.h"

namespace GameUtils {

PlistReader::PlistReader(const std::string& path) {
  std::optional<engine::Value> loaded = engine::PropertyList::loadFile(path);
  // Keeps the rule that a present root is a dictionary; a file whose root is an array counts as
  // not loaded.
  if (loaded && loaded->isDictionary()) root_ = std::move(loaded);
}

PlistReader PlistReader::fromValue(engine::Value root) {
  PlistReader r;
  if (root.isDictionary()) r.root_ = std::move(root);
  return r;
}

// Dictionaries and arrays are not converted: these helpers test the kind first and give 0 or false
// for them.
int PlistReader::toInteger(const engine::Value& v) { return v.isScalar() ? v.asInt() : 0; }
float PlistReader::toFloat(const engine::Value& v) { return v.isScalar() ? v.asFloat() : 0.0f; }
double PlistReader::toDouble(const engine::Value& v) { return v.isScalar() ? v.asDouble() : 0.0; }
bool PlistReader::toBool(const engine::Value& v) { return v.isScalar() && v.asBool(); }

const engine::Value* PlistReader::find(const std::string& key) const {
  if (!root_) return nullptr;
  const engine::ValueMap& map = root_->asDictionary();
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// The first key must lead to a dictionary; a plain text there ends the look-up as a miss instead
// of being read as a map.
const engine::Value* PlistReader::find(const std::string& key, const std::string& subKey) const {
  const engine::Value* parent = find(key);
  if (!parent || !parent->isDictionary()) return nullptr;
  const engine::ValueMap& map = parent->asDictionary();
  auto it = map.find(subKey);
  return it == map.end() ? nullptr : &it->second;
}

std::vector<std::string> PlistReader::getAllKeys() const {
  std::vector<std::string> keys;
  if (!root_) return keys;
  for (const auto& [k, v] : root_->asDictionary()) keys.push_back(k);
  return keys;
}

std::string PlistReader::getString(const std::string& key) const {
  const engine::Value* v = find(key);
  return v && v->isScalar() ? v->asString() : std::string();
}

std::string PlistReader::getString(const std::string& key, const std::string& subKey) const {
  const engine::Value* v = find(key, subKey);
  return v && v->isScalar() ? v->asString() : std::string();
}

int PlistReader::getInteger(const std::string& key) const {
  const engine::Value* v = find(key);
  return v ? toInteger(*v) : 0;
}

int PlistReader::getInteger(const std::string& key, int defaultValue) const {
  const int v = getInteger(key);
  // The default stands in for a missing key, a text without a leading number and a stored 0 alike:
  // with default 5, "0" and "abc" both give 5, while "7" gives 7.
  return v == 0 ? defaultValue : v;
}

int PlistReader::getInteger(const std::string& key, const std::string& subKey) const {
  const engine::Value* v = find(key, subKey);
  return v ? toInteger(*v) : 0;
}

int PlistReader::getInteger(const std::string& key, const std::string& subKey, int defaultValue) const {
  const int v = getInteger(key, subKey);
  return v == 0 ? defaultValue : v;
}

float PlistReader::getFloat(const std::string& key) const {
  const engine::Value* v = find(key);
  return v ? toFloat(*v) : 0.0f;
}

float PlistReader::getFloat(const std::string& key, float defaultValue) const {
  const float v = getFloat(key);
  return v == 0.0f ? defaultValue : v;
}

float PlistReader::getFloat(const std::string& key, const std::string& subKey) const {
  const engine::Value* v = find(key, subKey);
  return v ? toFloat(*v) : 0.0f;
}

float PlistReader::getFloat(const std::string& key, const std::string& subKey, float defaultValue) const {
  const float v = getFloat(key, subKey);
  return v == 0.0f ? defaultValue : v;
}

bool PlistReader::getBool(const std::string& key) const {
  const engine::Value* v = find(key);
  return v && toBool(*v);
}

bool PlistReader::getBool(const std::string& key, const std::string& subKey, bool defaultValue) const {
  const engine::Value* v = find(key, subKey);
  // Unlike the numeric defaults, a stored false wins here: with default true, "0" gives false, as
  // the default applies only to a missing entry.
  return v ? toBool(*v) : defaultValue;
}

// The array is handed out by pointer, not copied, and null tells a missing array from an empty
// one.
const engine::ValueVector* PlistReader::getArray(const std::string& key) const {
  const engine::Value* v = find(key);
  return v && v->isArray() ? &v->asArray() : nullptr;
}

const engine::Value* PlistReader::getObject(const std::string& key) const { return find(key); }

const engine::ValueMap* PlistReader::getDictionary(const std::string& key) const {
  const engine::Value* v = find(key);
  return v && v->isDictionary() ? &v->asDictionary() : nullptr;
}

const engine::ValueVector* PlistReader::getArray(const std::string& key, const std::string& subKey) const {
  const engine::Value* v = find(key, subKey);
  return v && v->isArray() ? &v->asArray() : nullptr;
}

const engine::ValueMap* PlistReader::getDictionary(const std::string& key, const std::string& subKey) const {
  const engine::Value* v = find(key, subKey);
  return v && v->isDictionary() ? &v->asDictionary() : nullptr;
}

engine::Vec2 PlistReader::getPoint(const std::string& key, const std::string& xKey,
                                   const std::string& yKey) const {
  if (!getDictionary(key)) return {0.0f, 0.0f};
  // Coordinates are read as integers, so "12.7" gives 12; a missing one is 0 while the other keeps
  // its value.
  return {static_cast<float>(getInteger(key, xKey)), static_cast<float>(getInteger(key, yKey))};
}

engine::Size PlistReader::getSize(const std::string& key, const std::string& wKey,
                                  const std::string& hKey) const {
  if (!getDictionary(key)) return {0.0f, 0.0f};
  return {static_cast<float>(getInteger(key, wKey)), static_cast<float>(getInteger(key, hKey))};
}

engine::Color3B PlistReader::getColor(const std::string& key, const std::string& rKey,
                                      const std::string& gKey, const std::string& bKey) const {
  if (!getDictionary(key)) return {0, 0, 0};
  auto channel = [&](const std::string& k) {
    // The C++ remainder takes the sign of the dividend, so 256 is added before the second modulo:
    // -1 stays -1, then becomes 255; 300 gives 44, then 300, then 44 again.
    return static_cast<std::uint8_t>(((getInteger(key, k) % 256) + 256) % 256);
  };
  return {channel(rKey), channel(gKey), channel(bKey)};
}

// Returns a copy that outlives the reader, unlike getDictionary(); a missing dictionary and an
// empty one look the same to the caller.
std::map<std::string, std::string> PlistReader::getDictionaryMap(const std::string& key) const {
  std::map<std::string, std::string> out;
  const engine::ValueMap* map = getDictionary(key);
  if (!map) return out;
  for (const auto& [k, v] : *map) out.emplace(k, v.asString());
  return out;
}

}  // namespace GameUtils
