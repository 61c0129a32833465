/*
 * Turns game actions into JSON requests for the game server and turns the answers back into engine
 * objects for the caller. A request method fills a data object, makeEnvelope() wraps it with its
 * code, and makeRequest() queues it on GameServerDispatcher with the code as tag. Every answer
 * enters through callback(), which picks a handler by that tag; the handler updates UserData or
 * calls the target kept in the request. Game results and room changes take a detour through
 * UserDataQueue, where a record stays until the server answers it with OK.
 */
#include "Classes/logic/round/Coins.h"
#include "Classes/network/GameServerHelper.h"

#include <cmath>
#include <cstdio>

#include "Classes/model/data/UserData.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerDispatcher.h"
#include "Classes/network/GameServerSceneListener.h"
#include "Classes/network/JsonHelper.h"
#include "Classes/network/NoticeData.h"
#include "Classes/network/data/AllowGiftSendObj.h"
#include "Classes/network/data/GameDataObj.h"
#include "Classes/network/data/GiftObj.h"
#include "Classes/network/data/ProductItemObj.h"
#include "Classes/network/data/RefArray.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/network/data/RefString.h"
#include "Classes/network/data/RoomObj.h"
#include "Classes/platform/AndroidUtils.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/store/ShopItemObj.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/ProductSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "libs/GameUtils/include/GameConfigs.h"

using J = JsonHelper;

namespace {

struct CodeEntry {
  const char* code;
  const char* path;
};

// Indexed directly by the request code constants such as USER__LOGIN, so the order of the rows
// must match those constants. The code text is also the request's tag, which callback() compares
// with literals: changing a text here without changing it there leaves that answer unhandled.
constexpr CodeEntry kCodes[] = {
    {"GAME__JOIN", "/game"},
    {"GAME__START", "/game"},
    {"GAME__UPDATE", "/game"},
    {"GAME__GET_INFO", "/game"},
    {"GAME__GET_ROUND_INFO", "/game"},
    {"GAME_RECORD__ADD", "/gamerecord"},
    {"GIFT__ACCEPT", "/gift"},
    {"GIFT__GET", "/gift"},
    {"GIFT__SEND", "/gift"},
    {"GIFT__DECLINE", "/gift"},
    {"GIFT__CHECK_ALLOW_SEND", "/gift"},
    {"INVITE__CREATE_INVITATION", "/invite"},
    {"INVITE__QUICK_GAME", "/invite"},
    {"INVITE__RESPOND", "/invite"},
    {"INVITE__GET_INVITATIONS", "/invite"},
    {"INVITE__GET_INVITATION_DETAIL", "/invite"},
    {"ITEM__GET", "/item"},
    {"ITEM__USE", "/item"},
    {"ITEM__PRODUCT_BUY", "/item"},
    {"ITEM__PRODUCT_LIST", "/item"},
    {"ITEM__GET_TIME_LIMIT_OFFERS", "/item"},
    {"NOTIFICATION_SEND", "/notice"},
    {"PURCHASE__VALIDATE", "/purchase"},
    {"RANK__FRIEND", "/rank"},
    {"RANK__SELF_SUMMARY", "/rank"},
    {"RANK__WORLD", "/rank"},
    {"USER__CHECK_ALIVE", "/user"},
    {"USER__KEEP_ALIVE", "/user"},
    {"USER__LOGIN", "/user"},
    {"USER__SIGNUP", "/user"},
    {"USER__FACEBOOK_CONNECT", "/user"},
    {"USER__UPDATE_PUSH_TOKEN", "/user"},
    {"PROFILE__GET", "/profile"},
    {"PROFILE__UPDATE", "/profile"},
    {"ROOM__LIST_GET", "/room"},
    {"ROOM__UPDATE", "/room"},
    {"CPI__REF_URI", "/cpi"},
};
constexpr int kCodeCount = static_cast<int>(sizeof kCodes / sizeof kCodes[0]);

// Function-local static, so it exists at first use whatever the initialisation order of other
// globals. An empty function means that the platform's own values are used.
std::function<GameServerHelper::DeviceFacts()>& deviceFactsSource() {
  static std::function<GameServerHelper::DeviceFacts()> source;
  return source;
}

std::function<bool()>& loginCheck() {
  static std::function<bool()> check;
  return check;
}

// The one place where a caller's function is run. Requests made without a target or function end
// here quietly, so the handlers need no check of their own.
void call(engine::Ref* target, const GameServerHelper::Callback& callback, engine::Ref* argument) {
  if (target != nullptr && callback) callback(target, argument);
}

// Wire amounts are whole hundredths; the device keeps doubles on the hundredth.
Json::Int64 hundredthsInteger(double value) { return static_cast<Json::Int64>(Coins::toHundredths(value)); }

bool resultIsOk(const Json::Value& root) { return J::getString(root, "result") == "OK"; }

// Null when no scene is running or the running scene does not implement the listener interface.
GameServerSceneListener* runningSceneListener() {
  return dynamic_cast<GameServerSceneListener*>(engine::Director::getInstance().getRunningScene());
}

// Gives an empty array, not null, when the key is absent or no array. Elements that are not
// objects are skipped.
engine::RefPtr<RefArray> productItems(const Json::Value& product, const char* key) {
  auto items = RefArray::create();
  if (const Json::Value* list = J::array(product, key)) {
    for (const Json::Value& e : *list) {
      if (!e.isObject()) continue;
      auto item = ProductItemObj::create();
      item->setItemId(J::getInt(e, "itemId"));
      item->setAmount(J::getInt(e, "amount"));
      items->addObject(item);
    }
  }
  return items;
}

// Fills the fields that both product lists share. The price stays the server's integer here;
// getItemListCallback() adds the dollar forms for in-app purchases.
engine::RefPtr<ShopItemObj> shopItem(const Json::Value& product) {
  auto item = ShopItemObj::create();
  item->setProductId(J::getInt(product, "productId"));
  item->setDescription(J::getString(product, "description"));
  item->setCurrency(J::getString(product, "currency"));
  item->setStatus(J::getString(product, "status"));
  item->setPrice(J::getInt(product, "price"));
  item->setProductContent(productItems(product, "items"));
  item->setBonusProduct(productItems(product, "bonusItem"));
  return item;
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

GameServerHelper* GameServerHelper::getInstance() {
  // adopt() takes over the reference that new created. The static keeps the helper until the
  // process ends, which the response lambdas rely on when they capture this.
  static engine::RefPtr<GameServerHelper> instance = engine::RefPtr<GameServerHelper>::adopt(new GameServerHelper());
  return instance.get();
}

std::string GameServerHelper::getGameServerRequestCode(int code) {
  // A code outside the table gives an empty text instead of reading past the array.
  return code >= 0 && code < kCodeCount ? kCodes[code].code : "";
}

std::string GameServerHelper::getGameServerRequestPath(int code) {
  return code >= 0 && code < kCodeCount ? kCodes[code].path : "";
}

std::string GameServerHelper::getServerUrl() {
  // The paths in kCodes begin with a slash, so trailing slashes of the setting are stripped; a
  // setting ending in "//" would otherwise join with "/gift" as "///gift".
  std::string url =
      engine::ProductSettings::getInstance()->getString("serverUrl", engine::ProductSettings::kDefaultServerUrl);
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

void GameServerHelper::setDeviceFactsSource(std::function<DeviceFacts()> source) {
  deviceFactsSource() = std::move(source);
}

void GameServerHelper::setLoginCheck(std::function<bool()> isLoggedIn) { loginCheck() = std::move(isLoggedIn); }

GameServerHelper::DeviceFacts GameServerHelper::deviceFacts() {
  // An injected source replaces all the platform queries; setting an empty function brings them
  // back.
  if (deviceFactsSource()) return deviceFactsSource()();
  return DeviceFacts{AndroidUtils::getUUID(), AndroidUtils::getAppVersion(), AndroidUtils::getOsVersion(),
                     AndroidUtils::getDeviceName()};
}

bool GameServerHelper::isLoggedIn() {
  return loginCheck() ? loginCheck()() : FacebookHelper::getInstance()->isLoggedIn();
}

Json::Value GameServerHelper::makeEnvelope(int code, const Json::Value& data) {
  // The body of every game-server request has this shape: the code text beside a data object, for
  // example requestCode "GIFT__GET" with the device and user ids in data.
  Json::Value envelope(Json::objectValue);
  envelope["requestCode"] = getGameServerRequestCode(code);
  envelope["data"] = data;
  return envelope;
}

Json::Value GameServerHelper::userData() const {
  // Built anew for each request, so a user id stored by a sign-up or login answer is in the very
  // next request.
  Json::Value data(Json::objectValue);
  data["deviceId"] = deviceFacts().deviceId;
  data["userId"] = UserData::getInstance()->getUserId();
  return data;
}

void GameServerHelper::makeRequest(int queueType, int code, const Json::Value& envelope, engine::Ref* target,
                                   Callback callback) {
  // Serialised once, here. The finished text is also what the dispatcher compares to recognise a
  // repeated request, so later changes to the envelope have no effect.
  const std::string body = JsonHelper::writeJson(envelope);
  auto request = engine::HttpRequest::create();
  request->setUrl(getServerUrl() + getGameServerRequestPath(code));
  request->setRequestType(engine::HttpRequest::Type::Post);
  request->setHeaders({"Content-Type: application/json; charset=utf-8", "Expect:",
                       "User-Agent: " + UserData::getInstance()->getUserAgent()});
  request->setResponseCallback(this, [this](engine::HttpClient* sender, engine::HttpResponse* response) {
    this->callback(sender, response);
  });
  request->setRequestData(body);
  // Without both parts no record is attached; the answer is still handled by its tag, but nobody
  // is called, and the dispatcher does not merge such a request with an equal one.
  if (target != nullptr && callback) request->setUserData(GameServerCallback::create(target, std::move(callback)));
  // The tag is the only link between this request and its handler in callback().
  request->setTag(getGameServerRequestCode(code));
  GameServerDispatcher::getInstance()->push(queueType, std::move(request));
}

// ---- requests ---------------------------------------------------------------------------------

void GameServerHelper::login(engine::Ref* target, Callback callback) {
  const DeviceFacts facts = deviceFacts();
  UserData* profile = UserData::getInstance();
  // A player without an id signs up first. Both requests go into the top queue in this order, but
  // the login does not wait for the sign-up's answer, and so it identifies the player by device id
  // and carries no user id.
  if (profile->getUserId() == 0) {
    Json::Value signup(Json::objectValue);
    signup["deviceId"] = facts.deviceId;
    signup["platform"] = "ANDROID";
    makeRequest(GameServerDispatcher::kTop, USER__SIGNUP, makeEnvelope(USER__SIGNUP, signup));
  }
  Json::Value data(Json::objectValue);
  data["deviceId"] = facts.deviceId;
  data["appVersion"] = facts.appVersion;
  data["osVersion"] = facts.osVersion;
  data["deviceType"] = facts.deviceModel;
  const std::string fbId = profile->getFbId();
  const std::string fbToken = profile->getFbToken();
  // The id and the token are sent only as a pair; with one of them missing the login goes out as a
  // plain device login.
  if (!fbId.empty() && !fbToken.empty()) {
    data["facebookId"] = fbId;
    data["facebookAccessToken"] = fbToken;
  }
  makeRequest(GameServerDispatcher::kTop, USER__LOGIN, makeEnvelope(USER__LOGIN, data), target, std::move(callback));
}

void GameServerHelper::facebookConnect(const std::string& facebookId, const std::string& userName,
                                       const std::string& accessToken, engine::Ref* target, Callback callback) {
  UserData* profile = UserData::getInstance();
  Json::Value data(Json::objectValue);
  data["deviceId"] = deviceFacts().deviceId;
  data["facebookId"] = facebookId;
  data["facebookAccessToken"] = accessToken;
  data["userName"] = userName;
  // Local progress goes along with the connection. Amounts travel as whole hundredths, so 12.34
  // coins are sent as 1234.
  data["coin"] = hundredthsInteger(profile->getTotalCoin());
  data["experience"] = hundredthsInteger(profile->getExp());
  Json::Value rooms(Json::arrayValue);
  // The rooms come from the game's configuration, not from the profile, so each configured room is
  // listed, including locked ones. Without a configuration roomList is an empty array.
  if (const engine::ValueVector* configured = GameUtils::GameConfigs::getInstance(true)->getGameRoomArray()) {
    for (const engine::Value& room : *configured) {
      const int id = room["gameRoomId"].asInt();
      const std::string status = profile->getRoomStatus(id);
      Json::Value entry(Json::objectValue);
      entry["roomId"] = id;
      entry["experience"] = hundredthsInteger(profile->getRoomExperience(id));
      entry["level"] = profile->getRoomLevel(id);
      // An upgradeable room counts as unlocked just like an active one; any other status is sent
      // as false.
      entry["unlock"] = status == UserData::kRoomActive || status == UserData::kRoomUpgradeable;
      rooms.append(entry);
    }
  }
  data["roomList"] = rooms;
  makeRequest(GameServerDispatcher::kTop, USER__FACEBOOK_CONNECT, makeEnvelope(USER__FACEBOOK_CONNECT, data), target,
              std::move(callback));
}

void GameServerHelper::submitPushToken(const std::string& token) {
  UserData* profile = UserData::getInstance();
  // A token equal to the stored one is not sent again, which lets the login and sign-up handlers
  // call this after every answer without causing repeated traffic.
  if (token.empty() || token == profile->getPushToken()) return;
  profile->setPushToken(token);
  Json::Value data(Json::objectValue);
  data["deviceId"] = deviceFacts().deviceId;
  data["pushToken"] = token;
  makeRequest(GameServerDispatcher::kTop, USER__UPDATE_PUSH_TOKEN, makeEnvelope(USER__UPDATE_PUSH_TOKEN, data));
}

void GameServerHelper::pushTokenReceived(const std::string& token) {
  if (token.empty()) return;
  UserData* profile = UserData::getInstance();
  // Remembered even when it cannot be sent yet. Without a user id the token waits here until
  // signupCallback() or loginCallback() submits it.
  profile->setNewPushToken(token);
  if (profile->getUserId() != 0) submitPushToken(token);
}

void GameServerHelper::submitProfileUpdate(double coinGain, double expGain, int roomId, double roomExperience,
                                           std::int64_t transactionId) {
  // Called by the dispatcher for a stored profile record. No target is attached, because
  // profileUpdateCallback() settles the record itself.
  Json::Value data = userData();
  data["type"] = "UPDATE_GAME_RESULT";
  // std::int64_t and Json::Int64 may be different types of the same width; the cast picks one JSON
  // constructor without ambiguity.
  data["transactionId"] = static_cast<Json::Int64>(transactionId);
  // whole hundredths, sent as reals
  data["expGain"] = static_cast<double>(Coins::toHundredths(expGain));
  data["coinGain"] = static_cast<double>(Coins::toHundredths(coinGain));
  // A gain that belongs to no room has an id of 0 or less and is sent without roomList. Otherwise
  // the list holds this one room, with experience 2.5 sent as 250.0.
  if (roomId > 0) {
    Json::Value room(Json::objectValue);
    room["roomId"] = roomId;
    room["experience"] = static_cast<double>(Coins::toHundredths(roomExperience));
    Json::Value list(Json::arrayValue);
    list.append(room);
    data["roomList"] = list;
  }
  makeRequest(GameServerDispatcher::kNormal, PROFILE__UPDATE, makeEnvelope(PROFILE__UPDATE, data));
}

void GameServerHelper::submitRoomUpdate(int roomId, const std::string& unlockStatus, bool isUnlock) {
  // Called by the dispatcher for a stored room record; game code records the change with
  // updateRoom() instead, so that it survives a lost connection.
  Json::Value data = userData();
  data["roomId"] = roomId;
  data["isUnlock"] = isUnlock;
  data["unlockStatus"] = unlockStatus;
  makeRequest(GameServerDispatcher::kNormal, ROOM__UPDATE, makeEnvelope(ROOM__UPDATE, data));
}

void GameServerHelper::getGift(engine::Ref* target, Callback callback) {
  // Without a user id nothing is queued and the callback is never called, so a caller must not
  // wait for it.
  if (UserData::getInstance()->getUserId() == 0) return;
  makeRequest(GameServerDispatcher::kNormal, GIFT__GET, makeEnvelope(GIFT__GET, userData()), target,
              std::move(callback));
}

void GameServerHelper::sendGift(const std::vector<std::string>& facebookIds, int productId, engine::Ref* target,
                                Callback callback) {
  Json::Value data = userData();
  data["productId"] = productId;
  Json::Value ids(Json::arrayValue);
  for (const auto& id : facebookIds) ids.append(id);
  data["receviceFacebookIds"] = ids;
  makeRequest(GameServerDispatcher::kNormal, GIFT__SEND, makeEnvelope(GIFT__SEND, data), target,
              std::move(callback));
}

void GameServerHelper::acceptGift(const std::vector<int>& giftIds, engine::Ref* target, Callback callback) {
  Json::Value data = userData();
  // All ids go in one request, and acceptGiftCallback() treats them as a whole: one failed gift
  // keeps the callback from running.
  Json::Value ids(Json::arrayValue);
  for (int id : giftIds) ids.append(id);
  data["giftIds"] = ids;
  makeRequest(GameServerDispatcher::kNormal, GIFT__ACCEPT, makeEnvelope(GIFT__ACCEPT, data), target,
              std::move(callback));
}

void GameServerHelper::declineGift(int giftId) {
  Json::Value data = userData();
  // The same array form as in acceptGift(), with a single element. No target is attached, so the
  // caller gets no word of the outcome.
  Json::Value ids(Json::arrayValue);
  ids.append(giftId);
  data["giftIds"] = ids;
  makeRequest(GameServerDispatcher::kNormal, GIFT__DECLINE, makeEnvelope(GIFT__DECLINE, data));
}

void GameServerHelper::checkGiftAllowSend(const std::vector<std::string>& facebookIds, engine::Ref* target,
                                          Callback callback) {
  Json::Value data = userData();
  Json::Value ids(Json::arrayValue);
  for (const auto& id : facebookIds) ids.append(id);
  data["receviceFacebookIds"] = ids;
  makeRequest(GameServerDispatcher::kNormal, GIFT__CHECK_ALLOW_SEND, makeEnvelope(GIFT__CHECK_ALLOW_SEND, data),
              target, std::move(callback));
}

void GameServerHelper::getItemList(const std::string& productType, engine::Ref* target, Callback callback) {
  // Taken once because both the device id and the app version are needed; userData() would query
  // the device a second time.
  const DeviceFacts facts = deviceFacts();
  Json::Value data(Json::objectValue);
  data["deviceId"] = facts.deviceId;
  data["userId"] = UserData::getInstance()->getUserId();
  Json::Value types(Json::arrayValue);
  types.append(productType);
  data["pType"] = types;
  data["version"] = facts.appVersion;
  makeRequest(GameServerDispatcher::kNormal, ITEM__PRODUCT_LIST, makeEnvelope(ITEM__PRODUCT_LIST, data), target,
              std::move(callback));
}

void GameServerHelper::getInGameItemList(engine::Ref* target, Callback callback) {
  getItemList("", target, std::move(callback));
}

void GameServerHelper::buyItem(int productId, engine::Ref* target, Callback callback) {
  // The answer reaches the callback as the server's result text, so the caller has to compare it
  // with "OK" before granting anything.
  Json::Value data = userData();
  data["productId"] = productId;
  makeRequest(GameServerDispatcher::kNormal, ITEM__PRODUCT_BUY, makeEnvelope(ITEM__PRODUCT_BUY, data), target,
              std::move(callback));
}

void GameServerHelper::getMyItems(int kinds) {
  Json::Value data = userData();
  Json::Value types(Json::arrayValue);
  // kinds is a bit mask and each set bit adds its name: kProfileItem | kConsumable sends
  // PROFILE_ITEM and CONSUMABLE, while 0 sends an empty array.
  if (kinds & kProfileItem) types.append("PROFILE_ITEM");
  if (kinds & kEquipment) types.append("EQUIPMENT");
  if (kinds & kConsumable) types.append("CONSUMABLE");
  data["iType"] = types;
  makeRequest(GameServerDispatcher::kNormal, ITEM__GET, makeEnvelope(ITEM__GET, data));
}

void GameServerHelper::useItem(int itemId, int amount) {
  Json::Value data = userData();
  data["itemId"] = itemId;
  data["amount"] = amount;
  makeRequest(GameServerDispatcher::kNormal, ITEM__USE, makeEnvelope(ITEM__USE, data));
}

void GameServerHelper::getPromotion(engine::Ref* target, Callback callback) {
  // The callback receives a dictionary that holds the result text, and the offer's details only
  // when that text is "OK".
  makeRequest(GameServerDispatcher::kNormal, ITEM__GET_TIME_LIMIT_OFFERS,
              makeEnvelope(ITEM__GET_TIME_LIMIT_OFFERS, userData()), target, std::move(callback));
}

void GameServerHelper::submitRefUri(const std::string& uri) {
  Json::Value data = userData();
  data["refUri"] = uri;
  data["extraInfo"] = "";
  makeRequest(GameServerDispatcher::kNormal, CPI__REF_URI, makeEnvelope(CPI__REF_URI, data));
}

void GameServerHelper::profileUpdate(double coinChange, double expGain, int roomId, double roomExperienceAdded) {
  // Nothing is sent from here. While the player is logged in the gain becomes a record in
  // UserDataQueue, which the dispatcher sends later; while logged out it is not recorded at all.
  if (!isLoggedIn()) return;
  UserDataQueue::getInstance()->insertProfile(roomId, roomExperienceAdded, coinChange, expGain);
}

void GameServerHelper::updateRoom(int roomId, const std::string& action, bool isUnlock) {
  // Recorded without a login check, unlike profileUpdate(), and sent when the dispatcher takes it
  // from the queue.
  UserDataQueue::getInstance()->insertRoom(roomId, action, isUnlock);
}

// Fetches a picture from the given address itself, not from the game server, so it bypasses
// makeRequest(): a plain GET without envelope or JSON headers. The low queue lets game requests go
// first.
void GameServerHelper::xseIcon(engine::Ref* target, const std::string& url, int row, Callback callback) {
  (void)row;
  auto request = engine::HttpRequest::create();
  request->setUrl(url);
  request->setRequestType(engine::HttpRequest::Type::Get);
  request->setResponseCallback(this, [this](engine::HttpClient* sender, engine::HttpResponse* response) {
    this->callback(sender, response);
  });
  if (target != nullptr && callback) request->setUserData(GameServerCallback::create(target, std::move(callback)));
  request->setTag("XSE");
  // Limits how large an answer may grow, since the address is passed in and the whole picture is
  // held in memory.
  request->setMaxResponseBytes(kMaxIconBytes);
  GameServerDispatcher::getInstance()->push(GameServerDispatcher::kLow, std::move(request));
}

// ---- answers -------------------------------------------------------------------------------------

void GameServerHelper::callback(engine::HttpClient*, engine::HttpResponse* response) {
  // Entry point for the answers to all requests made here. The request comes back with the
  // response, and its tag and user data tell which handler to run and whom to call.
  if (response == nullptr || response->getHttpRequest() == nullptr) return;
  engine::HttpRequest* request = response->getHttpRequest();
  const std::string& tag = request->getTag();
  // Apart from the offline records, a failed request ends here without a word to its target;
  // callers that show a waiting state need their own way out of it.
  if (!response->isSucceed()) {
    // An offline record without an answer goes back to waiting, after a growing delay.
    if (tag == "PROFILE__UPDATE" || tag == "ROOM__UPDATE") GameServerDispatcher::getInstance()->userDataRequestFailed();
    return;
  }
  const std::string body = response->getResponseDataString();
  const auto* record = dynamic_cast<const GameServerCallback*>(request->getUserData());
  // A raw pointer is enough: the request holds the record, and the record retains the target for
  // as long as the answer is being handled.
  engine::Ref* target = record ? record->getTarget() : nullptr;
  // A named empty function, so that cb can be a reference in both cases and the stored function is
  // not copied.
  const Callback noCallback;
  const Callback& cb = record ? record->getFunction() : noCallback;
  const GameServerDispatcher* dispatcher = GameServerDispatcher::getInstance();
  // A request without a target counts as live, because isCanceled() is false for null.
  const bool live = !dispatcher->isCanceled(target);

  // The sign-up and offline-record handlers work on stored data and have no target, so cancelling
  // cannot stop them. Where live is tested, the whole handler is skipped: a login whose target was
  // cancelled does not update the profile either. A tag without a branch is ignored.
  if (tag == "USER__SIGNUP") {
    signupCallback(body);
  } else if (tag == "USER__LOGIN") {
    if (live) loginCallback(body, target, cb);
  } else if (tag == "GIFT__SEND") {
    if (live) sendGiftCallback(body, target, cb);
  } else if (tag == "GIFT__GET") {
    if (live) getGiftCallback(body, target, cb);
  } else if (tag == "GIFT__ACCEPT") {
    if (live) acceptGiftCallback(body, target, cb);
  } else if (tag == "USER__FACEBOOK_CONNECT") {
    if (live) facebookConnectCallback(body, target, cb);
  } else if (tag == "ITEM__PRODUCT_LIST") {
    if (live) getItemListCallback(body, target, cb);
  } else if (tag == "ITEM__PRODUCT_BUY") {
    if (live) buyItemCallback(body, target, cb);
  } else if (tag == "ITEM__GET") {
    getMyItemsCallback(body);
  } else if (tag == "PROFILE__UPDATE") {
    profileUpdateCallback(body);
  } else if (tag == "ROOM__UPDATE") {
    roomUpdateCallback(body);
  } else if (tag == "GIFT__CHECK_ALLOW_SEND") {
    checkGiftAllowSendCallBack(body, target, cb);
  } else if (tag == "XSE") {
    if (live) xseIconCallback(response, target, cb);
  } else if (tag == "ITEM__GET_TIME_LIMIT_OFFERS") {
    getPromotionCallback(body, target, cb);
  }
}

void GameServerHelper::signupCallback(const std::string& body) {
  const Json::Value root = J::parseJson(body);
  const std::string result = J::getString(root, "result");
  const Json::Value* data = J::object(root, "data");
  // A device that already has an account is as good as a new sign-up, provided the answer carries
  // data to read the id from.
  if (!(result == "OK" || (result == "USER__SIGNUP_TO_EXIST_ACCOUNT" && data != nullptr))) return;
  // a user id that is missing or not an integer is not stored as 0
  auto userId = data ? J::intOf(J::member(*data, "userId")) : std::nullopt;
  if (!userId) return;
  UserData* profile = UserData::getInstance();
  profile->setUserId(*userId);
  profile->setDeviceId(deviceFacts().deviceId);
  // A token that arrived before the id was known was only remembered by pushTokenReceived(); now
  // it can be submitted.
  const std::string token = profile->getNewPushToken();
  if (!token.empty()) submitPushToken(token);
}

void GameServerHelper::loginCallback(const std::string& body, engine::Ref* target, const Callback& callback) {
  // Created before the answer is read, so the callback gets an object even after a refused or
  // unreadable answer; its fields then keep their initial values.
  auto game = GameDataObj::create();
  auto rooms = RoomListObj::create();
  const Json::Value root = J::parseJson(body);
  const Json::Value* data = J::object(root, "data");
  if (resultIsOk(root) && data != nullptr) {
    UserData* profile = UserData::getInstance();
    const Json::Value* user = J::object(*data, "profile");
    // The server's user id replaces the stored one only while the player is logged in. Otherwise
    // the id from the sign-up stays.
    if (isLoggedIn() && user != nullptr) {
      if (auto id = J::intOf(J::member(*user, "userId"))) profile->setUserId(*id);
    }
    profile->setDeviceId(deviceFacts().deviceId);
    // a token that came while the player had no id yet, or that never reached the server
    if (profile->getUserId() != 0) submitPushToken(profile->getNewPushToken());
    auto coin = user ? J::int64Of(J::member(*user, "coin")) : std::nullopt;
    auto experience = user ? J::int64Of(J::member(*user, "experience")) : std::nullopt;
    const Json::Value* roomList = user ? J::array(*user, "roomList") : nullptr;
    // All three must be present and readable, or none is applied: an answer with coins but no room
    // list leaves the stored progress untouched. The game and room details below are skipped with
    // it.
    if (coin && experience && roomList != nullptr) {
      profile->updateUserAndRoomData(*coin, *experience, *roomList);
      game->setForceUpdate(J::textOf(J::member(*data, "forceUpdate")));
      const Json::Value& gameRes = J::member(*data, "gameRes");
      game->setDownloadLink(J::getString(gameRes, "downloadLink"));
      game->setMinVersion(J::getInt(gameRes, "minVersion"));
      game->setVersion(J::getInt(gameRes, "version"));
      // With an empty list no room object is attached to the game data, so a receiver must be
      // ready for its absence.
      if (!roomList->empty()) {
        for (const Json::Value& e : *roomList) {
          if (!e.isObject()) continue;
          auto room = RoomObj::create();
          room->setRoomId(J::getInt(e, "roomId"));
          room->setDownloadLink(J::getString(e, "downloadLink"));
          room->setDownloadLinkBytes(static_cast<float>(J::getInt64(e, "downloadLinkBytes")));
          room->setMinVersion(J::getInt(e, "minVersion"));
          // Converted from the wire's hundredths, so 250000 becomes 2500 coins. Levels and key
          // amounts are plain integers and are not converted.
          room->setMinCoinsLimit(Coins::fromHundredths(J::getInt64(e, "minCoinsLimit")));
          room->setMinLevelLimit(J::getInt(e, "minLevelLimit"));
          room->setKeyAmount(J::getInt(e, "keyAmount"));
          room->setPromotionStart(J::getInt(e, "promotionStart"));
          room->setPromotionEnd(J::getInt(e, "promotionEnd"));
          room->setVersion(J::getInt(e, "version"));
          room->setStatus(J::getString(e, "status"));
          room->setExperience(Coins::fromHundredths(J::getInt64(e, "experience")));
          room->setLevel(J::getInt(e, "level"));
          rooms->getRoomList()->addObject(room);
        }
        game->setRoomListObj(rooms);
      }
    }
  }
  call(target, callback, game.get());
}

void GameServerHelper::facebookConnectCallback(const std::string& body, engine::Ref* target,
                                               const Callback& callback) {
  const Json::Value root = J::parseJson(body);
  const std::string result = J::getString(root, "result");
  const Json::Value* data = J::object(root, "data");
  // Stays false for a refusal or an unreadable answer too, so the callback then hears "NEW_USER".
  bool existing = false;
  // An account that already exists is a success here: its data is taken over just as after "OK".
  if ((result == "OK" || result == "USER__FACEBOOK_ACCOUNT_ALREADY_EXISTS") && data != nullptr) {
    UserData* profile = UserData::getInstance();
    if (auto id = J::intOf(J::member(*data, "userId"))) profile->setUserId(*id);
    auto coin = J::int64Of(J::member(*data, "coin"));
    auto experience = J::int64Of(J::member(*data, "experience"));
    const Json::Value* roomList = J::array(*data, "roomList");
    if (coin && experience && roomList != nullptr) {
      profile->updateUserAndRoomData(*coin, *experience, *roomList);
      // Only after the profile has been updated, since the scene is told to show the new values.
      if (GameServerSceneListener* scene = runningSceneListener()) scene->refreshAfterServerSync();
    }
    // The answer's content decides, not its result text: even after "OK", a coin amount together
    // with a room list makes this an existing user.
    existing = coin.has_value() && roomList != nullptr;
  }
  // The temporary string lives until the call returns; a target that wants it longer has to retain
  // it.
  call(target, callback, RefString::create(existing ? "EXISTING_USER" : "NEW_USER").get());
}

void GameServerHelper::getGiftCallback(const std::string& body, engine::Ref* target, const Callback& callback) {
  const Json::Value root = J::parseJson(body);
  const Json::Value* data = J::object(root, "data");
  // Without data the callback is not called. With data but no gift list it is called with an empty
  // array, which means that there are no gifts.
  if (data == nullptr) return;
  auto gifts = RefArray::create();
  if (const Json::Value* list = J::array(*data, "gifts")) {
    for (const Json::Value& e : *list) {
      if (!e.isObject()) continue;
      auto gift = GiftObj::create();
      gift->setGiftId(J::getInt(e, "giftId"));
      const Json::Value* items = J::array(e, "productItem");
      // Only the first product of a gift is read. A gift without products falls back to the shared
      // JSON null, so the getters below return their defaults and the gift is still listed.
      const Json::Value& first = items != nullptr && !items->empty() ? (*items)[0] : Json::Value::nullSingleton();
      // Hundredths are cut to whole units by integer division: 1250 becomes 12, and the rest is
      // dropped.
      gift->setAmount(static_cast<int>(J::getInt64(first, "amount") / 100));
      gift->setType(J::getString(first, "type"));
      gift->setSenderFacebookId(J::getString(e, "senderFacebookId"));
      gift->setSenderName(J::getString(e, "senderUsername"));
      gifts->addObject(gift);
    }
  }
  call(target, callback, gifts.get());
}

void GameServerHelper::sendGiftCallback(const std::string&, engine::Ref* target, const Callback& callback) {
  // The body is not read; the call tells the target only that an answer came, not whether the
  // gifts were sent.
  call(target, callback, nullptr);
}

void GameServerHelper::acceptGiftCallback(const std::string& body, engine::Ref* target, const Callback& callback) {
  const Json::Value root = J::parseJson(body);
  const Json::Value* data = J::object(root, "data");
  // The callback carries no argument, so being called is itself the sign of success. A refusal
  // therefore has to stay silent, and so does a partial failure, such as a failed list holding one
  // id.
  if (!resultIsOk(root) || data == nullptr) return;
  const Json::Value& failed = J::member(*data, "failed");
  // "no elements": absent, null or an empty array; anything else counts as failures
  if (!(failed.isNull() || (failed.isArray() && failed.empty()))) return;
  call(target, callback, nullptr);
}

void GameServerHelper::checkGiftAllowSendCallBack(const std::string& body, engine::Ref* target,
                                                  const Callback& callback) {
  const Json::Value root = J::parseJson(body);
  const Json::Value* data = J::object(root, "data");
  // Null tells the target that the answer had no data. An answer with data but no permissions
  // gives an empty dictionary instead.
  if (data == nullptr) {
    call(target, callback, nullptr);
    return;
  }
  auto permissions = RefDictionary::create();
  if (const Json::Value* result = J::object(*data, "result")) {
    for (auto it = result->begin(); it != result->end(); ++it) {
      auto allow = AllowGiftSendObj::create();
      // Booleans count as they are and numbers are true unless 0, so true and 1 allow sending; a
      // value that cannot be read as a number does not.
      allow->setIsAllow(it->isBool() ? it->asBool() : (J::numberOf(*it).value_or(0.0) != 0.0));
      permissions->setObject(it.name(), allow);
    }
  }
  call(target, callback, permissions.get());
}

void GameServerHelper::getItemListCallback(const std::string& body, engine::Ref* target, const Callback& callback) {
  const Json::Value root = J::parseJson(body);
  const Json::Value* data = J::object(root, "data");
  if (data == nullptr) {
    call(target, callback, nullptr);
    return;
  }
  UserData* profile = UserData::getInstance();
  int themeId = 1;
  std::string themeUrl;
  auto announcedTheme = J::intOf(J::member(*data, "themeId"));
  const Json::Value& announcedUrl = J::member(*data, "themeDownloadUrl");
  // An announced theme is accepted only if the theme in use is also the last one noted for
  // download. With both at 3, an announced 5 is noted with its address; with 3 in use and 5 noted,
  // the entry goes back to theme 1 without an address.
  if (announcedTheme && announcedUrl.isString() &&
      profile->getCoinShopThemeId() == profile->getCoinShopThemeDLId()) {
    themeId = *announcedTheme;
    themeUrl = announcedUrl.asString();
  }
  profile->setCoinShopThemeDLId(themeId);
  profile->setCoinShopThemeDLUrl(themeUrl);

  auto products = RefArray::create();
  // In-game products come first in the array and in-app purchases after them, each group in the
  // server's order.
  if (const Json::Value* inGame = J::array(*data, "inGameProduct")) {
    for (const Json::Value& e : *inGame) {
      if (e.isObject()) products->addObject(shopItem(e));
    }
  }
  if (const Json::Value* inApp = J::array(*data, "inAppPurchase")) {
    for (const Json::Value& e : *inApp) {
      if (!e.isObject()) continue;
      auto item = shopItem(e);
      // The price is in hundredths of a dollar: 499 gives 4.99 as a number and "$4.99" as text.
      // Even the largest int makes only 12 characters, so the buffer has ample room.
      const int price = J::getInt(e, "price");
      item->setAppleProductId(J::getString(e, "vendorProductId"));
      item->setItemType(J::getString(e, "type"));
      item->setPriceInUs(static_cast<float>(price / 100.0));
      char text[48];
      std::snprintf(text, sizeof text, "$%.2f", price / 100.0);
      item->setPriceString(text);
      item->setDefaultChoice(J::getInt(e, "defaultChoice"));
      item->setIsPromote(J::getBool(e, "isPromote"));
      products->addObject(item);
    }
  }
  call(target, callback, products.get());
}

void GameServerHelper::buyItemCallback(const std::string& body, engine::Ref* target, const Callback& callback) {
  const Json::Value root = J::parseJson(body);
  // The result text is passed on unjudged, refusals included, so the target can tell the reasons
  // apart.
  call(target, callback, RefString::create(J::getString(root, "result")).get());
}

void GameServerHelper::getMyItemsCallback(const std::string& body) { (void)J::parseJson(body); }

void GameServerHelper::useItemCallback(const std::string& body) { (void)J::parseJson(body); }

void GameServerHelper::profileUpdateCallback(const std::string& body) {
  const Json::Value root = J::parseJson(body);
  if (resultIsOk(root)) {
    // Ends the retry delay first, then removes the record, so the next stored one can go out on
    // the following tick. Until this point the record stays in the queue, and a lost answer means
    // it is sent again.
    GameServerDispatcher::getInstance()->userDataRequestAnswered();
    UserDataQueue::getInstance()->deleteFromQueue();
  } else {
    // a refusal goes out again too, after the same growing pause as a request without an
    // answer, so a server that keeps refusing is not asked once a frame
    GameServerDispatcher::getInstance()->userDataRequestFailed();
  }
}

// Room records share the queue, the lock and the retry delay with profile records, so their
// answers settle the same way.
void GameServerHelper::roomUpdateCallback(const std::string& body) { profileUpdateCallback(body); }

void GameServerHelper::getPromotionCallback(const std::string& body, engine::Ref* target, const Callback& callback) {
  const Json::Value root = J::parseJson(body);
  auto offer = RefDictionary::create();
  const std::string result = J::textOf(J::member(root, "result"));
  // Set for every answer, so the target can check it before reading the other entries, which exist
  // only after "OK".
  offer->setString("result", result);
  if (result == "OK") {
    const Json::Value& data = J::member(root, "data");
    offer->setString("vendorProductId", J::textOf(J::member(data, "vendorProductId")));
    // The dictionary entries are texts, so 64-bit times are written out in decimal and keep all
    // their digits.
    offer->setString("nextCheckTime", std::to_string(J::getInt64(data, "nextCheckTime")));
    offer->setString("validTime", std::to_string(J::getInt64(data, "validTime")));
    offer->setString("downloadUrl", J::textOf(J::member(data, "downloadUrl")));
    offer->setString("version", J::textOf(J::member(data, "version")));
  }
  call(target, callback, offer.get());
}

void GameServerHelper::xseIconCallback(engine::HttpResponse* response, engine::Ref* target,
                                       const Callback& callback) {
  // Stricter than the success check in callback(): only status 200 is taken as a picture. For any
  // other status the target is not called.
  if (response == nullptr || response->getResponseCode() != 200) return;
  const auto& bytes = response->getResponseData();
  const std::string url = response->getHttpRequest() ? response->getHttpRequest()->getUrl() : std::string();
  auto texture = engine::Texture2D::createWithData(bytes.data(), bytes.size(), url);
  if (!texture) return;  // not an image: the row stays without it
  auto icon = RefDictionary::create();
  // The requested address tells the target which picture this is, as the row given to xseIcon() is
  // not carried along.
  icon->setString("requestUrl", url);
  icon->setObject("texture", texture);
  // The picture as it came, for a cache on the device.
  icon->setString("data", std::string(bytes.begin(), bytes.end()));
  // The dictionary is released when this returns, so a target that needs the texture later has to
  // retain it during the call.
  call(target, callback, icon.get());
}
