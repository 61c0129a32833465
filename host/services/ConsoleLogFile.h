#pragma once

#include <fstream>
#include <mutex>
#include <string>

// Sends the engine's console log to a file in the data folder ("logs/NAME"), replacing
// the last run's, so a host program's own output stays readable; the hook is removed again
// when this object goes. A folder that cannot be written leaves the log on stderr.
// Lines may arrive from the network thread, so writes are serialised.
//
// Made by a host's main flow before the services start and declared before them, so that
// it outlives the network thread they stop.
class ConsoleLogFile {
 public:
  ConsoleLogFile() = default;
  ConsoleLogFile(const ConsoleLogFile&) = delete;
  ConsoleLogFile& operator=(const ConsoleLogFile&) = delete;
  ~ConsoleLogFile();

  // `dataDir` empty: the engine's writable folder. False when the file cannot be opened.
  bool open(const std::string& dataDir, const std::string& name);
  // Empty when the log goes to stderr.
  const std::string& getPath() const { return path_; }

 private:
  std::mutex mutex_;
  std::ofstream out_;
  std::string path_;
};
