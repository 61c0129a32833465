#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "Classes/logic/PayTable.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "libs/GameUtils/include/PlistReader.h"

namespace GameUtils {

// The game configuration ("configs/default.plist") and one room's mini-game configuration
// ("rm%03d/data/miniGame.plist"), with one named accessor per configuration key so that
// game code never spells a key itself.
//
// Two process-wide instances exist, both created on first use and dropped together by
// clean() (after a new common package is unpacked, so the next access reads the new
// files): the game configuration (getInstance(true)) and the room configuration
// (getInstance(roomId)), whose generic accessors read the room file. Missing files, keys
// or values of the wrong kind answer 0, 0.0, false, an empty text or null, never fail.
// Read-only after loading. Main thread for the process-wide instances; a private
// instance (getInstance(false), createWithFile) may live on any thread.
class GameConfigs : public engine::Ref {
 public:
  // The key of the device entry of "deviceConfig" on this platform.
  static constexpr const char* kDeviceType = "iPhone_3.5_r";
  static constexpr const char* kGameConfigFile = "configs/default.plist";

  // true: the process-wide game configuration; false: a new instance for the caller.
  static engine::RefPtr<GameConfigs> getInstance(bool shared = true);
  // The process-wide room configuration of `roomId`; roomId <= 0 keeps the current one.
  static engine::RefPtr<GameConfigs> getInstance(int roomId);
  // A game configuration read from `path` (tools and tests).
  static engine::RefPtr<GameConfigs> createWithFile(const std::string& path);
  // Drops both process-wide instances; callers still holding one keep it alive.
  static void clean();

  // Opens the game reader: the built-in file while the profile's game-data version is 0,
  // else the downloaded copy under the base resources path. Always succeeds.
  bool init();
  // Opens the room reader on `path`. Always succeeds.
  bool init(const std::string& path);

  void setCongfigType(bool gameConfig) { configType_ = gameConfig; }
  bool getConfigType() const { return configType_; }
  const PlistReader& getResourceReader() const;
  int getRoomId() const { return roomId_; }

  // Generic look-ups on the chosen reader.
  int getInt(const std::string& key) const;
  int getInt(const std::string& key, const std::string& subKey) const;
  bool getBool(const std::string& key) const;
  bool getBool(const std::string& key, const std::string& subKey) const;

  // "deviceConfig" / "iPhone_3.5_r"
  std::string getBaseResourcePath() const;
  int getDesignedWidth() const;
  int getDesignedHeight() const;
  float getContentScaleFactor() const;

  const engine::ValueVector* getGameRoomArray() const;
  int getMaxBetCoins(int roomId) const;

  const engine::ValueMap* getAchievementList() const;
  const engine::ValueVector* getAchievement(const std::string& groupId) const;
  std::string getAchievementGroupId(const std::string& achievementId) const;
  int getAchievementCount() const;

  const engine::ValueVector* getSymbolWeightArray() const;
  const engine::ValueVector* getSymbolWeight(int symbolId) const;
  int getSymbolWeightOfNthAppearance(int symbolId, int n) const;
  int getSymbolPayout(int symbolId, const std::string& key) const;

  const engine::ValueMap* getBonusWheelArray() const;
  const engine::ValueMap* getTableRowLimitArray() const;

  int getDefaultUserLevel() const;
  int getDefaultUserLevelMax() const;
  int getDefaultUserCoin() const;
  int getLevelTotalExp(int level) const;
  float getWinDial(int level) const;
  int getDefaultBonusCoinNewbie() const;
  float getBetCoins(int index) const;
  float getMaxBetCoinsByUserLevel(int level) const;
  int getScatterFreeSpin(int index) const;
  int getDefaultBetLine() const;
  int getDefaultAutoSpin() const;
  const engine::ValueVector* getRoomLevelArray() const;
  int getBonusFirstEntrance() const;
  int getDefaultUpgradeExtraBonusJackpotCoins() const;
  float getDefaultUpgradeExtraBonusBonusPoolPercentage() const;
  int getDefaultUpgradeExtraBonusFreeSpinAmount() const;
  const engine::ValueVector* getDefaultWinChance() const;
  float getDefaultWinChanceByCase(int winCase) const;
  float getDefaultRoomLineBet(int roomId) const;
  int getDefaultLaunchGameSpinTimeForWinChance() const;
  int getDefaultFixedResultFiveOfAKindMax() const;
  std::string getMessageSourcePath() const;
  int getDefaultOutOfCoinPopupShowNextIntervalInSecond() const;
  const engine::ValueMap* getDefaultSpecialWinShownNextInterval() const;
  int getDefaultSpecialWinShownNextIntervalInSecond(const std::string& type) const;

  // The odds and free-spin awards of the evaluator, built from the accessors above on the
  // first call and kept (the configuration never changes once loaded).
  const PayTable& getPayTable() const;

  // The engine's writable directory followed by "games/resources/": where content
  // packages are unpacked.
  static std::string baseResourcesPath();

 protected:
  GameConfigs() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  bool initWithFile(const std::string& path);
  const engine::ValueMap* deviceEntry() const;
  const engine::ValueMap* symbolEntry(int symbolId) const;
  const engine::Value* arrayElement(const std::string& key, int index) const;

  std::unique_ptr<PlistReader> gameReader_ = std::make_unique<PlistReader>();
  std::unique_ptr<PlistReader> roomReader_ = std::make_unique<PlistReader>();
  bool configType_ = true;
  int roomId_ = 0;

  mutable std::once_flag payTableOnce_;
  mutable PayTable payTable_;
};

}  // namespace GameUtils
