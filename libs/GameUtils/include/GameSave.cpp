/*
 * Forwards typed reads and writes to the engine's settings store, holding no values itself. Each
 * setter stores first and then calls written(), which flushes at once unless auto-flush is off;
 * after such a bulk run the caller has to call flush().
 */
#include "libs/GameUtils/include/GameSave.h"

#include "engine/platform/UserDefault.h"

namespace GameUtils {

namespace {

GameSave*& instance() {
  static GameSave* save = nullptr;
  return save;
}

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

}  // namespace

GameSave* GameSave::getInstance() {
  if (!instance()) instance() = new GameSave();
  return instance();
}

// Stored values stay in the engine's store; only the auto-flush flag is lost, as the next
// getInstance() starts with it on. Pointers handed out earlier dangle.
void GameSave::destory() {
  delete instance();
  instance() = nullptr;
}

void GameSave::written() {
  if (autoFlush_) store()->flush();
}

bool GameSave::flush() { return store()->flush(); }

void GameSave::setBool(const std::string& key, bool value) {
  store()->setBoolForKey(key, value);
  written();
}
void GameSave::setInteger(const std::string& key, int value) {
  store()->setIntegerForKey(key, value);
  written();
}
void GameSave::setFloat(const std::string& key, float value) {
  store()->setFloatForKey(key, value);
  written();
}
void GameSave::setDouble(const std::string& key, double value) {
  store()->setDoubleForKey(key, value);
  written();
}
void GameSave::setString(const std::string& key, const std::string& value) {
  store()->setStringForKey(key, value);
  written();
}

// The defaults make a missing key look the same as a stored false, 0 or empty text.
bool GameSave::getBool(const std::string& key) const { return store()->getBoolForKey(key, false); }
int GameSave::getInteger(const std::string& key) const { return store()->getIntegerForKey(key, 0); }
float GameSave::getFloat(const std::string& key) const { return store()->getFloatForKey(key, 0.0f); }
double GameSave::getDouble(const std::string& key) const { return store()->getDoubleForKey(key, 0.0); }
std::string GameSave::getString(const std::string& key) const { return store()->getStringForKey(key, ""); }

}  // namespace GameUtils
