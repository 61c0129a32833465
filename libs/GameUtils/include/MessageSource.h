#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "libs/GameUtils/include/MessageTable.h"
#include "libs/GameUtils/include/SafeFormat.h"

namespace GameUtils {

// The game's global message table: every player-visible text shared by all rooms, by key,
// from the property list named by the configuration key "messageSourcePath" ("[EXT]" in
// it stands for the base resources path, so a common package can bring its own table).
//
// A key the table lacks is a fault of the data: it shows the engine's "Assert error" box
// and yields an empty text, and the game goes on. getMessageReplaced fills the stored text
// as a printf format; the conversions are checked against the arguments, so a text from a
// package can never make the formatter read what was not passed (mismatch: empty text and
// a log line). Results are at most 4096 bytes.
//
// Process-wide: created and loaded on first getInstance(); clean() drops it so the next use
// reads the file again (GameResources::clean() calls it after a new common package). Main
// thread.
class MessageSource : public engine::Ref {
 public:
  static engine::RefPtr<MessageSource> getInstance();
  static void clean();
  // A table read from one file (tools and tests); not the process-wide one.
  static engine::RefPtr<MessageSource> createWithFile(const std::string& path);

  // Loads the file named by "messageSourcePath". Always succeeds.
  bool init();
  bool init(const std::string& path);

  // The text of `key`; empty, with the "Assert error" box, when the table lacks it.
  std::string getMessage(const std::string& key) const;
  bool hasMessage(const std::string& key) const { return table_.find(key).has_value(); }

  // The text of `key` filled with the arguments (integers, reals, texts) as by printf.
  template <typename... A>
  std::string getMessageReplaced(const std::string& key, const A&... args) const {
    return getMessageReplacedWith(key, SafeFormat::pack(args...));
  }
  std::string getMessageReplacedWith(const std::string& key, const std::vector<SafeFormat::Arg>& args) const;

  const std::string& getPath() const { return table_.getPath(); }
  std::size_t size() const { return table_.size(); }

 protected:
  MessageSource() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  MessageTable table_;
};

}  // namespace GameUtils
