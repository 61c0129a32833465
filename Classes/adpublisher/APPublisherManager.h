#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <json/value.h>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class APCallbackDelegate;

// The ad publisher's client: signs the device in ("DO_AUTH" to "/auth"), asks for the
// overlay of a placement ("GET_AD" to "/ad" with the session key), shows it in a scene of
// its own (UpSellPopupLayer) and passes the player's choice on to the callback delegate.
//
// Requests are JSON envelopes queued on the game-server dispatcher's queues, but sent to the
// ad publisher's own host, chosen by the run environment from three product settings
// (empty: the game server's address). The secret token is a product setting too; only its
// digest with the device id is ever sent, and neither it nor the session key is logged.
// Every answer is capped in size.
//
// Process-wide engine object, created on first getInstance(); it is the response target of
// its requests. Main thread only.
class APPublisherManager : public engine::Ref {
 public:
  using Callback = std::function<void(engine::Ref* target, engine::Ref* argument)>;

  enum APRequestCode { DO_AUTH = 0, GET_AD = 1 };
  enum APPublisherRunOption { kRunProduction = 0, kRunDryRun = 2, kRunDevelopment = 1001 };
  // Kept from the options and not used: overlays are always fetched when asked for.
  enum APPublisherPreloadOption { kPreloadNone = 0 };

  static constexpr const char* kOptionRunEnv = "runEnv";
  static constexpr const char* kOptionPreload = "preloadOpt";
  static constexpr const char* kSdkVersion = "1.2";

  // Product settings.
  static constexpr const char* kAppIdSetting = "adPublisherAppId";
  static constexpr const char* kSecretTokenSetting = "adPublisherSecretToken";
  static constexpr const char* kProductionHostSetting = "adPublisherHost";
  static constexpr const char* kDevelopmentHostSetting = "adPublisherDevelopmentHost";
  static constexpr const char* kWebHostSetting = "adPublisherWebHost";

  // Largest sign-in or overlay answer accepted.
  static constexpr std::size_t kMaxAnswerBytes = 256u * 1024u;

  static APPublisherManager* getInstance();
  // Tests: drops the manager; the next getInstance() makes a new one.
  static void destroyInstance();

  static std::string settingAppId();
  static std::string settingSecretToken();
  // The device's open identifier (the Java half's; the game's device id when it has none).
  static std::string openUdid();
  // Tests: replace the open identifier; an empty function restores the device's.
  static void setOpenUdidSource(std::function<std::string()> source);

  static std::string getAPRequestCode(int code);
  static std::string getAPRequestPath(int code);

  // Stores id and token, chooses host and dry-run flag from "runEnv", and signs in unless
  // this is a dry run.
  void configAdPublisher(const std::string& appId, const std::string& token, const engine::ValueMap& options);
  void loginServer();
  void showOverlay(const std::string& adTag);
  void makeRequest(int queueType, int code, const Json::Value& data, engine::Ref* target = nullptr,
                   Callback callback = nullptr);

  void callback(engine::HttpClient* sender, engine::HttpResponse* response);
  void loginCallback(const std::string& body);
  void getAdCallBack(const std::string& body);

  // The overlay's choice: kept, handed to the delegate once on the next frame, and the
  // overlay's scene is popped.
  void popupCallback(const std::string& placementId, const std::string& actionType, const std::string& actionParam);
  void handlePopupCallback();
  void handlePopupCloseCallback();

  APCallbackDelegate* getAPCallbackDelegate() const { return delegate_; }
  void setAPCallbackDelegate(APCallbackDelegate* delegate) { delegate_ = delegate; }

  // The host with its scheme ("http://" when the setting names none), empty in a dry run.
  const std::string& getHost() const { return host_; }
  bool isDryRun() const { return dryRun_; }
  bool hasSignedInOnce() const { return signedInOnce_; }
  const std::string& getAppId() const { return appId_; }
  bool hasSessionKey() const { return !sessionKey_.empty(); }
  const std::string& getPlacementId() const { return placementId_; }
  const std::string& getActionType() const { return actionType_; }
  const std::string& getActionParam() const { return actionParam_; }
  int getPreloadOption() const { return preloadOption_; }
  // True from pushing an overlay's scene until it is closed.
  bool isOverlayShown() const { return overlayShown_; }

 private:
  APPublisherManager();
  static std::string hostSetting(const char* key);

  std::string host_;
  bool dryRun_ = false;
  bool signedInOnce_ = false;
  std::string appId_;
  std::string token_;
  std::string sessionKey_;
  int preloadOption_ = kPreloadNone;
  std::string placementId_;
  std::string actionType_;
  std::string actionParam_;
  bool overlayShown_ = false;
  APCallbackDelegate* delegate_ = nullptr;
};
