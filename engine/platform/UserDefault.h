#pragma once

#include <map>
#include <mutex>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// The key-value settings store: one XML property-list file holding a dictionary.
//
// The file is read on first access and kept in memory; setters change the memory copy and
// `flush()` writes the whole dictionary. Every flush replaces the file atomically (temp
// file in the same directory, then rename), so a crash at any instant leaves the old or
// the new file. `flush(true)` / `sync()` also syncs file and directory to disk, for the
// checkpoints (backup, entering the background).
//
// Failures never stop the game:
// - a damaged or truncated file, a path that is a directory, or an unreadable file reads
//   as an empty store, with a console line; getLoadState() tells which case it was, so a
//   caller's integrity check can restore a backup before anything overwrites the file;
// - a damaged file is replaced by the next flush of a changed store;
// - a flush that cannot write logs a line and returns false every time it fails, and the
//   changes stay pending, so a later flush writes them once the path is usable again.
//
// Process-wide (`getInstance()`, created on first use); used from the main thread (the
// members are locked anyway, which costs nothing there).
class UserDefault {
 public:
  enum class LoadState { NotLoaded, Missing, Loaded, Damaged, Unreadable };

  static UserDefault* getInstance();

  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
  double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
  bool hasKey(const std::string& key);

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  // Held as the shortest text of the single-precision value, so it reads back exactly as
  // a float and as the double of that text.
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);
  void deleteValueForKey(const std::string& key);

  // Writes pending changes; with `durable`, also syncs to disk (even with nothing pending).
  // True when the file holds the store afterwards.
  bool flush(bool durable = false);
  bool sync() { return flush(true); }

  // Default: "<writable>/keyvalue.plist".
  std::string getFilePath();
  // Uses another file from the next access on (empty: the default); the memory copy is
  // dropped as by purge().
  void setFilePath(const std::string& path);
  // Drops the memory copy, so the next access re-reads the file (after a backup is
  // restored over it). Changes not yet flushed are dropped too, with a console line.
  void purge();

  LoadState getLoadState();

  static constexpr const char* kFileName = "keyvalue.plist";

 private:
  UserDefault() = default;
  void ensureLoaded();  // with mutex_ held
  void set(const std::string& key, Value value);
  const Value* find(const std::string& key);
  const std::string& document();  // with mutex_ held

  std::mutex mutex_;
  std::string path_;  // empty: the default, resolved on first use
  bool loaded_ = false;
  bool dirty_ = false;
  LoadState state_ = LoadState::NotLoaded;
  ValueMap values_;
  // Each entry's XML text, kept until its key is set again (see document()).
  std::map<std::string, std::string> entryXml_;
  std::string document_;
};

}  // namespace engine
