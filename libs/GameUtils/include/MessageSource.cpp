/*
 * Finds the file of the shared message table through the configuration, keeps one table for the
 * process and answers look-ups from it. Initialising succeeds even when the file cannot be read,
 * so such a failure shows up later, as a miss on each look-up. Filled texts come from the same
 * table, and a miss there ends in the same report as a plain look-up.
 */
#include "libs/GameUtils/include/MessageSource.h"

#include <cstdio>

#include "engine/platform/Console.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/ResourceType.h"

namespace GameUtils {

namespace {

engine::RefPtr<MessageSource>& shared() {
  static engine::RefPtr<MessageSource> instance;
  return instance;
}

}  // namespace

engine::RefPtr<MessageSource> MessageSource::getInstance() {
  if (!shared()) shared() = engine::makeInitialised<MessageSource>();
  return shared();
}

// Drops only the shared reference: a caller that still holds the returned pointer keeps the old
// table, while the next getInstance() loads anew.
void MessageSource::clean() { shared().reset(); }

engine::RefPtr<MessageSource> MessageSource::createWithFile(const std::string& path) {
  return engine::makeInitialised<MessageSource>(path);
}

bool MessageSource::init() {
  engine::RefPtr<GameConfigs> config = GameConfigs::getInstance(true);
  const std::string path = config ? config->getMessageSourcePath() : std::string();
  if (path.empty()) {
    engine::Console::log("messages: the configuration names no \"messageSourcePath\"; texts are empty");
    return true;
  }
  return init(ResourceType::resolveExt(path));
}

// True even when the file cannot be read, so getInstance() keeps this empty table instead of
// trying the file again on each call.
bool MessageSource::init(const std::string& path) {
  table_.load(path, "messages");
  return true;
}

std::string MessageSource::getMessage(const std::string& key) const {
  if (std::optional<std::string> text = table_.find(key)) return *text;
  engine::Console::log("messages: no text for key \"%s\" in %s", key.c_str(), table_.getPath().c_str());
  char box[512];
  std::snprintf(box, sizeof box, "%s function:%s line:%d", __FILE__, __func__, __LINE__);
  engine::Console::messageBox(box, "Assert error");
  return std::string();
}

std::string MessageSource::getMessageReplacedWith(const std::string& key,
                                                  const std::vector<SafeFormat::Arg>& args) const {
  std::optional<std::string> text = table_.find(key);
  if (!text) return getMessage(key);  // the box, and an empty text
  return MessageTable::format(key, *text, args);
}

}  // namespace GameUtils
