/*
 * Keeps the player's profile in the key-value store behind GameSave: balance, level, settings,
 * room progress, timers and promotions are read and written by key at each call. getInstance()
 * builds the object on first use and runs init(), which checks the store file or restores its
 * backup, applies the first-run defaults and makes a new backup. The bulk routines resetData() and
 * updateUserAndRoomData() suspend auto flush so that their many writes go out together. Server
 * figures replace local progress only while syncAllowed() holds. The key texts are the saved
 * format, so renaming one loses the value stored under the old name.
 */
#include "Classes/model/data/UserData.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "Classes/logic/round/Coins.h"
#include "Classes/model/data/ProfileTransaction.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/platform/AndroidUtils.h"
#include "Classes/social/AccessTokenSeal.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/store/DynamicCoinShop.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/base/PropertyList.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameSave.h"

using GameUtils::GameConfigs;
using GameUtils::GameSave;

// Internal consistency check: tell whoever is watching and carry on.
#define USERDATA_ASSERT(cond)                                                                  \
  do {                                                                                         \
    if (!(cond)) {                                                                             \
      char text_[512];                                                                         \
      std::snprintf(text_, sizeof text_, "%s function:%s line:%d", __FILE__, __func__, __LINE__); \
      engine::Console::messageBox(text_, "Assert error");                                      \
    }                                                                                          \
  } while (0)

namespace {

// A function-local static, so the pointer exists from first use and starts as null. Returning a
// reference lets getInstance() and destory() reassign it.
UserData*& instance() {
  static UserData* data = nullptr;
  return data;
}

// Optional replacements for the two questions syncAllowed() asks. An empty function means that the
// real source is consulted: FacebookHelper for the login, UserDataQueue for pending records.
struct SyncChecks {
  std::function<bool()> isLoggedIn;
  std::function<bool()> isQueueEmpty;
};
SyncChecks& syncChecks() {
  static SyncChecks checks;
  return checks;
}

GameSave* save() { return GameSave::getInstance(); }
engine::RefPtr<GameConfigs> config() { return GameConfigs::getInstance(true); }

// JSON answers are untrusted: a member of the wrong type reads as missing.
std::int64_t jsonInt(const Json::Value& object, const char* key) {
  // Indexing a const Json::Value inserts nothing; a missing key gives a null value, which fails
  // the type tests below and ends as 0. The argument has to be a JSON object, which
  // updateUserAndRoomData() makes sure of with isObject().
  const Json::Value& v = object[key];
  if (v.isInt64()) return v.asInt64();
  // An unsigned value past the signed range is capped, since a direct cast would turn it negative:
  // 18446744073709551615 becomes INT64_MAX, not -1.
  if (v.isUInt64()) return static_cast<std::int64_t>(v.asUInt64() > INT64_MAX ? INT64_MAX : v.asUInt64());
  if (v.isDouble()) {
    const double d = v.asDouble();
    // Converting a double outside the 64-bit range to an integer is undefined behaviour, so the
    // limits are tested first; 9.2e18 lies just inside the true bound of about 9.223e18. Values
    // between the limits lose their fraction: 12.7 gives 12 and -12.7 gives -12.
    if (d >= 9.2e18) return INT64_MAX;
    if (d <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(d);
  }
  return 0;
}
// Saturates instead of keeping the low 32 bits. A room id of 4294967297 becomes 2147483647,
// whereas truncation would give 1 and could hit a room that exists.
int clampInt(std::int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(v);
}
// Texts from an answer are kept only up to a sane length (links, statuses).
constexpr std::size_t kMaxAnswerText = 2048;
// Over-long text is dropped whole, not cut, since the front part of a link is no usable link. 2048
// bytes pass; 2049 give an empty string, the same result as a missing member or one that is not a
// string.
std::string jsonString(const Json::Value& object, const char* key) {
  const Json::Value& v = object[key];
  if (!v.isString()) return std::string();
  std::string text = v.asString();
  return text.size() > kMaxAnswerText ? std::string() : text;
}

// Copies `from` over `to` by writing a temporary file and renaming it, so a crash leaves
// either the old `to` or the complete copy. Only a file that reads as a store is copied.
bool copyStoreFile(const std::string& from, const std::string& to) {
  // Serves both directions: backupXML() copies the store to the backup and restoreXML() copies it
  // back. The parse test comes before the write, so a damaged source cannot replace a good target.
  // What gets written is the data as read, not a re-serialised form of the parsed value.
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::optional<std::string> data = files->readFile(from);
  if (!data) return false;
  std::optional<engine::Value> parsed = engine::PropertyList::loadData(*data);
  if (!parsed || !parsed->isDictionary()) {
    engine::Console::log("UserData: %s is not a readable store; not copied to %s", from.c_str(), to.c_str());
    return false;
  }
  return files->writeStringToFile(*data, to, true);
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------

UserData* UserData::getInstance() {
  // Calls made from inside init() find the pointer already set and get the same, still unfinished
  // object instead of starting a second init().
  if (!instance()) {
    // Published before init(): the first-run defaults read the configuration, which reads
    // the game-data version back from this profile.
    instance() = new UserData();
    instance()->init();
  }
  return instance();
}

// Deleting a null pointer does nothing, so a second call is allowed. Resetting the pointer makes
// the next getInstance() build a new object and run init() again; pointers handed out earlier
// dangle after this call.
void UserData::destory() {
  delete instance();
  instance() = nullptr;
}

// Replaces both hooks together; passing empty functions brings back the real checks. The hooks
// live outside the object, so they outlast destory().
void UserData::setSyncChecks(std::function<bool()> isLoggedIn, std::function<bool()> isQueueEmpty) {
  syncChecks() = SyncChecks{std::move(isLoggedIn), std::move(isQueueEmpty)};
}

// Needs both a login and an empty queue, and does not ask the queue when nobody is logged in.
// While records wait in the queue the server's figures may lag behind the local ones, and taking
// them over could undo local changes.
bool UserData::syncAllowed() const {
  const SyncChecks& c = syncChecks();
  const bool loggedIn = c.isLoggedIn ? c.isLoggedIn() : FacebookHelper::getInstance()->isLoggedIn();
  if (!loggedIn) return false;
  return c.isQueueEmpty ? c.isQueueEmpty() : UserDataQueue::isQueueEmpty();
}

// The order matters: the store is checked, and restored if need be, before the first profile value
// is written. The second check at the end guards the backup, so the previous copy stays in place
// when the store fails it.
bool UserData::init() {
  // Only a store that does not read back is replaced: a check that failed to write (full
  // disk, read-only folder) says nothing against the file, and restoring then would roll
  // the profile back to the older backup.
  if (!checkXML() && !storeReadsBack()) restoreXML();
  setExitRoomPopup(0);
  // resetData() leaves this marker alone, so the defaults are applied on the first launch and not
  // again on later ones.
  if (!save()->getBool("USER__LAUNCHED_BEFORE")) {
    TrackingHelper::getInstance()->track("launch-reg", "1st-time");
    save()->setBool("USER__LAUNCHED_BEFORE", true);
    TrackingHelper::getInstance()->trackCampaign(AndroidUtils::getTrackingParameter());
    resetData();
  }
  setPromotionOpenInCoinShop(true);
  // Comes after a possible resetData(), which sets the theme id to 1, so on a first launch the DL
  // id is brought to 1 as well.
  if (getCoinShopThemeDLId() != getCoinShopThemeId()) setCoinShopThemeDLId(getCoinShopThemeId());
  setUserAgent(buildUserAgent(AndroidUtils::getAppVersion(), AndroidUtils::getDeviceName(),
                              AndroidUtils::getOsVersion()));
  if (checkXML()) backupXML();
  return true;
}

// The device name "x86_64" is shown as "Simulator" and other names pass unchanged. With version
// 1.2 and OS 9 the text after the slash reads "1.2 (Simulator; Android 9)".
std::string UserData::buildUserAgent(const std::string& appVersion, const std::string& deviceName,
                                     const std::string& osVersion) {
  const std::string device = deviceName == "x86_64" ? "Simulator" : deviceName;
  return "Lumora/" + appVersion + " (" + device + "; Android " + osVersion + ")";
}

// ---- store integrity ---------------------------------------------------------------------

bool UserData::checkXML() {
  // Proves a full round trip: write a marker, flush, drop the memory copy, load again and compare.
  // The flush has to succeed before purge(), or pending changes would be lost with the memory
  // copy. A Missing file passes the first test, because the flush can still create it.
  engine::UserDefault* store = engine::UserDefault::getInstance();
  // A file that no longer parses reads as an empty store; writing to it would replace the
  // damaged file (and with it any chance of restoring the profile) with an empty one.
  const engine::UserDefault::LoadState state = store->getLoadState();
  if (state == engine::UserDefault::LoadState::Damaged || state == engine::UserDefault::LoadState::Unreadable)
    return false;
  store->setIntegerForKey("XML__CHECK", 7);
  if (!store->flush()) {
    // Takes the marker back in memory, so that a later flush does not write a 7 that was not
    // confirmed by a read.
    store->setIntegerForKey("XML__CHECK", 0);
    return false;
  }
  // Read back from the file, not from the store's memory copy.
  store->purge();
  // Both tests count: a file that failed to load would answer with the default 0, and a loaded
  // file without the 7 did not take the write.
  const bool ok = store->getLoadState() == engine::UserDefault::LoadState::Loaded &&
                  store->getIntegerForKey("XML__CHECK", 0) == 7;
  // Back to 0, so that the next check cannot succeed on a 7 left over from this one.
  store->setIntegerForKey("XML__CHECK", 0);
  store->flush();
  return ok;
}

bool UserData::backupXML() {
  // The copy is made from the file, not from memory. If the flush fails, the backup therefore
  // holds the last state that reached the disk, while the newer changes stay in memory. The return
  // value speaks for the copy alone, not for the flush or for the queue's sync().
  engine::UserDefault* store = engine::UserDefault::getInstance();
  const std::string path = store->getFilePath();
  // Released only once its changes are on disk: dropping the memory copy after a failed
  // flush would throw away every change since the last good one.
  if (store->flush(true)) store->purge();
  // A checkpoint: the queue's committed rows reach the disk too.
  UserDataQueue::getInstance()->sync();
  return copyStoreFile(path, path + ".bak");
}

bool UserData::storeReadsBack() {
  engine::UserDefault* store = engine::UserDefault::getInstance();
  // Whatever the failed check left pending is dropped: the file is what counts.
  store->purge();
  const engine::UserDefault::LoadState state = store->getLoadState();
  // Missing counts as readable because a new profile has no file yet; init() then carries on
  // without restoring.
  return state == engine::UserDefault::LoadState::Loaded || state == engine::UserDefault::LoadState::Missing;
}

bool UserData::restoreXML() {
  engine::UserDefault* store = engine::UserDefault::getInstance();
  const std::string path = store->getFilePath();
  // Pending changes go first, so that a later flush cannot write them over the restored file. If
  // the copy fails, for instance because there is no backup, the store file is left as it was and
  // the result is false.
  store->purge();
  const bool restored = copyStoreFile(path + ".bak", path);
  if (restored) engine::Console::log("UserData: the store was restored from its backup");
  // Whatever happened, the next access reads the file afresh.
  store->purge();
  return restored;
}

// ---- identity ----------------------------------------------------------------------------

int UserData::getUserId() { return save()->getInteger("USER__ID"); }
void UserData::setUserId(int id) { save()->setInteger("USER__ID", id); }
std::string UserData::getLongUserId() {
  // In 64 bits: a large server id plus the padding must not wrap into a negative text.
  const long long id = static_cast<long long>(getUserId()) + config()->getInt("userIdPadding");
  // With a stored id of 2147483647 and a padding of 1000 the text is "2147484647".
  return std::to_string(id);
}
std::string UserData::getDeviceId() { return save()->getString("DEVICE__ID"); }
void UserData::setDeviceId(const std::string& id) { save()->setString("DEVICE__ID", id); }
std::string UserData::getPushToken() { return save()->getString("USER__APPLE_PUSH_TOKEN"); }
void UserData::setPushToken(const std::string& t) { save()->setString("USER__APPLE_PUSH_TOKEN", t); }
std::string UserData::getNewPushToken() { return save()->getString("USER__APPLE_NEW_PUSH_TOKEN"); }
void UserData::setNewPushToken(const std::string& t) { save()->setString("USER__APPLE_NEW_PUSH_TOKEN", t); }
std::string UserData::getFbId() { return save()->getString("USER__FB_ID"); }
void UserData::setFbId(const std::string& id) { save()->setString("USER__FB_ID", id); }
std::string UserData::getFbUsername() { return save()->getString("USER__FB_USERNAME"); }
void UserData::setFbUsername(const std::string& n) { save()->setString("USER__FB_USERNAME", n); }
// The access token is stored sealed, never in the clear (AccessTokenSeal).
std::string UserData::getFbToken() { return AccessTokenSeal::open(save()->getString("USER__FB_ACCESS_TOKEN")); }
// Sealing here and opening in getFbToken() have to stay paired. Code that reads this key directly
// gets the sealed text, and whatever is written to it directly would still be passed through
// open().
void UserData::setFbToken(const std::string& t) { save()->setString("USER__FB_ACCESS_TOKEN", AccessTokenSeal::seal(t)); }
std::string UserData::getFbEmail() { return save()->getString("USER__FB_EMAIL"); }
void UserData::setFbEmail(const std::string& e) { save()->setString("USER__FB_EMAIL", e); }

// ---- coins, experience, level ------------------------------------------------------------

// Coins and experience are stored as doubles on the hundredth: a store real that older
// files (written from single precision) read back the same, and that carries a balance in
// the billions exactly.
double UserData::getTotalCoin() { return save()->getDouble("USER__TOTAL_COIN"); }
// Rounding at each write keeps the tiny errors of repeated double additions from piling up: 0.1 +
// 0.2 comes out as 0.30000000000000004 and is stored as 0.3.
void UserData::setTotalCoin(double coins) { save()->setDouble("USER__TOTAL_COIN", Coins::round(coins)); }
void UserData::addTotalCoin(double amount, bool sync) {
  // The balance and its record reach the store in one flush.
  ProfileTransaction step;
  setTotalCoin(getTotalCoin() + amount);
  // The record carries the change, not the new balance. With sync false the balance changes
  // without a record.
  if (sync) GameServerHelper::getInstance()->profileUpdate(amount, 0, 0, 0);
}
// Writes no server record and does not compare the amount with the balance, so whether the player
// can afford it has to be settled before the call.
void UserData::reduceTotalCoin(double amount) { setTotalCoin(getTotalCoin() - amount); }
double UserData::getExp() { return save()->getDouble("USER__EXP"); }
void UserData::setExp(double exp) { save()->setDouble("USER__EXP", Coins::round(exp)); }
void UserData::addExp(double amount) { setExp(getExp() + amount); }
int UserData::getUserLevel() { return save()->getInteger("USER__LEVEL"); }
// Ignores zero and negative levels and skips the write when nothing changes. Code that has to
// store the level in any case writes USER__LEVEL directly, as resetData() and
// updateUserAndRoomData() do.
void UserData::setUserLevel(int level) {
  if (level <= 0 || level == getUserLevel()) return;
  save()->setInteger("USER__LEVEL", level);
}
// Stops at the configured maximum. The experience is not touched, so a caller that wants the two
// to match has to set both.
void UserData::increaseUserLevel() {
  const int level = getUserLevel();
  if (level < config()->getDefaultUserLevelMax()) setUserLevel(level + 1);
}
void UserData::resetUserLevel() { setUserLevel(config()->getDefaultUserLevel()); }

// Gives the progress inside the current level. With a total of 100 for this level and 300 for the
// next, 150 experience gives (150 - 100) / 200 * 100 = 25. At the maximum level there is no next
// total to measure against and the result is 0.
double UserData::getExpPercentage() {
  engine::RefPtr<GameConfigs> c = config();
  const int level = getUserLevel();
  if (level >= c->getDefaultUserLevelMax()) return 0.0;
  const double lo = static_cast<double>(c->getLevelTotalExp(level));
  const double hi = static_cast<double>(c->getLevelTotalExp(level + 1));
  double span = hi - lo;
  // Equal or falling totals in the configuration would otherwise divide by zero or flip the sign.
  if (span <= 0.0) span = 1.0;
  const double percent = (getExp() - lo) / span * 100.0;
  // Level and experience are written separately, so the experience may lie outside the range of
  // the stored level; the clamp keeps the result between 0 and 100.
  return percent < 0.0 ? 0.0 : percent > 100.0 ? 100.0 : percent;
}

// ---- spins ---------------------------------------------------------------------------------

bool UserData::getHasNewbieBonus() { return save()->getBool("USER__HAS_NEWBIE_BONUS"); }
void UserData::setHasNewbieBonus(bool has) { save()->setBool("USER__HAS_NEWBIE_BONUS", has); }
int UserData::getFreeSpin() { return save()->getInteger("USER__FREE_SPIN"); }
void UserData::setFreeSpin(int spins) { save()->setInteger("USER__FREE_SPIN", spins); }
int UserData::getSpinTimes() { return save()->getInteger("USER__SPIN_TIMES"); }
void UserData::setSpinTimes(int spins) { save()->setInteger("USER__SPIN_TIMES", spins); }
int UserData::getLaunchGameSpinTimes() { return save()->getInteger("USER__LAUNCH_GAME_SPIN_TIMES"); }
void UserData::setLaunchGameSpinTimes(int spins) { save()->setInteger("USER__LAUNCH_GAME_SPIN_TIMES", spins); }
int UserData::getFixedSpinResultFiveOfAKindRemain() {
  return save()->getInteger("USER__SPIN_FIXED_RESULT_5_OF_A_KIND_REMAIN_COUNT");
}
void UserData::setFixedSpinResultFiveOfAKindRemain(int count) {
  save()->setInteger("USER__SPIN_FIXED_RESULT_5_OF_A_KIND_REMAIN_COUNT", count);
}
int UserData::getOutOfCoinLastShownTime() { return save()->getInteger("USER__OUT_OF_COIN_SHOWN_TIME"); }
void UserData::setOutOfCoinLastShownTime(int t) { save()->setInteger("USER__OUT_OF_COIN_SHOWN_TIME", t); }
int UserData::getWinChancePurchaseCount() { return save()->getInteger("USER__PURCHASE_COUNT"); }
void UserData::setWinChancePurchaseCount(int count) { save()->setInteger("USER__PURCHASE_COUNT", count); }
int UserData::getHigherWinChanceSpinRemain() { return save()->getInteger("USER__HIGHER_WIN_CHANCE_SPIN_REMAIN"); }
// Clamped at zero, so a caller may subtract without testing first: 0 less 1 is stored as 0.
void UserData::setHigherWinChanceSpinRemain(int spins) {
  save()->setInteger("USER__HIGHER_WIN_CHANCE_SPIN_REMAIN", spins < 0 ? 0 : spins);
}

// ---- achievements --------------------------------------------------------------------------

int UserData::getAchievementCompleteCount(const std::string& group) {
  // The group becomes part of the key, which gives each group its own counter. In the matching
  // setters the value stands between the format and its arguments, so count comes before group
  // there.
  return save()->getIntegerF("USER__GAME_CENTER_ACHIEVEMENTS_%s", group);
}
void UserData::setAchievementCompleteCount(const std::string& group, int count) {
  save()->setIntegerF("USER__GAME_CENTER_ACHIEVEMENTS_%s", count, group);
}
void UserData::addAchievementCompleteCount(const std::string& group, int n) {
  setAchievementCompleteCount(group, getAchievementCompleteCount(group) + n);
}
// Completion flags use another key family than the counters, so marking an id complete leaves the
// counts as they are.
bool UserData::getIsAchievementComplete(const std::string& id) {
  return save()->getBoolF("USER__GAME_CENTER_ACHIEVEMENT_COMPLETE_%s", id);
}
void UserData::setIsAchievementComplete(const std::string& id, bool complete) {
  save()->setBoolF("USER__GAME_CENTER_ACHIEVEMENT_COMPLETE_%s", complete, id);
}

// ---- settings and prompts ------------------------------------------------------------------

bool UserData::getSettingMusic() { return save()->getBool("SETTING__MUSIC"); }
void UserData::setSettingMusic(bool on) { save()->setBool("SETTING__MUSIC", on); }
bool UserData::getSettingSound() { return save()->getBool("SETTING__SOUND"); }
void UserData::setSettingSound(bool on) { save()->setBool("SETTING__SOUND", on); }
bool UserData::getSettingVibration() { return save()->getBool("SETTING__VIBRATION"); }
void UserData::setSettingVibration(bool on) { save()->setBool("SETTING__VIBRATION", on); }
bool UserData::getSettingNotification() { return save()->getBool("SETTING__NOTIFICATION"); }
void UserData::setSettingNotification(bool on) { save()->setBool("SETTING__NOTIFICATION", on); }
bool UserData::getSettingRateUs() { return save()->getBool("SETTING__RATE_US"); }
void UserData::setSettingRateUs(bool on) { save()->setBool("SETTING__RATE_US", on); }
bool UserData::getCancelRateUs() { return save()->getBool("CANCEL_RATE_US"); }
void UserData::setCancelRateUs(bool cancelled) { save()->setBool("CANCEL_RATE_US", cancelled); }
int UserData::getNextRateUsLevel() { return save()->getInteger("NEXT_RATE_US_LEVEL"); }
void UserData::setNextRateUsLevel(int level) { save()->setInteger("NEXT_RATE_US_LEVEL", level); }
int UserData::getLaunchTimes() { return save()->getInteger("LAUNCH__TIMES"); }
void UserData::setLaunchTimes(int times) { save()->setInteger("LAUNCH__TIMES", times); }
bool UserData::getIsInternetWarning() { return save()->getBool("INTERNET__INTERNET_WARNING"); }
void UserData::setIsInternetWarning(bool shown) { save()->setBool("INTERNET__INTERNET_WARNING", shown); }
bool UserData::getIsIdle() { return save()->getBool("IDLE__IDLE_CHECK"); }
void UserData::setIsIdle(bool idle) { save()->setBool("IDLE__IDLE_CHECK", idle); }
std::string UserData::getUserAgent() { return save()->getString("HTTP__USER_AGENT"); }
// init() rebuilds this text from the app version, device and OS, so a value set elsewhere lasts
// until the next start at the latest.
void UserData::setUserAgent(const std::string& agent) { save()->setString("HTTP__USER_AGENT", agent); }
std::string UserData::getAndroidOrderId() { return save()->getString("ANDROID__ORDER_ID"); }
void UserData::setAndroidOrderId(const std::string& id) { save()->setString("ANDROID__ORDER_ID", id); }
// The list is one string with the ids separated by newlines. Wrapping both the list and the id in
// newlines makes whole ids match: with "A12" stored, a search for "A1" finds nothing. An empty id
// counts as not credited.
bool UserData::isOrderCredited(const std::string& id) {
  if (id.empty()) return false;
  const std::string list = "\n" + save()->getString("IAP__CREDITED_ORDERS") + "\n";
  return list.find("\n" + id + "\n") != std::string::npos;
}
// Appends at the end and trims from the front until 256 ids remain; with 257 the loop runs once
// and removes the oldest. Empty and already listed ids change nothing, so a repeated call does not
// push out older orders. An id must not contain a newline, or it would count as two.
void UserData::addCreditedOrder(const std::string& id) {
  if (id.empty() || isOrderCredited(id)) return;
  std::string list = save()->getString("IAP__CREDITED_ORDERS");
  list = list.empty() ? id : list + "\n" + id;
  // Oldest first; an order old enough to drop has long been consumed.
  std::size_t lines = static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n')) + 1;
  while (lines-- > 256) list.erase(0, list.find('\n') + 1);
  save()->setString("IAP__CREDITED_ORDERS", list);
}

// ---- content versions ----------------------------------------------------------------------

std::string UserData::getGameDataDownloadLink() { return save()->getString("GAME_DATA__DOWNLOAD_LINK"); }
void UserData::setGameDataDownloadLink(const std::string& l) { save()->setString("GAME_DATA__DOWNLOAD_LINK", l); }
int UserData::getGameDataMinVersion() { return save()->getInteger("GAME_DATA__MIN_VERSION"); }
void UserData::setGameDataMinVersion(int v) { save()->setInteger("GAME_DATA__MIN_VERSION", v); }
int UserData::getGameDataVersion() { return save()->getInteger("GAME_DATA__VERSION"); }
void UserData::setGameDataVersion(int v) { save()->setInteger("GAME_DATA__VERSION", v); }

// ---- rooms -----------------------------------------------------------------------------------

int UserData::getRoomCount() { return save()->getInteger("ROOM__COUNT"); }
// updateUserAndRoomData() stores here how many rooms of the server's answer it accepted, which can
// differ from the number of rooms in the configuration.
void UserData::setRoomCount(int count) { save()->setInteger("ROOM__COUNT", count); }
std::string UserData::getRoomDownloadLink(int r) { return save()->getStringF("ROOM__%d_DL_LINK", r); }
void UserData::setRoomDownloadLink(int r, const std::string& l) { save()->setStringF("ROOM__%d_DL_LINK", l, r); }
int UserData::getRoomDownloadLinkByte(int r) { return save()->getIntegerF("ROOM__%d_DL_DATA_SIZE_IN_BYTE", r); }
void UserData::setRoomDownloadLinkByte(int r, int b) { save()->setIntegerF("ROOM__%d_DL_DATA_SIZE_IN_BYTE", b, r); }
int UserData::getRoomMinVersion(int r) { return save()->getIntegerF("ROOM__%d_MIN_VERSION", r); }
void UserData::setRoomMinVersion(int r, int v) { save()->setIntegerF("ROOM__%d_MIN_VERSION", v, r); }
double UserData::getRoomMinCoinsLimit(int r) { return save()->getDoubleF("ROOM__%d_MIN_COINS_LIMIT", r); }
void UserData::setRoomMinCoinsLimit(int r, double c) {
  save()->setDoubleF("ROOM__%d_MIN_COINS_LIMIT", Coins::round(c), r);
}
int UserData::getRoomMinLevelLimit(int r) { return save()->getIntegerF("ROOM__%d_MIN_LEVEL_LIMIT", r); }
void UserData::setRoomMinLevelLimit(int r, int l) { save()->setIntegerF("ROOM__%d_MIN_LEVEL_LIMIT", l, r); }
int UserData::getRoomKeyAmount(int r) { return save()->getIntegerF("ROOM__%d_KEY_AMOUNT", r); }
void UserData::setRoomKeyAmount(int r, int k) { save()->setIntegerF("ROOM__%d_KEY_AMOUNT", k, r); }
int UserData::getRoomPromotionStart(int r) { return save()->getIntegerF("ROOM__%d_PROMO_START", r); }
void UserData::setRoomPromotionStart(int r, int t) { save()->setIntegerF("ROOM__%d_PROMO_START", t, r); }
int UserData::getRoomPromotionEnd(int r) { return save()->getIntegerF("ROOM__%d_PROMO_END", r); }
void UserData::setRoomPromotionEnd(int r, int t) { save()->setIntegerF("ROOM__%d_PROMO_END", t, r); }
// Kept apart from the latest version: updateUserAndRoomData() writes the server's number to the
// latest version and leaves this one alone, so the two can be compared to see whether a room is
// behind.
int UserData::getRoomVersion(int r) { return save()->getIntegerF("ROOM__%d_DATA_VERSION", r); }
void UserData::setRoomVersion(int r, int v) { save()->setIntegerF("ROOM__%d_DATA_VERSION", v, r); }
int UserData::getRoomLatestVersion(int r) { return save()->getIntegerF("ROOM__%d_DATA_LATEST_VERSION", r); }
void UserData::setRoomLatestVersion(int r, int v) { save()->setIntegerF("ROOM__%d_DATA_LATEST_VERSION", v, r); }
bool UserData::getRoomDownloaded(int r) { return save()->getBoolF("ROOM__%d_DATA_DOWNLOADED", r); }
void UserData::setRoomDownloaded(int r, bool d) { save()->setBoolF("ROOM__%d_DATA_DOWNLOADED", d, r); }
std::string UserData::getRoomStatus(int r) { return save()->getStringF("ROOM__%d_STATUS", r); }
void UserData::setRoomStatus(int r, const std::string& s) { save()->setStringF("ROOM__%d_STATUS", s, r); }
double UserData::getRoomExperience(int r) { return save()->getDoubleF("ROOM__%d_EXP", r); }
void UserData::setRoomExperience(int r, double e) { save()->setDoubleF("ROOM__%d_EXP", Coins::round(e), r); }
int UserData::getRoomLevel(int r) { return save()->getIntegerF("ROOM__%d_LEVEL", r); }
void UserData::setRoomLevel(int r, int l) { save()->setIntegerF("ROOM__%d_LEVEL", l, r); }
// Looks neither at the number of configured star levels nor at the status. Since the caps of
// getRoomMaxExp() are running sums, a higher level raises the cap while the experience earned so
// far is kept.
void UserData::increaseRoomLevel(int r) { setRoomLevel(r, getRoomLevel(r) + 1); }
bool UserData::getIsGrantedBonusFirstEntrance(int r) {
  return save()->getBoolF("ROOM__IS_GRANTED_BONUS_FIRST_ENTRANCE_%d", r);
}
void UserData::setIsGrantedBonusFirstEntrance(int r, bool g) {
  save()->setBoolF("ROOM__IS_GRANTED_BONUS_FIRST_ENTRANCE_%d", g, r);
}

// The cap is cumulative: the entries up to and including the room's level are added up. With
// entries 100, 200 and 400, level 0 gives 100 and level 1 gives 300. A level past the end gives
// the sum of the whole list, and a missing list gives 0.
double UserData::getRoomMaxExp(int room) {
  const engine::ValueVector* levels = config()->getRoomLevelArray();
  if (!levels) return 0.0;
  const int roomLevel = getRoomLevel(room);
  double sum = 0.0;
  for (int i = 0; i <= roomLevel && i < static_cast<int>(levels->size()); ++i)
    sum += GameUtils::PlistReader::toDouble((*levels)[i]);
  return sum;
}

// Adds experience up to the cap of the room's current level. Reaching the cap marks the room
// upgradeable but does not raise its level; that is left to increaseRoomLevel().
double UserData::increaseRoomExp(int room, double amount) {
  const engine::ValueVector* levels = config()->getRoomLevelArray();
  const int starLevels = levels ? static_cast<int>(levels->size()) : 0;
  // A room at or past the last star level takes nothing. Without a level list starLevels is 0, so
  // a room at level 0 stops here too.
  if (getRoomLevel(room) >= starLevels) return 0.0;
  const double previous = getRoomExperience(room);
  const double next = Coins::round(previous + amount);
  const double maximum = getRoomMaxExp(room);
  if (next < maximum) {
    setRoomExperience(room, next);
    return next;
  }
  // The cap itself is stored, so the surplus is not carried into the next level. With 90 stored, a
  // cap of 100 and an amount of 25, the room ends at 100 and 10 counts as taken.
  setRoomExperience(room, maximum);
  setRoomStatus(room, kRoomUpgradeable);
  double taken = Coins::round(maximum - previous);
  // Experience above the cap (a server sync, a hand-edited store) would make the taken
  // part negative; report it and take nothing.
  USERDATA_ASSERT(taken >= 0.0 && taken <= amount);
  if (taken < 0.0) taken = 0.0;
  return taken;
}

bool UserData::getRoomBonusPoolHasCollected(int r, int s) {
  return save()->getBoolF("ROOM__BONUS_POOL_HAS_COLLECTED_r%d_s%d", r, s);
}
void UserData::setRoomBonusPoolHasCollected(int r, int s, bool c) {
  save()->setBoolF("ROOM__BONUS_POOL_HAS_COLLECTED_r%d_s%d", c, r, s);
}
int UserData::getRoomBonusPoolStartTime(int r) { return save()->getIntegerF("ROOM__BONUS_POOL_START_TIME_r%d", r); }
void UserData::setRoomBonusPoolStartTime(int r, int t) {
  save()->setIntegerF("ROOM__BONUS_POOL_START_TIME_r%d", t, r);
}
bool UserData::getRoomBonusPoolHasTriggered(int room) { return getRoomBonusPoolCount(room) > 0; }
// Slots 3 to 7 have one flag apiece and a bool adds as 0 or 1, so having collected 3 and 5 gives
// 2. resetRoomBonusPool() has to walk the same range, or a leftover flag would keep the pool
// counted as triggered.
int UserData::getRoomBonusPoolCount(int room) {
  int count = 0;
  for (int s = 3; s <= 7; ++s) count += getRoomBonusPoolHasCollected(room, s);
  USERDATA_ASSERT(count <= 5);
  return count;
}
void UserData::resetRoomBonusPool(int room) {
  for (int s = 3; s <= 7; ++s) setRoomBonusPoolHasCollected(room, s, false);
  setRoomBonusPoolStartTime(room, 0);
}

bool UserData::getRoomJackpotHasTriggered(int r) { return save()->getBoolF("ROOM__JACKPOT_HAS_TRIGGERED_r%d", r); }
void UserData::setRoomJackpotHasTriggered(int r, bool t) { save()->setBoolF("ROOM__JACKPOT_HAS_TRIGGERED_r%d", t, r); }
int UserData::getRoomJackpotStartTime(int r) { return save()->getIntegerF("ROOM__JACKPOT_START_TIME_r%d", r); }
void UserData::setRoomJackpotStartTime(int r, int t) { save()->setIntegerF("ROOM__JACKPOT_START_TIME_r%d", t, r); }
double UserData::getRoomJackpot(int r) { return save()->getDoubleF("ROOM__JACKPOT_AMOUNT_r%d", r); }
void UserData::setRoomJackpot(int r, double a) {
  save()->setDoubleF("ROOM__JACKPOT_AMOUNT_r%d", Coins::round(a), r);
}
void UserData::increaseRoomJackpot(int r, double a) { setRoomJackpot(r, getRoomJackpot(r) + a); }
// Clears the amount along with the flag, so that increaseRoomJackpot() starts again from zero.
void UserData::resetJackpot(int room) {
  setRoomJackpot(room, 0.0);
  setRoomJackpotHasTriggered(room, false);
}

double UserData::getRoomLastBetCoin(int r) { return save()->getDoubleF("ROOM__LAST_BET_COIN_r%d", r); }
void UserData::setRoomLastBetCoin(int r, double c) {
  save()->setDoubleF("ROOM__LAST_BET_COIN_r%d", Coins::round(c), r);
}
int UserData::getRoomLastBetLine(int r) { return save()->getIntegerF("ROOM__LAST_BET_LINE_r%d", r); }
void UserData::setRoomLastBetLine(int r, int l) { save()->setIntegerF("ROOM__LAST_BET_LINE_r%d", l, r); }

// ---- timers and popups -----------------------------------------------------------------------

int UserData::getPopupSpecialWinLastShownTime(const std::string& type) {
  return save()->getIntegerF("ROOM__SPECIAL_WIN_SHARE_POPUP_LAST_SHOWN_TIME_%s", type);
}
void UserData::setPopupSpecialWinLastShownTime(const std::string& type, int t) {
  save()->setIntegerF("ROOM__SPECIAL_WIN_SHARE_POPUP_LAST_SHOWN_TIME_%s", t, type);
}
int UserData::getLastSpecialBonusTime() { return save()->getInteger("CACHE__SPECIAL_BONUS_TIME"); }
void UserData::setLastSpecialBonusTime(int t) { save()->setInteger("CACHE__SPECIAL_BONUS_TIME", t); }
// The moment is stored with kTimeOffset added, and getEnterRoomTime() adds the same offset to its
// own clock reading, so the two cancel out. Changing the constant would shift the result for
// moments already saved.
void UserData::resetEnterRoomTime() {
  save()->setInteger("CACHE__ENTER_ROOM_TIME", static_cast<int>(engine::Clock::now() + kTimeOffset));
}
int UserData::getEnterRoomTime() {
  const std::int64_t stored = save()->getInteger("CACHE__ENTER_ROOM_TIME");
  // The result is the time passed since resetEnterRoomTime() in whole hours, not the stored
  // moment: 7300 seconds / 3600 gives 2, and the rest is dropped.
  return static_cast<int>((engine::Clock::now() - stored + kTimeOffset) / 3600);
}
bool UserData::getMiniGameFinished(int r) { return save()->getBoolF("CACHE__MINIGAME_%d_FINISHED", r); }
void UserData::setMiniGameFinished(int r, bool f) { save()->setBoolF("CACHE__MINIGAME_%d_FINISHED", f, r); }
void UserData::setFacebookConnectPopupShow(bool s) { save()->setBool("POPUP__FACEBOOK_CONNECT_SHOWN", s); }
bool UserData::getFacebookConnectPopupShown() { return save()->getBool("POPUP__FACEBOOK_CONNECT_SHOWN"); }
void UserData::setAPShown(bool s) { save()->setBool("POPUP__AP_SHOWN", s); }
bool UserData::getAPShown() { return save()->getBool("POPUP__AP_SHOWN"); }
void UserData::setXSellLastShown(const std::string& d) { save()->setString("POPUP__XSELL_DISPLAY_LAST_MIDNIGHT_TIME", d); }
std::string UserData::getXSellLastShown() { return save()->getString("POPUP__XSELL_DISPLAY_LAST_MIDNIGHT_TIME"); }
// init() sets this back to 0, so the value does not carry over from one start to the next.
void UserData::setExitRoomPopup(int c) { save()->setInteger("POPUP__EXIT_ROOM_SHOWN", c); }
int UserData::getExitRoomPopup() { return save()->getInteger("POPUP__EXIT_ROOM_SHOWN"); }

// ---- promotions and coin shop ------------------------------------------------------------------

int UserData::getPromotionStandbyEndTime() { return save()->getInteger("PROMOTION__NEXT_CHECK_TIME"); }
void UserData::setPromotionStandbyEndTime(int t) { save()->setInteger("PROMOTION__NEXT_CHECK_TIME", t); }
int UserData::getPromotionActiveDuration() { return save()->getInteger("PROMOTION__VALID_TIME"); }
void UserData::setPromotionActiveDuration(int s) { save()->setInteger("PROMOTION__VALID_TIME", s); }
int UserData::getPromotionActiveEndTime() { return save()->getInteger("PROMOTION__END_TIME"); }
void UserData::setPromotionActiveEndTime(int t) { save()->setInteger("PROMOTION__END_TIME", t); }
int UserData::getPromotionActiveVersion() { return save()->getInteger("PROMOTION__VERSION"); }
void UserData::setPromotionActiveVersion(int v) { save()->setInteger("PROMOTION__VERSION", v); }
std::string UserData::getPromotionActiveProductId() { return save()->getString("PROMOTION__PRODUCT_ID"); }
void UserData::setPromotionActiveProductId(const std::string& p) { save()->setString("PROMOTION__PRODUCT_ID", p); }
bool UserData::getPromotionPurchased() { return save()->getBool("PROMOTION__PURCHASED"); }
void UserData::setPromotionPurchased(bool p) { save()->setBool("PROMOTION__PURCHASED", p); }
bool UserData::getPromotionOpenInCoinShop() { return save()->getBool("PROMOTION__OPEN_IN_COINSHOP"); }
void UserData::setPromotionOpenInCoinShop(bool o) { save()->setBool("PROMOTION__OPEN_IN_COINSHOP", o); }
// Leaves the flag for opening in the coin shop as it is; init() sets that one to true by itself.
void UserData::clearPromotion() {
  setPromotionActiveDuration(0);
  setPromotionActiveEndTime(0);
  setPromotionActiveVersion(0);
  setPromotionStandbyEndTime(0);
  setPromotionActiveProductId("");
  setPromotionPurchased(false);
}
int UserData::getCoinShopThemeId() { return save()->getInteger("COIN_SHOP__THEME_ID"); }
void UserData::setCoinShopThemeId(int id) {
  // Signalled at each call, even when the id stays the same, so resetData() causes a refresh too.
  DynamicCoinShop::setRefresh();
  save()->setInteger("COIN_SHOP__THEME_ID", id);
}
int UserData::getCoinShopThemeDLId() { return save()->getInteger("COIN_SHOP__THEME_DL_ID"); }
void UserData::setCoinShopThemeDLId(int id) { save()->setInteger("COIN_SHOP__THEME_DL_ID", id); }
std::string UserData::getCoinShopThemeDLUrl() { return save()->getString("COIN_SHOP__THEME_DL_URL"); }
void UserData::setCoinShopThemeDLUrl(const std::string& u) { save()->setString("COIN_SHOP__THEME_DL_URL", u); }

// ---- bulk routines -----------------------------------------------------------------------------

void UserData::resetData() {
  // Auto flush is off during the run, so the setters below do not write the file one by one and
  // the reset reaches it as a whole. The user id, the device id and the push tokens are not part
  // of the reset.
  GameSave* s = save();
  const bool autoFlush = s->getAutoFlush();
  s->setAutoFlush(false);
  engine::RefPtr<GameConfigs> c = config();

  setGameDataVersion(0);
  setLaunchTimes(0);
  setCancelRateUs(false);
  setNextRateUsLevel(0);
  setSpinTimes(0);
  setSettingMusic(true);
  setSettingSound(true);
  setSettingVibration(true);
  setHasNewbieBonus(true);
  setFbEmail("");
  setFbId("");
  setFbToken("");
  setFbUsername("");

  setExp(0.0);
  // Written directly: setUserLevel would skip a level equal to a stale stored one and
  // refuse a configuration without a default level.
  s->setInteger("USER__LEVEL", c->getDefaultUserLevel());
  setTotalCoin(static_cast<double>(c->getDefaultUserCoin()));
  setFreeSpin(0);
  setSettingRateUs(true);
  setFacebookConnectPopupShow(false);

  if (const engine::ValueVector* rooms = c->getGameRoomArray()) {
    // Read only after the default level has been written above, because it decides which rooms
    // open.
    const int level = getUserLevel();
    for (const engine::Value& room : *rooms) {
      if (!room.isDictionary()) continue;
      const int id = GameUtils::PlistReader::toInteger(room["gameRoomId"]);
      setRoomVersion(id, 0);
      setRoomLevel(id, 0);
      // A room that needs no download counts as downloaded from the start.
      setRoomDownloaded(id, !GameUtils::PlistReader::toBool(room["isDownloadNeeded"]));
      // With a default level of 1, a room that requires 1 becomes active, while for one that
      // requires 5 no status is written here.
      if (level >= GameUtils::PlistReader::toInteger(room["levelRequired"])) setRoomStatus(id, kRoomActive);
    }
  }

  setWinChancePurchaseCount(0);
  setHigherWinChanceSpinRemain(0);
  setLaunchGameSpinTimes(0);
  setFixedSpinResultFiveOfAKindRemain(c->getDefaultFixedResultFiveOfAKindMax());

  // Only the type is used, as part of the timer's key. A last shown time of 0 is the starting
  // value for each type the configuration lists.
  if (const engine::ValueMap* intervals = c->getDefaultSpecialWinShownNextInterval())
    for (const auto& [type, seconds] : *intervals) setPopupSpecialWinLastShownTime(type, 0);

  clearPromotion();
  setCoinShopThemeId(1);
  setOutOfCoinLastShownTime(0);

  s->setAutoFlush(autoFlush);
  // Flushes even if auto flush was off before the call, unlike updateUserAndRoomData(), which then
  // leaves the flush to its caller.
  s->flush();
}

void UserData::updateUserAndRoomData(std::int64_t coins, std::int64_t experience, const Json::Value& rooms) {
  GameSave* s = save();
  const bool autoFlush = s->getAutoFlush();
  s->setAutoFlush(false);
  engine::RefPtr<GameConfigs> c = config();
  // Asked once, so that the player's figures and the rooms' progress are treated alike throughout
  // the run. When it is false, the local coins, experience and room progress stay, while links,
  // versions, limits and promotion times are still taken over.
  const bool sync = syncAllowed();

  if (sync) {
    // Coins and experience arrive as whole hundredths: 12345 stands for 123.45.
    const double exp = Coins::fromHundredths(experience);
    setTotalCoin(Coins::fromHundredths(coins));
    setExp(exp);
    const int maxLevel = c->getDefaultUserLevelMax();
    // The level is derived from the experience: it starts at the default and climbs while the
    // total of the next level is reached. With a default of 1 and totals of 100 for level 2 and
    // 300 for level 3, 150 gives level 2 and exactly 300 gives level 3. The result may be lower
    // than the level stored before.
    int level = c->getDefaultUserLevel();
    while (level < maxLevel && exp >= static_cast<double>(c->getLevelTotalExp(level + 1))) ++level;
    s->setInteger("USER__LEVEL", level);
  }

  const engine::ValueVector* starLevels = c->getRoomLevelArray();
  const int starCount = starLevels ? static_cast<int>(starLevels->size()) : 0;
  // Only rooms of the configuration get keys: an answer listing unknown ids would grow the
  // profile, and every later write with it, without bound.
  std::set<int> configured;
  if (const engine::ValueVector* list = c->getGameRoomArray())
    for (const engine::Value& r : *list)
      if (r.isDictionary()) configured.insert(GameUtils::PlistReader::toInteger(r["gameRoomId"]));
  int roomCount = 0;
  // Without an array no room is touched and the count is stored as 0.
  if (rooms.isArray()) {
    for (const Json::Value& room : rooms) {
      if (!room.isObject()) continue;
      // A missing id reads as 0 and is accepted only if the configuration has a room 0.
      const int id = clampInt(jsonInt(room, "roomId"));
      if (configured.count(id) == 0) continue;
      ++roomCount;
      if (sync) {
        const int level = clampInt(jsonInt(room, "level"));
        // The same running sum as in getRoomMaxExp(), but for the level in the answer. That method
        // reads the stored level, which is not updated until further down and may still be the old
        // one.
        double cap = 0.0;
        for (int j = 0; j <= level && j < starCount; ++j) cap += GameUtils::PlistReader::toDouble((*starLevels)[j]);
        const double roomExp = Coins::fromHundredths(jsonInt(room, "experience"));
        const std::string status = jsonString(room, "status");
        // Does for server data what increaseRoomExp() does for local gains. With entries 100 and
        // 200, level 1 has a cap of 300, so an active room with 300.00 experience becomes
        // upgradeable. A room whose level has reached the star count has no further upgrade and
        // keeps the status from the answer.
        if (roomExp >= cap && status == kRoomActive && level < starCount)
          setRoomStatus(id, kRoomUpgradeable);
        else
          setRoomStatus(id, status);
        setRoomKeyAmount(id, clampInt(jsonInt(room, "keyAmount")));
        setRoomExperience(id, roomExp);
        setRoomLevel(id, level);
      }
      // From here on the fields describe the room and not the player's progress, so they are
      // written even when sync is false. A missing link is stored as an empty text and a missing
      // number as 0.
      setRoomDownloadLink(id, jsonString(room, "downloadLink"));
      setRoomDownloadLinkByte(id, clampInt(jsonInt(room, "downloadLinkBytes")));
      setRoomMinVersion(id, clampInt(jsonInt(room, "minVersion")));
      setRoomMinCoinsLimit(id, Coins::fromHundredths(jsonInt(room, "minCoinsLimit")));
      setRoomMinLevelLimit(id, clampInt(jsonInt(room, "minLevelLimit")));
      setRoomPromotionStart(id, clampInt(jsonInt(room, "promotionStart")));
      setRoomPromotionEnd(id, clampInt(jsonInt(room, "promotionEnd")));
      setRoomLatestVersion(id, clampInt(jsonInt(room, "version")));
    }
  }
  setRoomCount(roomCount);

  // Put back to its former state, not simply switched on. A caller that had auto flush off may be
  // collecting more writes, so these stay pending until it flushes.
  s->setAutoFlush(autoFlush);
  if (autoFlush) s->flush();
}
