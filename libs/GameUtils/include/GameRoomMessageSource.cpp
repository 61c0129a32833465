/*
 * Keeps one room's message table behind a shared reference and answers text look-ups from it.
 * getInstance turns a room id into a path, loads a new table when the room changes and hands out
 * counted references, so a holder keeps its old table after a replacement or clean(). The look-ups
 * read that table and differ in whether they log a missing key.
 */
#include "libs/GameUtils/include/GameRoomMessageSource.h"

#include <cstdio>

#include "Classes/model/data/UserData.h"
#include "engine/platform/Console.h"
#include "libs/GameUtils/include/GameConfigs.h"

namespace GameUtils {

namespace {

engine::RefPtr<GameRoomMessageSource>& shared() {
  static engine::RefPtr<GameRoomMessageSource> instance;
  return instance;
}

}  // namespace

std::string GameRoomMessageSource::pathForRoom(int roomId) {
  // The number is padded to three digits, not cut to them: room 7 gives
  // "rm007/data/message.plist", room 1234 gives "rm1234/data/message.plist".
  char path[64];
  std::snprintf(path, sizeof path, "rm%03d/data/message.plist", roomId);
  // Room 1 ships with the application until a package of it has been unpacked.
  const bool unpacked = roomId > 1 || UserData::getInstance()->getRoomVersion(roomId) >= 1;
  return unpacked ? GameConfigs::baseResourcesPath() + path : std::string(path);
}

engine::RefPtr<GameRoomMessageSource> GameRoomMessageSource::getInstance(int roomId) {
  engine::RefPtr<GameRoomMessageSource>& current = shared();
  // The same room is not read again until clean() or another room's request. With no table yet, an
  // id of 0 or less still loads one.
  if (current && (roomId <= 0 || roomId == current->roomId_)) return current;
  current = createWithFile(pathForRoom(roomId), roomId);
  return current;
}

void GameRoomMessageSource::clean() { shared().reset(); }

engine::RefPtr<GameRoomMessageSource> GameRoomMessageSource::createWithFile(const std::string& path, int roomId) {
  engine::RefPtr<GameRoomMessageSource> made =
      engine::RefPtr<GameRoomMessageSource>::adopt(new GameRoomMessageSource());
  made->roomId_ = roomId;  // known before the file is read, as the log line names it
  // The label is a temporary string that lives only until load returns.
  made->table_.load(path, roomId > 0 ? ("room " + std::to_string(roomId) + " messages").c_str() : "room messages");
  return made;
}

std::string GameRoomMessageSource::messageForKey(const std::string& key) const {
  return table_.find(key).value_or(std::string());
}

std::string GameRoomMessageSource::getMessage(const std::string& key) const {
  if (std::optional<std::string> text = table_.find(key)) return *text;
  engine::Console::log("room %d messages: no text for key \"%s\"", roomId_, key.c_str());
  return std::string();
}

std::string GameRoomMessageSource::getMessageReplacedWith(const std::string& key,
                                                          const std::vector<SafeFormat::Arg>& args) const {
  std::optional<std::string> text = table_.find(key);
  // getMessage repeats the failed look-up to write the log line and return the empty text.
  if (!text) return getMessage(key);
  return MessageTable::format(key, *text, args);
}

}  // namespace GameUtils
