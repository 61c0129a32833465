#pragma once

#include <mutex>
#include <optional>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// File access for the engine and the game: the writable directory, the resource search
// directories, full paths, and whole-file reads and atomic writes.
//
// Process-wide (`getInstance()`, created on first use). Every member is locked, so
// property lists may be loaded from worker threads while the main thread changes the
// search paths.
//
// Writable directory: $LUMORA_WRITABLE_DIR, else $XDG_DATA_HOME/lumora/, else
// ~/.local/share/lumora/; created on first use; always ends with "/".
class FileUtils {
 public:
  static FileUtils* getInstance();

  std::string getWritablePath();
  // An empty path goes back to the default chain.
  void setWritablePath(const std::string& path);

  // Relative names are looked up in these directories, in order.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  std::vector<std::string> getSearchPaths() const;

  // Absolute name: itself when the file exists. Relative name: the first search directory
  // holding it, else the name itself when it exists relative to the working directory.
  // Empty when not found.
  std::string fullPathForFilename(const std::string& name) const;

  // A regular file (relative names go through the search paths).
  bool isFileExist(const std::string& name) const;
  bool isDirectoryExist(const std::string& path) const;
  // Creates the directory and its missing parents; true when it exists afterwards.
  bool createDirectory(const std::string& path) const;
  bool removeFile(const std::string& path) const;

  // Whole file; empty on any failure (see readFile to tell an empty file from none).
  std::string getStringFromFile(const std::string& name) const;
  std::optional<std::string> readFile(const std::string& name) const;

  // Replaces the file atomically: the data goes to "<path>.tmp" in the same directory,
  // which then takes the place of the path (an atomic exchange with an existing regular
  // file, else rename), so a killed process leaves the old or the new file. After an
  // exchange the old file stays behind as "<path>.tmp", which the next write reuses. With `durable`, the temporary file is
  // synced before a plain rename and the directory after it, which also covers power loss.
  // False (with a console line) on failure; the old file is then untouched.
  bool writeStringToFile(const std::string& data, const std::string& path, bool durable = false) const;

  // Fault injection for tests: while set, a write whose path it answers true for fails as on
  // a full disk (nothing of the target changes). Empty: no faults.
  void setWriteFault(std::function<bool(const std::string& path)> fault);

  // Suffix of the temporary file used by writeStringToFile.
  static constexpr const char* kTempSuffix = ".tmp";

 private:
  FileUtils() = default;
  std::string defaultWritablePath() const;

  mutable std::mutex mutex_;
  std::string writablePath_;  // empty: not resolved yet
  bool writableCreated_ = false;
  std::vector<std::string> searchPaths_;
  // serialises writers so two flushes of one file never share its temporary file
  mutable std::mutex writeMutex_;
  std::function<bool(const std::string&)> writeFault_;
};

}  // namespace engine
