#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "libs/GameUtils/include/MessageTable.h"
#include "libs/GameUtils/include/SafeFormat.h"

namespace GameUtils {

// The current room's message table, "rm%03d/data/message.plist": the texts of that room's
// popups, mini-game and effects. Room 1 is read from the application's resources until a
// package of it has been unpacked; every other room from the base resources path.
//
// A missing key yields an empty text and a log line (no box: rooms of older packages may
// lack newer keys). getMessageReplaced checks the stored format against the arguments like
// MessageSource (mismatch: empty text and a log line; at most 4096 bytes).
//
// Process-wide: getInstance(roomId) keeps the table while the same room (or roomId <= 0)
// asks and replaces it when another room does; clean() drops it. Main thread.
class GameRoomMessageSource : public engine::Ref {
 public:
  static engine::RefPtr<GameRoomMessageSource> getInstance(int roomId);
  static void clean();
  // A table read from one file (tools and tests); not the process-wide one.
  static engine::RefPtr<GameRoomMessageSource> createWithFile(const std::string& path, int roomId = 0);

  // The file of `roomId` (see the class comment), built-in or under the base resources path.
  static std::string pathForRoom(int roomId);

  int getRoomId() const { return roomId_; }
  // The text of `key`, empty when missing.
  std::string messageForKey(const std::string& key) const;
  // As messageForKey, with a log line when the key is missing.
  std::string getMessage(const std::string& key) const;
  bool hasMessage(const std::string& key) const { return table_.find(key).has_value(); }

  template <typename... A>
  std::string getMessageReplaced(const std::string& key, const A&... args) const {
    return getMessageReplacedWith(key, SafeFormat::pack(args...));
  }
  std::string getMessageReplacedWith(const std::string& key, const std::vector<SafeFormat::Arg>& args) const;

  const std::string& getPath() const { return table_.getPath(); }
  std::size_t size() const { return table_.size(); }

 private:
  GameRoomMessageSource() = default;

  MessageTable table_;
  int roomId_ = 0;
};

}  // namespace GameUtils
