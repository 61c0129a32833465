/*
 * Answers questions about the game's settings and one room's mini-game settings from property-list
 * files. Each instance holds two readers, and a flag decides which one getResourceReader() hands
 * to the look-ups, so the same accessor reads the game file on one instance and the room file on
 * another. The static factories choose the path, open the matching reader and set that flag before
 * the instance is used. Look-ups that need more than a key search arrays of dictionaries and
 * return borrowed pointers or plain numbers. The pay table is the one derived result that is kept,
 * so the reader must be open before it is first asked for.
 */
#include "libs/GameUtils/include/GameConfigs.h"

#include <cstdio>

#include "Classes/model/data/UserData.h"
#include "engine/platform/FileUtils.h"

namespace GameUtils {

namespace {

// Process-wide instances; main thread only, like every caller of them.
engine::RefPtr<GameConfigs>& sharedGame() {
  static engine::RefPtr<GameConfigs> instance;
  return instance;
}
engine::RefPtr<GameConfigs>& sharedRoom() {
  static engine::RefPtr<GameConfigs> instance;
  return instance;
}

// getResourceReader() returns a reference, so its fallback has to outlive the call; a static
// reader with nothing loaded does, and creating it is thread-safe for private instances on other
// threads.
const PlistReader& emptyReader() {
  static const PlistReader reader;
  return reader;
}

}  // namespace

engine::RefPtr<GameConfigs> GameConfigs::getInstance(bool shared) {
  if (!shared) return engine::makeInitialised<GameConfigs>();
  if (sharedGame()) return sharedGame();
  // Held in a local until initialisation has finished, because the shared slot may be filled by a
  // nested call in the meantime.
  engine::RefPtr<GameConfigs> made = engine::makeInitialised<GameConfigs>();
  // On a first run, opening the configuration initialises the profile, which reads the
  // configuration to fill itself: that inner call may already have made the instance.
  if (!sharedGame()) sharedGame() = made;
  // Returns the slot, not the local: when a nested call got there first, its instance wins and the
  // one made here is released, so callers all share a single object.
  return sharedGame();
}

// The argument type selects the overload: getInstance(1) means room 1, while getInstance(true)
// means the game configuration.
engine::RefPtr<GameConfigs> GameConfigs::getInstance(int roomId) {
  engine::RefPtr<GameConfigs>& room = sharedRoom();
  // The current room is reused only if there is one. After clean(), or before the first room, even
  // an id of 0 goes on to build an instance.
  if (room && (roomId <= 0 || roomId == room->roomId_)) return room;
  char path[64];
  // Room 7 gives "rm007/data/miniGame.plist". The longest int still fits: 2 + 11 + 20 characters
  // and the terminator make 34 of the 64 bytes.
  std::snprintf(path, sizeof path, "rm%03d/data/miniGame.plist", roomId);
  // Room 1 ships with the application; every other room comes in a content package.
  std::string full = roomId > 1 ? baseResourcesPath() + path : std::string(path);
  // Built directly and initialised with the room path, so the game file is not opened and the game
  // reader stays empty.
  engine::RefPtr<GameConfigs> made = engine::RefPtr<GameConfigs>::adopt(new GameConfigs());
  if (made->init(full)) {
    // The id is what later calls compare against to reuse this instance. Without the switch to
    // false, its accessors would read the empty game reader.
    made->roomId_ = roomId;
    made->setCongfigType(false);
  }
  // The name is a reference to the static slot, so this replaces the previous room for everyone
  // who asks from now on; holders of the old instance keep it.
  room = made;
  return room;
}

engine::RefPtr<GameConfigs> GameConfigs::createWithFile(const std::string& path) {
  // The selection flag keeps its default of true, so look-ups on this instance read the given file
  // through the game reader. Its room id stays 0.
  engine::RefPtr<GameConfigs> made = engine::RefPtr<GameConfigs>::adopt(new GameConfigs());
  made->initWithFile(path);
  return made;
}

void GameConfigs::clean() {
  sharedGame().reset();
  sharedRoom().reset();
}

std::string GameConfigs::baseResourcesPath() {
  std::string base = engine::FileUtils::getInstance()->getWritablePath();
  // The result ends in a slash so that callers can append a relative path directly: "/data/app"
  // and "/data/app/" both give "/data/app/games/resources/".
  if (base.empty() || base.back() != '/') base += '/';
  return base + "games/resources/";
}

bool GameConfigs::init() {
  // Asking for the profile is the step that can re-enter getInstance(true) on a first run, before
  // this object has opened its file.
  const int version = UserData::getInstance()->getGameDataVersion();
  return initWithFile(version == 0 ? std::string(kGameConfigFile) : baseResourcesPath() + kGameConfigFile);
}

bool GameConfigs::initWithFile(const std::string& path) {
  // The former reader is destroyed here, so a reference obtained from getResourceReader() must not
  // be kept across the call. A pay table that was already built is not rebuilt either.
  gameReader_ = std::make_unique<PlistReader>(path);
  return true;
}

bool GameConfigs::init(const std::string& path) {
  roomReader_ = std::make_unique<PlistReader>(path);
  return true;
}

const PlistReader& GameConfigs::getResourceReader() const {
  // The flag picks the reader on each call, so changing it redirects later look-ups at once, but
  // not a pay table built earlier.
  const std::unique_ptr<PlistReader>& r = configType_ ? gameReader_ : roomReader_;
  return r ? *r : emptyReader();
}

int GameConfigs::getInt(const std::string& key) const { return getResourceReader().getInteger(key); }
int GameConfigs::getInt(const std::string& key, const std::string& subKey) const {
  return getResourceReader().getInteger(key, subKey);
}
bool GameConfigs::getBool(const std::string& key) const { return getResourceReader().getBool(key); }
bool GameConfigs::getBool(const std::string& key, const std::string& subKey) const {
  return getResourceReader().getBool(key, subKey, false);
}

// ---- device entry --------------------------------------------------------------------

const engine::ValueMap* GameConfigs::deviceEntry() const {
  // Shared by the accessors of this section, which turn a null entry into their own empty text or
  // zero.
  return getResourceReader().getDictionary("deviceConfig", kDeviceType);
}

std::string GameConfigs::getBaseResourcePath() const {
  const engine::ValueMap* e = deviceEntry();
  if (!e) return {};
  auto it = e->find("resourcePath");
  return it != e->end() && it->second.isScalar() ? it->second.asString() : std::string();
}

int GameConfigs::getDesignedWidth() const {
  const engine::ValueMap* e = deviceEntry();
  if (!e) return 0;
  // The size is nested two levels below "deviceConfig" here, whereas GameResources reads
  // "designResolution" from the root of its file.
  auto it = e->find("designResolution");
  return it == e->end() ? 0 : PlistReader::toInteger(it->second["width"]);
}

int GameConfigs::getDesignedHeight() const {
  const engine::ValueMap* e = deviceEntry();
  if (!e) return 0;
  auto it = e->find("designResolution");
  return it == e->end() ? 0 : PlistReader::toInteger(it->second["height"]);
}

float GameConfigs::getContentScaleFactor() const {
  const engine::ValueMap* e = deviceEntry();
  if (!e) return 0.0f;
  auto it = e->find("contentScaleFactor");
  return it == e->end() ? 0.0f : PlistReader::toFloat(it->second);
}

// ---- rooms ---------------------------------------------------------------------------

const engine::ValueVector* GameConfigs::getGameRoomArray() const {
  return getResourceReader().getArray("gameRooms");
}

int GameConfigs::getMaxBetCoins(int roomId) const {
  const engine::ValueVector* rooms = getGameRoomArray();
  if (!rooms) return 0;
  // Rooms are matched by their "gameRoomId", not by position, and the first match wins. An unknown
  // room gives 0, the same answer as a room whose limit is 0.
  for (const engine::Value& room : *rooms) {
    if (room.isDictionary() && PlistReader::toInteger(room["gameRoomId"]) == roomId)
      return PlistReader::toInteger(room["maxBetAmount"]);
  }
  return 0;
}

// ---- achievements --------------------------------------------------------------------

const engine::ValueMap* GameConfigs::getAchievementList() const {
  return getResourceReader().getDictionary("achievements");
}

const engine::ValueVector* GameConfigs::getAchievement(const std::string& groupId) const {
  return getResourceReader().getArray("achievements", groupId);
}

std::string GameConfigs::getAchievementGroupId(const std::string& achievementId) const {
  const engine::ValueMap* groups = getAchievementList();
  if (!groups) return {};
  // The dictionary's size bounds the numbering, so groups must be named "group1", "group2" and so
  // on without gaps. With group1, group2 and group4 the size is 3: group3 is skipped as absent and
  // group4 is not reached.
  const int count = static_cast<int>(groups->size());
  for (int n = 1; n <= count; ++n) {
    const std::string name = "group" + std::to_string(n);
    const engine::ValueVector* group = getAchievement(name);
    if (!group) continue;
    for (const engine::Value& a : *group) {
      const engine::Value& id = a["achievementId"];
      // Ids are compared as text. Groups are tried in ascending number, so an id present in two
      // groups reports the lower one.
      if (id.isScalar() && id.asString() == achievementId) return name;
    }
  }
  return {};
}

int GameConfigs::getAchievementCount() const {
  const engine::ValueMap* groups = getAchievementList();
  if (!groups) return 0;
  const int count = static_cast<int>(groups->size());
  int enabled = 0;
  // Walks the groups by the same consecutive numbering as getAchievementGroupId(), adding 1 for an
  // enabled achievement and 0 for a disabled one.
  for (int n = 1; n <= count; ++n) {
    const engine::ValueVector* group = getAchievement("group" + std::to_string(n));
    if (!group) continue;
    for (const engine::Value& a : *group) enabled += PlistReader::toBool(a["enabled"]);
  }
  return enabled;
}

// ---- symbols -------------------------------------------------------------------------

const engine::ValueVector* GameConfigs::getSymbolWeightArray() const {
  return getResourceReader().getArray("symbolConfigs");
}

const engine::ValueMap* GameConfigs::symbolEntry(int symbolId) const {
  const engine::ValueVector* symbols = getSymbolWeightArray();
  if (!symbols) return nullptr;
  for (const engine::Value& s : *symbols) {
    // The presence test comes first because a missing key would convert to 0 and pass for symbol
    // 0. With duplicate keys the first entry is used.
    if (s.isDictionary() && s.has("key") && PlistReader::toInteger(s["key"]) == symbolId)
      return &s.asDictionary();
  }
  return nullptr;
}

const engine::ValueVector* GameConfigs::getSymbolWeight(int symbolId) const {
  // Only this look-up falls back to another symbol's entry; getSymbolWeightOfNthAppearance() and
  // getSymbolPayout() answer 0 for an unknown id.
  const engine::ValueMap* entry = symbolEntry(symbolId);
  if (!entry) {
    // No match: the last entry's weights, as the reel frame has always read them.
    const engine::ValueVector* symbols = getSymbolWeightArray();
    // The emptiness test must precede back(), which is undefined on an empty vector.
    if (!symbols || symbols->empty() || !symbols->back().isDictionary()) return nullptr;
    entry = &symbols->back().asDictionary();
  }
  auto it = entry->find("weight");
  return it != entry->end() && it->second.isArray() ? &it->second.asArray() : nullptr;
}

int GameConfigs::getSymbolWeightOfNthAppearance(int symbolId, int n) const {
  const engine::ValueMap* entry = symbolEntry(symbolId);
  if (!entry || n < 0) return 0;
  auto it = entry->find("weight");
  if (it == entry->end()) return 0;
  // Appearances count from 0 and share the fifth weight from the fifth one on: n = 2 reads element
  // 2, while n = 4 and n = 9 both read element 4.
  return PlistReader::toInteger(it->second.at(static_cast<std::size_t>(n < 4 ? n : 4)));
}

int GameConfigs::getSymbolPayout(int symbolId, const std::string& key) const {
  const engine::ValueMap* entry = symbolEntry(symbolId);
  if (!entry) return 0;
  auto it = entry->find(key);
  return it == entry->end() ? 0 : PlistReader::toInteger(it->second);
}

const PayTable& GameConfigs::getPayTable() const {
  // Runs once per instance, even if several threads ask together; later callers wait and then read
  // the finished table. It uses whichever reader is selected at that moment.
  std::call_once(payTableOnce_, [this] {
    if (const engine::ValueVector* symbols = getSymbolWeightArray()) {
      for (const engine::Value& s : *symbols) {
        if (!s.isDictionary() || !s.has("key")) continue;
        // Slot 0 belongs to the shortest run, kMinRun, hence the subtraction in the loop. The
        // braces start the odds at zero.
        PayTable::RunOdds odds{};
        for (int run = PayTable::kMinRun; run <= PayTable::kMaxRun; ++run)
          odds[run - PayTable::kMinRun] = PlistReader::toInteger(s["winOdds" + std::to_string(run)]);
        payTable_.addSymbol(PlistReader::toInteger(s["key"]), odds);
      }
    }
    // Handed over even when the list is absent, in which case the table receives an empty one.
    // File order is kept.
    std::vector<int> freeSpins;
    if (const engine::ValueVector* list = getResourceReader().getArray("InGameScatterFreeSpin"))
      for (const engine::Value& v : *list) freeSpins.push_back(PlistReader::toInteger(v));
    payTable_.setScatterFreeSpins(std::move(freeSpins));
  });
  return payTable_;
}

// ---- scalars and arrays of the root ----------------------------------------------------

const engine::Value* GameConfigs::arrayElement(const std::string& key, int index) const {
  // The common bounds check for the indexed accessors: a missing array, a negative index or one
  // past the end gives null, which they turn into 0. The pointer is borrowed from the
  // configuration.
  const engine::ValueVector* a = getResourceReader().getArray(key);
  if (!a || index < 0 || static_cast<std::size_t>(index) >= a->size()) return nullptr;
  return &(*a)[index];
}

const engine::ValueMap* GameConfigs::getBonusWheelArray() const {
  // A dictionary, in spite of the method's name; the same holds for the row limits below.
  return getResourceReader().getDictionary("bonusWheelConfigs");
}
const engine::ValueMap* GameConfigs::getTableRowLimitArray() const {
  return getResourceReader().getDictionary("tableViewRowLimit");
}

int GameConfigs::getDefaultUserLevel() const { return getInt("defaultUserLevel"); }
int GameConfigs::getDefaultUserLevelMax() const { return getInt("defaultUserLevelMax"); }
int GameConfigs::getDefaultUserCoin() const { return getInt("defaultUserCoin"); }

int GameConfigs::getLevelTotalExp(int level) const {
  // The level is the index itself, so level 1 reads the second element; getWinDial() subtracts one
  // and reads the first.
  const engine::Value* v = arrayElement("levelTotalExp", level);
  return v ? PlistReader::toInteger(*v) : 0;
}

float GameConfigs::getWinDial(int level) const {
  const engine::Value* v = arrayElement("winDial", level - 1);
  return v ? PlistReader::toFloat(*v) : 0.0f;
}

int GameConfigs::getDefaultBonusCoinNewbie() const { return getInt("bonusCoinNewbie"); }

float GameConfigs::getBetCoins(int index) const {
  // A negative index is raised to the first bet, but one past the end gives 0, not the last bet.
  const engine::Value* v = arrayElement("betCoins", index < 0 ? 0 : index);
  return v ? PlistReader::toFloat(*v) : 0.0f;
}

float GameConfigs::getMaxBetCoinsByUserLevel(int level) const {
  // Shares the "betCoins" list with getBetCoins(), shifted by six: level 1 reads element 7. The
  // value passes through an integer, so a fraction is not kept.
  const engine::Value* v = arrayElement("betCoins", level + 6);
  return v ? static_cast<float>(PlistReader::toInteger(*v)) : 0.0f;
}

int GameConfigs::getScatterFreeSpin(int index) const {
  const engine::ValueVector* a = getResourceReader().getArray("InGameScatterFreeSpin");
  if (!a || a->empty() || index < 0) return 0;
  // Past the end the last award repeats: with three entries, index 5 reads element 2.
  const std::size_t i = static_cast<std::size_t>(index) < a->size() ? index : a->size() - 1;
  return PlistReader::toInteger((*a)[i]);
}

int GameConfigs::getDefaultBetLine() const { return getInt("defaultBetLine"); }
int GameConfigs::getDefaultAutoSpin() const { return getInt("defaultAutoSpin"); }
const engine::ValueVector* GameConfigs::getRoomLevelArray() const {
  return getResourceReader().getArray("gameRoomStarLevel");
}
int GameConfigs::getBonusFirstEntrance() const { return getInt("bonusFirstEntrance"); }
int GameConfigs::getDefaultUpgradeExtraBonusJackpotCoins() const {
  return getInt("defaultUpgradeExtraBonusJackpotCoins");
}
float GameConfigs::getDefaultUpgradeExtraBonusBonusPoolPercentage() const {
  return getResourceReader().getFloat("defaultUpgradeExtraBonusBonusPoolPercentage");
}
int GameConfigs::getDefaultUpgradeExtraBonusFreeSpinAmount() const {
  return getInt("defaultUpgradeExtraBonusFreeSpinAmount");
}
const engine::ValueVector* GameConfigs::getDefaultWinChance() const {
  return getResourceReader().getArray("defaultWinChance");
}
float GameConfigs::getDefaultWinChanceByCase(int winCase) const {
  const engine::Value* v = arrayElement("defaultWinChance", winCase);
  return v ? PlistReader::toFloat(*v) : 0.0f;
}
float GameConfigs::getDefaultRoomLineBet(int roomId) const {
  // Rooms count from 1, so room 2 reads element 1 and room 0 falls outside the array and gives 0.
  const engine::Value* v = arrayElement("defaultRoomLineBet", roomId - 1);
  return v ? PlistReader::toFloat(*v) : 0.0f;
}
int GameConfigs::getDefaultLaunchGameSpinTimeForWinChance() const {
  return getInt("defaultLaunchGameSpinTimeForWinChance");
}
int GameConfigs::getDefaultFixedResultFiveOfAKindMax() const {
  return getInt("defaultFixedResultFiveOfAKindMax");
}
std::string GameConfigs::getMessageSourcePath() const {
  return getResourceReader().getString("messageSourcePath");
}
int GameConfigs::getDefaultOutOfCoinPopupShowNextIntervalInSecond() const {
  return getInt("defaultOutOfCoinPopupShowNextIntervalInSecond");
}
const engine::ValueMap* GameConfigs::getDefaultSpecialWinShownNextInterval() const {
  return getResourceReader().getDictionary("defaultSpecialWinShowNextInterval");
}
int GameConfigs::getDefaultSpecialWinShownNextIntervalInSecond(const std::string& type) const {
  // Reads a single entry of the dictionary returned by the method above, with the type as its key.
  return getInt("defaultSpecialWinShowNextInterval", type);
}

}  // namespace GameUtils
