/*
 * Answers typed lookups from two layers, the settings file first and the registered defaults
 * second. Construction and both reload calls go through load(), which replaces the file layer and
 * leaves the defaults alone. The getters hold mutex_ while they find and convert a value, so a
 * reload cannot free it under them.
 */
#include "engine/platform/ProductSettings.h"

#include <cstdlib>

#include "engine/base/PropertyList.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"

namespace engine {

ProductSettings* ProductSettings::getInstance() {
  static ProductSettings instance;
  return &instance;
}

ProductSettings::ProductSettings() {
  // Registered before the file is read, so the server address has a value even without a settings
  // file.
  defaults_["serverUrl"] = Value(kDefaultServerUrl);
  load(defaultFilePath());
}

std::string ProductSettings::defaultFilePath() {
  if (const char* env = std::getenv("LUMORA_SETTINGS"); env && *env) return env;
  // The writable path ends with a slash, so the name can be appended directly.
  std::string candidate = FileUtils::getInstance()->getWritablePath() + "settings.plist";
  return FileUtils::getInstance()->isFileExist(candidate) ? candidate : std::string();
}

void ProductSettings::reload() { load(defaultFilePath()); }

// Parses without the lock and takes it only to swap in the result. An unusable file leaves both
// values and path empty, so the previous file's settings are dropped rather than kept.
void ProductSettings::load(const std::string& path) {
  ValueMap values;
  std::string used;
  if (!path.empty()) {
    auto root = PropertyList::loadFile(path);
    if (root && root->isDictionary()) {
      values = std::move(root->dictionary());
      used = path;
    } else {
      Console::log("ProductSettings: %s is not a usable settings file; using the defaults", path.c_str());
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  file_ = std::move(values);
  path_ = std::move(used);
}

void ProductSettings::reloadForTesting(const std::string& path) { load(path); }

std::string ProductSettings::getFilePath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return path_;
}

void ProductSettings::registerDefault(const std::string& key, Value value) {
  std::lock_guard<std::mutex> lock(mutex_);
  defaults_[key] = std::move(value);
}

// The caller must hold mutex_ for as long as it uses the returned pointer, which points into one
// of the maps.
const Value* ProductSettings::find(const std::string& key) const {
  if (auto it = file_.find(key); it != file_.end()) return &it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
  return nullptr;
}

bool ProductSettings::has(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return find(key) != nullptr;
}

std::string ProductSettings::getString(const std::string& key, const std::string& fallback) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* v = find(key);
  // A non-scalar entry in the file still hides a registered default: the caller gets its own
  // fallback, although has() returns true. The other typed getters do the same.
  return v && v->isScalar() ? v->asString() : fallback;
}

int ProductSettings::getInt(const std::string& key, int fallback) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* v = find(key);
  return v && v->isScalar() ? v->asInt() : fallback;
}

std::int64_t ProductSettings::getInt64(const std::string& key, std::int64_t fallback) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* v = find(key);
  return v && v->isScalar() ? v->asInt64() : fallback;
}

double ProductSettings::getDouble(const std::string& key, double fallback) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* v = find(key);
  return v && v->isScalar() ? v->asDouble() : fallback;
}

bool ProductSettings::getBool(const std::string& key, bool fallback) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* v = find(key);
  return v && v->isScalar() ? v->asBool() : fallback;
}

}  // namespace engine
