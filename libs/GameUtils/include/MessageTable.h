#pragma once

#include <optional>
#include <string>
#include <vector>

#include "libs/GameUtils/include/PlistReader.h"
#include "libs/GameUtils/include/SafeFormat.h"

namespace GameUtils {

// One message table: a property list mapping keys to texts, loaded once, plus the bounded
// formatting of a stored text with the caller's arguments. The stored texts come from game
// data and content packages, so a text is never handed to printf as it is: its
// conversions are checked against the arguments first (SafeFormat) and a text that does
// not fit them yields an empty result and a log line.
//
// Shared by MessageSource and GameRoomMessageSource, which own one each. Read-only after
// loading; main thread.
class MessageTable {
 public:
  // Results of getMessageReplaced are cut to this many bytes.
  static constexpr std::size_t kMaxResultBytes = 4096;

  MessageTable() = default;
  // A missing or unreadable file gives an empty table (with a log line).
  void load(const std::string& path, const char* what);

  bool isLoaded() const { return reader_.isLoaded(); }
  const std::string& getPath() const { return path_; }
  std::size_t size() const { return reader_.getAllKeys().size(); }

  // The stored text; nothing when the key is missing or its value is not a text.
  std::optional<std::string> find(const std::string& key) const;
  // `text` used as a printf format with `args`; empty (and a log line naming `key`) when
  // the format's conversions do not match the arguments.
  static std::string format(const std::string& key, const std::string& text, const std::vector<SafeFormat::Arg>& args);

 private:
  PlistReader reader_;
  std::string path_;
};

}  // namespace GameUtils
