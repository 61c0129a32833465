#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <json/value.h>

// The player's profile: coins, experience, level, the state of every slot room, settings,
// identifiers, social-network data, popup and promotion timers and content versions.
//
// Keeps no value in memory: every read goes to the engine's key-value store through
// GameUtils::GameSave and every write is persisted at once (one flush per setter while
// auto-flush is on). Because the store is one file, the profile checks that the store
// still reads back what was written, keeps a backup copy beside it and restores the copy
// when the check fails (at start-up; the application also checks and backs up when it
// goes to the background and after a purchase).
//
// Process-wide: the first getInstance() constructs it and runs init(); destory() drops it.
// Main thread only; nothing is locked.
class UserData {
 public:
  static UserData* getInstance();
  static void destory();

  virtual ~UserData() = default;
  virtual bool init();

  // Server sync is allowed only while the player is logged in to the social network and
  // the offline queue is empty. Tests and tools may replace the two checks; empty
  // functions restore the game's own (FacebookHelper, UserDataQueue).
  static void setSyncChecks(std::function<bool()> isLoggedIn, std::function<bool()> isQueueEmpty);

  // ---- identity ------------------------------------------------------------------------
  int getUserId();
  void setUserId(int id);
  std::string getLongUserId();
  std::string getDeviceId();
  void setDeviceId(const std::string& id);
  std::string getPushToken();
  void setPushToken(const std::string& token);
  std::string getNewPushToken();
  void setNewPushToken(const std::string& token);
  std::string getFbId();
  void setFbId(const std::string& id);
  std::string getFbUsername();
  void setFbUsername(const std::string& name);
  std::string getFbToken();
  void setFbToken(const std::string& token);
  std::string getFbEmail();
  void setFbEmail(const std::string& email);

  // ---- coins, experience, level ----------------------------------------------------------
  double getTotalCoin();
  void setTotalCoin(double coins);
  // With `sync`, the change is also reported to the game server (queued while logged in).
  void addTotalCoin(double amount, bool sync = false);
  void reduceTotalCoin(double amount);
  double getExp();
  void setExp(double exp);
  void addExp(double amount);
  int getUserLevel();
  // Ignores a level <= 0; writes only a changed value.
  void setUserLevel(int level);
  // +1 while below "defaultUserLevelMax".
  void increaseUserLevel();
  void resetUserLevel();
  // Progress inside the current level, 0 to 100; 0 at the highest level.
  double getExpPercentage();

  // ---- spins ---------------------------------------------------------------------------
  bool getHasNewbieBonus();
  void setHasNewbieBonus(bool has);
  int getFreeSpin();
  void setFreeSpin(int spins);
  int getSpinTimes();
  void setSpinTimes(int spins);
  int getLaunchGameSpinTimes();
  void setLaunchGameSpinTimes(int spins);
  int getFixedSpinResultFiveOfAKindRemain();
  void setFixedSpinResultFiveOfAKindRemain(int count);
  int getOutOfCoinLastShownTime();
  void setOutOfCoinLastShownTime(int time);
  int getWinChancePurchaseCount();
  void setWinChancePurchaseCount(int count);
  int getHigherWinChanceSpinRemain();
  // Never stores a value below 0.
  void setHigherWinChanceSpinRemain(int spins);

  // ---- achievements --------------------------------------------------------------------
  int getAchievementCompleteCount(const std::string& group);
  void setAchievementCompleteCount(const std::string& group, int count);
  void addAchievementCompleteCount(const std::string& group, int n);
  bool getIsAchievementComplete(const std::string& achievementId);
  void setIsAchievementComplete(const std::string& achievementId, bool complete);

  // ---- settings and prompts --------------------------------------------------------------
  bool getSettingMusic();
  void setSettingMusic(bool on);
  bool getSettingSound();
  void setSettingSound(bool on);
  bool getSettingVibration();
  void setSettingVibration(bool on);
  bool getSettingNotification();
  void setSettingNotification(bool on);
  bool getSettingRateUs();
  void setSettingRateUs(bool on);
  bool getCancelRateUs();
  void setCancelRateUs(bool cancelled);
  int getNextRateUsLevel();
  void setNextRateUsLevel(int level);
  int getLaunchTimes();
  void setLaunchTimes(int times);
  bool getIsInternetWarning();
  void setIsInternetWarning(bool shown);
  bool getIsIdle();
  void setIsIdle(bool idle);
  std::string getUserAgent();
  void setUserAgent(const std::string& agent);
  std::string getAndroidOrderId();
  void setAndroidOrderId(const std::string& orderId);
  // Order ids of the purchases the store has credited (the latest 256), written with the
  // grant itself, so no purchase is credited twice.
  bool isOrderCredited(const std::string& orderId);
  void addCreditedOrder(const std::string& orderId);

  // ---- content versions ------------------------------------------------------------------
  std::string getGameDataDownloadLink();
  void setGameDataDownloadLink(const std::string& link);
  int getGameDataMinVersion();
  void setGameDataMinVersion(int version);
  int getGameDataVersion();
  void setGameDataVersion(int version);

  // ---- rooms -----------------------------------------------------------------------------
  int getRoomCount();
  void setRoomCount(int count);
  std::string getRoomDownloadLink(int room);
  void setRoomDownloadLink(int room, const std::string& link);
  int getRoomDownloadLinkByte(int room);
  void setRoomDownloadLinkByte(int room, int bytes);
  int getRoomMinVersion(int room);
  void setRoomMinVersion(int room, int version);
  double getRoomMinCoinsLimit(int room);
  void setRoomMinCoinsLimit(int room, double coins);
  int getRoomMinLevelLimit(int room);
  void setRoomMinLevelLimit(int room, int level);
  int getRoomKeyAmount(int room);
  void setRoomKeyAmount(int room, int keys);
  int getRoomPromotionStart(int room);
  void setRoomPromotionStart(int room, int time);
  int getRoomPromotionEnd(int room);
  void setRoomPromotionEnd(int room, int time);
  int getRoomVersion(int room);
  void setRoomVersion(int room, int version);
  int getRoomLatestVersion(int room);
  void setRoomLatestVersion(int room, int version);
  bool getRoomDownloaded(int room);
  void setRoomDownloaded(int room, bool downloaded);
  std::string getRoomStatus(int room);
  void setRoomStatus(int room, const std::string& status);
  double getRoomExperience(int room);
  void setRoomExperience(int room, double exp);
  // Adds room experience up to the cap of the room's star level; returns the part taken
  // (0 for a fully upgraded room). Reaching the cap makes the room "ROOM__UPGRADEABLE".
  double increaseRoomExp(int room, double amount);
  // Sum of "gameRoomStarLevel"[0 .. room level].
  double getRoomMaxExp(int room);
  int getRoomLevel(int room);
  void setRoomLevel(int room, int level);
  void increaseRoomLevel(int room);
  bool getIsGrantedBonusFirstEntrance(int room);
  void setIsGrantedBonusFirstEntrance(int room, bool granted);

  bool getRoomBonusPoolHasCollected(int room, int symbolId);
  void setRoomBonusPoolHasCollected(int room, int symbolId, bool collected);
  int getRoomBonusPoolStartTime(int room);
  void setRoomBonusPoolStartTime(int room, int time);
  bool getRoomBonusPoolHasTriggered(int room);
  int getRoomBonusPoolCount(int room);
  void resetRoomBonusPool(int room);

  bool getRoomJackpotHasTriggered(int room);
  void setRoomJackpotHasTriggered(int room, bool triggered);
  int getRoomJackpotStartTime(int room);
  void setRoomJackpotStartTime(int room, int time);
  double getRoomJackpot(int room);
  void setRoomJackpot(int room, double amount);
  void increaseRoomJackpot(int room, double amount);
  void resetJackpot(int room);

  double getRoomLastBetCoin(int room);
  void setRoomLastBetCoin(int room, double coins);
  int getRoomLastBetLine(int room);
  void setRoomLastBetLine(int room, int lines);

  // ---- timers and popups -----------------------------------------------------------------
  // `type`: "bigWin", "freeSpin" or "fiveKind".
  int getPopupSpecialWinLastShownTime(const std::string& type);
  void setPopupSpecialWinLastShownTime(const std::string& type, int time);
  int getLastSpecialBonusTime();
  void setLastSpecialBonusTime(int time);
  // Stores now + 28800; getEnterRoomTime() answers the whole hours since.
  void resetEnterRoomTime();
  int getEnterRoomTime();
  bool getMiniGameFinished(int room);
  void setMiniGameFinished(int room, bool finished);
  void setFacebookConnectPopupShow(bool shown);
  bool getFacebookConnectPopupShown();
  void setAPShown(bool shown);
  bool getAPShown();
  void setXSellLastShown(const std::string& day);
  std::string getXSellLastShown();
  void setExitRoomPopup(int count);
  int getExitRoomPopup();

  // ---- promotions and coin shop -----------------------------------------------------------
  int getPromotionStandbyEndTime();
  void setPromotionStandbyEndTime(int time);
  int getPromotionActiveDuration();
  void setPromotionActiveDuration(int seconds);
  int getPromotionActiveEndTime();
  void setPromotionActiveEndTime(int time);
  int getPromotionActiveVersion();
  void setPromotionActiveVersion(int version);
  std::string getPromotionActiveProductId();
  void setPromotionActiveProductId(const std::string& productId);
  bool getPromotionPurchased();
  void setPromotionPurchased(bool purchased);
  bool getPromotionOpenInCoinShop();
  void setPromotionOpenInCoinShop(bool open);
  void clearPromotion();
  int getCoinShopThemeId();
  // Also asks the coin shop to rebuild with the new theme.
  void setCoinShopThemeId(int id);
  int getCoinShopThemeDLId();
  void setCoinShopThemeDLId(int id);
  std::string getCoinShopThemeDLUrl();
  void setCoinShopThemeDLUrl(const std::string& url);

  // ---- store integrity and bulk routines --------------------------------------------------
  // True when the store file reads back a value just written to it.
  bool checkXML();
  // Copies the store file to "<file>.bak" (write then rename), only when it reads as a
  // store; false when nothing was copied.
  bool backupXML();
  // True when the store's file reads as a store (or is not there yet).
  bool storeReadsBack();
  // Copies a readable backup over the store file (write then rename) and makes the store
  // re-read it; false when there was no usable backup.
  bool restoreXML();
  // First-run defaults from the game configuration; one flush.
  void resetData();
  // Server sync after a login or social-network connect. `coins` and `experience` are in
  // hundredths; `rooms` is the server's array of room objects. Coins, experience, level
  // and room progress are taken only while sync is allowed; download data always.
  void updateUserAndRoomData(std::int64_t coins, std::int64_t experience, const Json::Value& rooms);

  // "Lumora/<version> (<device>; Android <os>)", "x86_64" read as "Simulator".
  static std::string buildUserAgent(const std::string& appVersion, const std::string& deviceName,
                                    const std::string& osVersion);

  static constexpr int kTimeOffset = 28800;
  static constexpr const char* kRoomActive = "ROOM__ACTIVE";
  static constexpr const char* kRoomUpgradeable = "ROOM__UPGRADEABLE";

 protected:
  UserData() = default;

 private:
  bool syncAllowed() const;
};
