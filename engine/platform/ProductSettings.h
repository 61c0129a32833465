#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// The product settings: service addresses, application ids, keys, store links, limits.
//
// One property-list file (a dictionary) read at start-up: $LUMORA_SETTINGS when set, else
// "<writable>/settings.plist" when it exists, else none. A value is looked up in the file,
// then in the defaults modules registered, then the caller's fallback. Defaults point at
// the local reference server; content/settings.default.plist lists the known keys.
// Values are never logged, because some of them are keys.
//
// Process-wide (`getInstance()`, created on first use); locked, so network threads may
// read it.
class ProductSettings {
 public:
  static ProductSettings* getInstance();

  std::string getString(const std::string& key, const std::string& fallback = "") const;
  int getInt(const std::string& key, int fallback = 0) const;
  std::int64_t getInt64(const std::string& key, std::int64_t fallback = 0) const;
  double getDouble(const std::string& key, double fallback = 0.0) const;
  bool getBool(const std::string& key, bool fallback = false) const;
  // In the file or registered as a default.
  bool has(const std::string& key) const;

  // A module's default for its key; the settings file still wins.
  void registerDefault(const std::string& key, Value value);

  // Reads this file instead (empty: no file, defaults only). Registered defaults stay.
  void reloadForTesting(const std::string& path);
  // Reads the start-up file again (defaultFilePath()).
  void reload();
  // $LUMORA_SETTINGS, else "<writable>/settings.plist" when it exists, else empty.
  static std::string defaultFilePath();
  // The file in use, empty when none.
  std::string getFilePath() const;

  static constexpr const char* kDefaultServerUrl = "http://127.0.0.1:8080";

 private:
  ProductSettings();
  void load(const std::string& path);
  // null when neither the file nor the defaults hold the key
  const Value* find(const std::string& key) const;

  mutable std::mutex mutex_;
  std::string path_;
  ValueMap file_;
  ValueMap defaults_;
};

}  // namespace engine
