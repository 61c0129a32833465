#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace GameUtils {

// Typed look-ups in one property list (configuration, theme, messages).
//
// Holds the root dictionary of the file, or nothing when the file is missing, unreadable
// or not a dictionary; every look-up then answers its missing-value result (0, 0.0, false,
// an empty text, null). Scalar leaves are held as text and converted on access: integers
// and reals take the leading decimal number (0 when there is none), booleans are false
// for "", "0" and "false" and true otherwise. A value of the wrong kind (a text where a
// dictionary is expected, or the reverse) reads as missing.
//
// Two-key look-ups read `subKey` of the dictionary stored under `key`. Pointers returned
// point into the reader and stay valid while it lives. Created by GameConfigs, the theme
// resources and the message tables; loading uses the engine's thread-safe loader, so a
// reader may be built on any thread; it is read-only afterwards.
class PlistReader {
 public:
  PlistReader() = default;
  // A relative path is resolved through the engine's file search.
  explicit PlistReader(const std::string& path);
  // A reader over an already loaded root (tests, tools); a non-dictionary means no file.
  static PlistReader fromValue(engine::Value root);

  bool isLoaded() const { return root_.has_value(); }

  // The root's keys in order; empty when no file is loaded.
  std::vector<std::string> getAllKeys() const;

  std::string getString(const std::string& key) const;
  std::string getString(const std::string& key, const std::string& subKey) const;

  int getInteger(const std::string& key) const;
  // `defaultValue` when the converted value is 0 (a stored 0 included).
  int getInteger(const std::string& key, int defaultValue) const;
  int getInteger(const std::string& key, const std::string& subKey) const;
  int getInteger(const std::string& key, const std::string& subKey, int defaultValue) const;

  float getFloat(const std::string& key) const;
  float getFloat(const std::string& key, float defaultValue) const;
  float getFloat(const std::string& key, const std::string& subKey) const;
  float getFloat(const std::string& key, const std::string& subKey, float defaultValue) const;

  bool getBool(const std::string& key) const;
  // `defaultValue` when the sub-dictionary or `subKey` is missing.
  bool getBool(const std::string& key, const std::string& subKey, bool defaultValue) const;

  // The stored array / value / dictionary, or null.
  const engine::ValueVector* getArray(const std::string& key) const;
  const engine::Value* getObject(const std::string& key) const;
  const engine::ValueMap* getDictionary(const std::string& key) const;
  const engine::ValueVector* getArray(const std::string& key, const std::string& subKey) const;
  const engine::ValueMap* getDictionary(const std::string& key, const std::string& subKey) const;

  // Two integers of the dictionary under `key`; (0, 0) when it is missing.
  engine::Vec2 getPoint(const std::string& key, const std::string& xKey, const std::string& yKey) const;
  engine::Size getSize(const std::string& key, const std::string& wKey, const std::string& hKey) const;
  // Three integers of the dictionary under `key`, each taken modulo 256; black when missing.
  engine::Color3B getColor(const std::string& key, const std::string& rKey, const std::string& gKey,
                           const std::string& bKey) const;

  // Every entry of the dictionary under `key` as text; empty when missing.
  std::map<std::string, std::string> getDictionaryMap(const std::string& key) const;

  // Conversion rules of scalar leaves, shared with GameConfigs' array look-ups.
  static int toInteger(const engine::Value& v);
  static float toFloat(const engine::Value& v);
  static double toDouble(const engine::Value& v);
  static bool toBool(const engine::Value& v);

 private:
  const engine::Value* find(const std::string& key) const;
  const engine::Value* find(const std::string& key, const std::string& subKey) const;

  std::optional<engine::Value> root_;
};

}  // namespace GameUtils
