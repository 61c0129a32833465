#pragma once

#include <cstdio>
#include <string>

namespace GameUtils {

// The game's thin facade over the engine's key-value settings store: typed reads and
// writes, keys built with printf-style formats, and an auto-flush flag so that every write
// reaches the store's file at once (bulk routines switch it off and flush once).
//
// Process-wide (`getInstance()`, created on first use; `destory()` drops it). Main thread,
// like the store it wraps.
class GameSave {
 public:
  static constexpr int kKeyBufferSize = 512;

  static GameSave* getInstance();
  static void destory();

  virtual ~GameSave() = default;

  virtual bool getAutoFlush() const { return autoFlush_; }
  virtual void setAutoFlush(bool on) { autoFlush_ = on; }

  void setBool(const std::string& key, bool value);
  void setInteger(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setDouble(const std::string& key, double value);
  void setString(const std::string& key, const std::string& value);

  // A missing key reads false, 0, 0.0 or an empty text.
  bool getBool(const std::string& key) const;
  int getInteger(const std::string& key) const;
  float getFloat(const std::string& key) const;
  double getDouble(const std::string& key) const;
  std::string getString(const std::string& key) const;

  // The key is first printed from `format` with the trailing arguments, printf-style, into
  // a 512-byte buffer (longer keys are cut), then the plain operation runs. std::string
  // arguments are passed as their text.
  template <typename... Args>
  void setIntegerF(const char* format, int value, const Args&... args) {
    setInteger(formatKey(format, args...), value);
  }
  template <typename... Args>
  void setFloatF(const char* format, float value, const Args&... args) {
    setFloat(formatKey(format, args...), value);
  }
  template <typename... Args>
  void setDoubleF(const char* format, double value, const Args&... args) {
    setDouble(formatKey(format, args...), value);
  }
  template <typename... Args>
  void setStringF(const char* format, const std::string& value, const Args&... args) {
    setString(formatKey(format, args...), value);
  }
  template <typename... Args>
  void setBoolF(const char* format, bool value, const Args&... args) {
    setBool(formatKey(format, args...), value);
  }
  template <typename... Args>
  int getIntegerF(const char* format, const Args&... args) const {
    return getInteger(formatKey(format, args...));
  }
  template <typename... Args>
  float getFloatF(const char* format, const Args&... args) const {
    return getFloat(formatKey(format, args...));
  }
  template <typename... Args>
  double getDoubleF(const char* format, const Args&... args) const {
    return getDouble(formatKey(format, args...));
  }
  template <typename... Args>
  std::string getStringF(const char* format, const Args&... args) const {
    return getString(formatKey(format, args...));
  }
  template <typename... Args>
  bool getBoolF(const char* format, const Args&... args) const {
    return getBool(formatKey(format, args...));
  }

  template <typename... Args>
  static std::string formatKey(const char* format, const Args&... args) {
    if (!format) return {};
    if constexpr (sizeof...(Args) == 0) {
      return std::string(format).substr(0, kKeyBufferSize - 1);
    } else {
      char buffer[kKeyBufferSize];
      if (std::snprintf(buffer, sizeof buffer, format, printable(args)...) < 0) buffer[0] = '\0';
      return buffer;
    }
  }

  // Writes the store to its file; false when the file could not be written.
  bool flush();

 private:
  GameSave() = default;
  void written();

  static const char* printable(const std::string& s) { return s.c_str(); }
  template <typename T>
  static T printable(T v) {
    return v;
  }

  bool autoFlush_ = true;
};

}  // namespace GameUtils
