#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "Classes/network/GameServerCallback.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The game-server client: builds every request (a JSON envelope with the request code and
// a "data" object, posted to the server address followed by the code's path), queues it
// on GameServerDispatcher, and handles every answer on its way back (callback and the
// answer handlers), which update the profile and the offline queue and call the caller's
// callback with small data objects.
//
// The server address, with its scheme, is the product setting "serverUrl". Device facts
// (device id, versions, model) come from the Java half unless a test replaces them.
//
// Process-wide engine object, created on first getInstance() and kept for the process; it
// is the response target of every request it makes. Main thread only.
class GameServerHelper : public engine::Ref {
 public:
  using Callback = GameServerCallback::Function;

  enum GameServerRequestCode {
    GAME__JOIN = 0,
    GAME__START,
    GAME__UPDATE,
    GAME__GET_INFO,
    GAME__GET_ROUND_INFO,
    GAME_RECORD__ADD,
    GIFT__ACCEPT,
    GIFT__GET,
    GIFT__SEND,
    GIFT__DECLINE,
    GIFT__CHECK_ALLOW_SEND,
    INVITE__CREATE_INVITATION,
    INVITE__QUICK_GAME,
    INVITE__RESPOND,
    INVITE__GET_INVITATIONS,
    INVITE__GET_INVITATION_DETAIL,
    ITEM__GET,
    ITEM__USE,
    ITEM__PRODUCT_BUY,
    ITEM__PRODUCT_LIST,
    ITEM__GET_TIME_LIMIT_OFFERS,
    NOTIFICATION_SEND,
    PURCHASE__VALIDATE,
    RANK__FRIEND,
    RANK__SELF_SUMMARY,
    RANK__WORLD,
    USER__CHECK_ALIVE,
    USER__KEEP_ALIVE,
    USER__LOGIN,
    USER__SIGNUP,
    USER__FACEBOOK_CONNECT,
    USER__UPDATE_PUSH_TOKEN,
    PROFILE__GET,
    PROFILE__UPDATE,
    ROOM__LIST_GET,
    ROOM__UPDATE,
    CPI__REF_URI,
  };

  // Item kinds of getMyItems, as bits.
  enum ItemKind { kProfileItem = 1, kEquipment = 2, kConsumable = 4 };

  struct DeviceFacts {
    std::string deviceId;     // the device identifier sent as "deviceId"
    std::string appVersion;   // the application version
    std::string osVersion;    // the operating-system version
    std::string deviceModel;  // the device model, sent as "deviceType"
  };

  static GameServerHelper* getInstance();

  static std::string getGameServerRequestCode(int code);
  static std::string getGameServerRequestPath(int code);
  // The "serverUrl" setting without a trailing "/".
  static std::string getServerUrl();

  // Tests and tools: replace the device facts, and the social-network login check of
  // profileUpdate and the login answer; empty functions restore the game's own.
  static void setDeviceFactsSource(std::function<DeviceFacts()> source);
  static void setLoginCheck(std::function<bool()> isLoggedIn);
  static DeviceFacts deviceFacts();
  static bool isLoggedIn();

  // The envelope {"requestCode", "data"} of a request.
  static Json::Value makeEnvelope(int code, const Json::Value& data);
  // Builds the POST of the envelope and pushes it on the queue; the callback record is
  // attached only when both target and callback are given.
  void makeRequest(int queueType, int code, const Json::Value& envelope, engine::Ref* target = nullptr,
                   Callback callback = nullptr);

  // ---- requests --------------------------------------------------------------------------
  // Sign-up first when no user id is stored, then the login; both in the next frame.
  void login(engine::Ref* target, Callback callback);
  void facebookConnect(const std::string& facebookId, const std::string& userName, const std::string& accessToken,
                       engine::Ref* target, Callback callback);
  void submitPushToken(const std::string& token);
  // A token the platform gave: kept as the new token, and sent at once when the player
  // already has a user id (else the sign-up answer sends it). Each new token reaches the
  // server once.
  void pushTokenReceived(const std::string& token);
  void submitProfileUpdate(double coinGain, double expGain, int roomId, double roomExperience,
                           std::int64_t transactionId);
  void submitRoomUpdate(int roomId, const std::string& unlockStatus, bool isUnlock);
  void getGift(engine::Ref* target, Callback callback);
  void sendGift(const std::vector<std::string>& facebookIds, int productId, engine::Ref* target, Callback callback);
  void acceptGift(const std::vector<int>& giftIds, engine::Ref* target, Callback callback);
  void declineGift(int giftId);
  void checkGiftAllowSend(const std::vector<std::string>& facebookIds, engine::Ref* target, Callback callback);
  void getItemList(const std::string& productType, engine::Ref* target, Callback callback);
  void getInGameItemList(engine::Ref* target, Callback callback);
  void buyItem(int productId, engine::Ref* target, Callback callback);
  void getMyItems(int kinds);
  void useItem(int itemId, int amount);
  void getPromotion(engine::Ref* target, Callback callback);
  void submitRefUri(const std::string& uri);

  // Offline progress: a profile record only while logged in to the social network; a room
  // record always. Sent later by the dispatcher.
  void profileUpdate(double coinChange, double expGain, int roomId, double roomExperienceAdded);
  void updateRoom(int roomId, const std::string& action, bool isUnlock);

  // A GET of an icon on the low queue (tag "XSE"); the answer, at most kMaxIconBytes, becomes
  // a texture.
  static constexpr std::size_t kMaxIconBytes = 512u * 1024u;
  void xseIcon(engine::Ref* target, const std::string& url, int row, Callback callback);

  // ---- answers -----------------------------------------------------------------------------
  // The one entry point of every answer (the HTTP client's handler).
  void callback(engine::HttpClient* sender, engine::HttpResponse* response);

  void signupCallback(const std::string& body);
  void loginCallback(const std::string& body, engine::Ref* target, const Callback& callback);
  void facebookConnectCallback(const std::string& body, engine::Ref* target, const Callback& callback);
  void getGiftCallback(const std::string& body, engine::Ref* target, const Callback& callback);
  void sendGiftCallback(const std::string& body, engine::Ref* target, const Callback& callback);
  void acceptGiftCallback(const std::string& body, engine::Ref* target, const Callback& callback);
  void checkGiftAllowSendCallBack(const std::string& body, engine::Ref* target, const Callback& callback);
  void getItemListCallback(const std::string& body, engine::Ref* target, const Callback& callback);
  void buyItemCallback(const std::string& body, engine::Ref* target, const Callback& callback);
  void getMyItemsCallback(const std::string& body);
  void useItemCallback(const std::string& body);
  void profileUpdateCallback(const std::string& body);
  void roomUpdateCallback(const std::string& body);
  void getPromotionCallback(const std::string& body, engine::Ref* target, const Callback& callback);
  void xseIconCallback(engine::HttpResponse* response, engine::Ref* target, const Callback& callback);

 private:
  GameServerHelper() = default;
  Json::Value userData() const;  // "deviceId" and "userId"
};
