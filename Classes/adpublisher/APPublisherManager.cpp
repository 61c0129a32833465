/*
 * Runs the exchange with the ad service from sign-in to the player's choice. configAdPublisher()
 * picks the host and starts the sign-in, whose answer stores the session key that showOverlay()
 * needs. makeRequest() tags each request, and callback() uses the tag to hand the answer to
 * loginCallback() or getAdCallBack(). The latter pushes the overlay's scene; popupCallback() later
 * pops it and schedules the report to the delegate. The overlay flag ties these two together,
 * letting one overlay up at a time and one choice through for it.
 */
#include "Classes/adpublisher/APPublisherManager.h"

#include <Poco/URI.h>

#include <cctype>
#include <cstdlib>
#include <utility>

#include "Classes/adpublisher/APCallbackDelegate.h"
#include "Classes/adpublisher/UpSellPopupLayer.h"
#include "Classes/network/GameServerCallback.h"
#include "Classes/network/GameServerDispatcher.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/network/JsonHelper.h"
#include "Classes/platform/AndroidUtils.h"
#include "QMFoundation/QMDeviceUtils/CQMDeviceUtils.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/Console.h"
#include "engine/platform/ProductSettings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace {

using J = JsonHelper;

const char* const kPopupCallbackKey = "APPublisherManager.popupCallback";
constexpr std::size_t kMaxSessionKeyLength = 256;

// Holds the owning reference to the manager. Being a function-local static, it exists from its
// first use, and destroyInstance() can empty it so that getInstance() builds a new manager.
engine::RefPtr<APPublisherManager>& instance() {
  static engine::RefPtr<APPublisherManager> manager;
  return manager;
}

std::function<std::string()>& openUdidSource() {
  static std::function<std::string()> source;
  return source;
}

// A session key goes into a query: only plain characters, of a sane length.
bool usableSessionKey(const std::string& key) {
  if (key.empty() || key.size() > kMaxSessionKeyLength) return false;
  // The loop variable is unsigned because std::isalnum is undefined for negative values, which a
  // plain char above 127 could give.
  for (unsigned char c : key)
    if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
  return true;
}

// Converts the overlay's textual action type for the delegate, with 0 for anything that is not
// wholly a number: "20000" gives 20000, while "20000x", "buy" and an empty text give 0.
int actionNumber(const std::string& text) {
  if (text.empty()) return 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so the text counts as a number only when
  // the end pointer has reached the terminator.
  if (end == nullptr || *end != '\0' || value < -2147483647L || value > 2147483647L) return 0;
  return static_cast<int>(value);
}

}  // namespace

APPublisherManager::APPublisherManager() {
  // Registered once per process: a default set before (by a tool or a test) is kept.
  engine::ProductSettings* settings = engine::ProductSettings::getInstance();
  // These values decide what an unconfigured product does: the empty token makes loginServer()
  // stop before any request, and an empty host makes hostSetting() use the game server's address.
  const std::pair<const char*, const char*> defaults[] = {{kAppIdSetting, "1"},
                                                          {kSecretTokenSetting, ""},
                                                          {kProductionHostSetting, ""},
                                                          {kDevelopmentHostSetting, ""},
                                                          {kWebHostSetting, ""}};
  for (const auto& [key, fallback] : defaults)
    if (!settings->has(key)) settings->registerDefault(key, engine::Value(fallback));
}

APPublisherManager* APPublisherManager::getInstance() {
  engine::RefPtr<APPublisherManager>& manager = instance();
  if (!manager) manager = engine::RefPtr<APPublisherManager>::adopt(new APPublisherManager());
  return manager.get();
}

void APPublisherManager::destroyInstance() {
  engine::RefPtr<APPublisherManager>& manager = instance();
  if (!manager) return;
  // The pending choice and the response callbacks are dropped before the reference is released,
  // since the response callbacks hold a plain pointer to this manager.
  engine::Director::getInstance().getScheduler()->unscheduleAllForTarget(manager.get());
  engine::HttpClient::getInstance()->cancelForTarget(manager.get());
  manager = nullptr;
}

std::string APPublisherManager::settingAppId() {
  getInstance();  // registers the defaults
  return engine::ProductSettings::getInstance()->getString(kAppIdSetting);
}

std::string APPublisherManager::settingSecretToken() {
  getInstance();
  return engine::ProductSettings::getInstance()->getString(kSecretTokenSetting);
}

// Tries three sources in order: the replacement function if one is set, the device's own
// identifier if the call succeeds with a non-empty text, and last the game's device id.
std::string APPublisherManager::openUdid() {
  if (openUdidSource()) return openUdidSource()();
  std::string id;
  QMFramework::CQMDeviceUtils device;
  if (device.GetOpenUDID(id) && !id.empty()) return id;
  return GameServerHelper::deviceFacts().deviceId;
}

void APPublisherManager::setOpenUdidSource(std::function<std::string()> source) {
  openUdidSource() = std::move(source);
}

// The name serves twice: as "requestCode" in the envelope and as the request's tag, which
// callback() compares. A new code needs its name here, its path in getAPRequestPath() and a branch
// in callback(); otherwise its answer is ignored.
std::string APPublisherManager::getAPRequestCode(int code) {
  switch (code) {
    case DO_AUTH:
      return "DO_AUTH";
    case GET_AD:
      return "GET_AD";
    default:
      return "";
  }
}

std::string APPublisherManager::getAPRequestPath(int code) {
  switch (code) {
    case DO_AUTH:
      return "/auth";
    case GET_AD:
      return "/ad";
    default:
      return "";
  }
}

// Returns a host that a request path can be appended to directly. Trailing slashes go because the
// paths start with one: "host/" and "/auth" must join as "host/auth", not "host//auth".
std::string APPublisherManager::hostSetting(const char* key) {
  std::string host = engine::ProductSettings::getInstance()->getString(key);
  if (host.empty()) host = GameServerHelper::getServerUrl();
  while (!host.empty() && host.back() == '/') host.pop_back();
  // The setting may carry its scheme (a production service speaks HTTPS); a bare host
  // name is spoken to in plain HTTP.
  if (host.find("://") == std::string::npos) host = "http://" + host;
  return host;
}

// ---- configuration and sign-in ----------------------------------------------------------------

void APPublisherManager::configAdPublisher(const std::string& appId, const std::string& token,
                                           const engine::ValueMap& options) {
  appId_ = appId;
  token_ = token;
  // A missing preload option keeps the value from an earlier configuration, whereas a missing run
  // environment selects the web host below.
  const auto preload = options.find(kOptionPreload);
  if (preload != options.end()) preloadOption_ = preload->second.asInt();
  const auto run = options.find(kOptionRunEnv);
  if (run == options.end() || run->second.isNull()) {
    host_ = hostSetting(kWebHostSetting);
    dryRun_ = false;
  } else {
    switch (run->second.asInt()) {
      case kRunDevelopment:
        host_ = hostSetting(kDevelopmentHostSetting);
        dryRun_ = false;
        break;
      case kRunProduction:
        host_ = hostSetting(kProductionHostSetting);
        dryRun_ = false;
        break;
      case kRunDryRun:
        host_.clear();
        dryRun_ = true;
        break;
      default:
        // The host and the dry-run flag of the previous configuration stay, and that flag still
        // decides below whether a sign-in follows.
        break;  // an unknown environment changes nothing
    }
  }
  if (dryRun_) {
    engine::Console::log("APPublisherManager::configAdPublisher: Dry Run");
    return;
  }
  // Set before the request is made, so it records that a configuration got as far as signing in,
  // not that the service accepted it; hasSessionKey() tells whether a key has arrived.
  signedInOnce_ = true;
  loginServer();
}

void APPublisherManager::loginServer() {
  if (appId_.empty() || token_.empty()) {
    // Signing in with an empty token could only fail; the deployment has not set one.
    engine::Console::log("APPublisherManager::loginServer: no application id or secret token set");
    return;
  }
  // Read once, because the digest and the "openUDID" field must use the same identifier for the
  // service to be able to recompute the digest.
  const std::string udid = openUdid();
  Json::Value data(Json::objectValue);
  data["appId"] = appId_;
  // The token never leaves the device: the service checks its digest with the device id.
  data["secretToken"] = QMFramework::CQMDeviceUtils::MD5String(token_ + udid);
  data["openUDID"] = udid;
  data["appVersion"] = AndroidUtils::getAppVersion();
  data["sdkVersion"] = kSdkVersion;
  data["device"] = "Android";
  data["scale"] = 2;
  makeRequest(GameServerDispatcher::kNormal, DO_AUTH, data);
}

// Asks for the overlay and returns at once; the scene appears only when getAdCallBack() receives a
// good answer. A call made before the sign-in answer has arrived is logged and dropped, not kept
// for later, so the caller has to ask again.
void APPublisherManager::showOverlay(const std::string& adTag) {
  if (dryRun_) {
    engine::Console::log("APPublisherManager::showOverlay: Dry Run");
    return;
  }
  if (sessionKey_.empty()) {
    engine::Console::log("APPublisherManager::showOverlay: sessionKey is null");
    return;
  }
  Json::Value data(Json::objectValue);
  data["adTag"] = adTag;
  makeRequest(GameServerDispatcher::kNormal, GET_AD, data);
}

// Wraps the data in an envelope and queues it as a POST. For an ad request the envelope is
// {"requestCode": "GET_AD", "data": {"adTag": ...}}, sent to the host plus "/ad" with the session
// key in the query.
void APPublisherManager::makeRequest(int queueType, int code, const Json::Value& data, engine::Ref* target,
                                     Callback callback) {
  Json::Value envelope(Json::objectValue);
  envelope["requestCode"] = getAPRequestCode(code);
  envelope["data"] = data;
  std::string url = host_ + getAPRequestPath(code);
  // The first sign-in has no key yet and goes out without a query; a sign-in repeated later
  // carries the key still held.
  if (!sessionKey_.empty()) {
    std::string key;
    // A key that passed usableSessionKey() holds none of these characters and comes out unchanged;
    // the encoding keeps the query well formed should that check ever be widened.
    Poco::URI::encode(sessionKey_, "&=+#?/", key);
    url += "?sessionKey=" + key;
  }
  auto request = engine::HttpRequest::create();
  request->setUrl(url);
  request->setRequestType(engine::HttpRequest::Type::Post);
  request->setHeaders({"Content-Type: application/json; charset=utf-8"});
  request->setRequestData(JsonHelper::writeJson(envelope));
  request->setMaxResponseBytes(kMaxAnswerBytes);
  // The lambda captures a plain pointer, so the manager is also named as the target, the handle by
  // which destroyInstance() cancels its requests.
  request->setResponseCallback(this, [this](engine::HttpClient* sender, engine::HttpResponse* response) {
    this->callback(sender, response);
  });
  if (target != nullptr && callback) request->setUserData(GameServerCallback::create(target, std::move(callback)));
  request->setTag(getAPRequestCode(code));
  GameServerDispatcher::getInstance()->push(queueType, std::move(request));
}

// ---- answers ----------------------------------------------------------------------------------

void APPublisherManager::callback(engine::HttpClient*, engine::HttpResponse* response) {
  if (response == nullptr || response->getHttpRequest() == nullptr) return;
  const std::string& tag = response->getHttpRequest()->getTag();
  engine::Console::log("APPublisherManager - Response code: %d", static_cast<int>(response->getResponseCode()));
  engine::Console::log("APPublisherManager - Response from call: %s", tag.c_str());
  if (!response->isSucceed()) {
    engine::Console::log("APPublisherManager - Response failed");
    engine::Console::log("APPublisherManager - Error buffer: %s", response->getErrorBuffer().c_str());
    return;
  }
  const std::string body = response->getResponseDataString();
  if (tag == "DO_AUTH") {
    // The sign-in answer carries the session key, which stays out of the log.
    engine::Console::log("APPublisherManager - Response string: (%zu bytes with the session key)", body.size());
    loginCallback(body);
  } else if (tag == "GET_AD") {
    engine::Console::log("APPublisherManager - Response string: %s", body.c_str());
    getAdCallBack(body);
  }
}

void APPublisherManager::loginCallback(const std::string& body) {
  const Json::Value root = J::parseJson(body);
  const Json::Value* data = J::object(root, "data");
  // The data object may be absent, so the key is read only when it exists; the check below then
  // treats the empty text as a failed sign-in.
  const std::string key = data ? J::getString(*data, "sessionKey") : std::string();
  if (J::getString(root, "responseCode") != "OK" || data == nullptr || !usableSessionKey(key)) {
    engine::Console::log("APPublisherManager::loginCallback: Login fail");
    return;
  }
  // Replaced only after every check has passed, so a refused or malformed answer leaves an earlier
  // key in use.
  sessionKey_ = key;
  engine::Console::log("APPublisherManager::loginCallback sessionKey=(%zu characters)", key.size());
}

void APPublisherManager::getAdCallBack(const std::string& body) {
  const Json::Value root = J::parseJson(body);
  const Json::Value* data = J::object(root, "data");
  if (J::getString(root, "responseCode") != "OK" || data == nullptr) {
    engine::Console::log("APPublisherManager::getAdCallBack: Login fail");
    return;
  }
  // Two requests may be under way together; the answer that arrives while an overlay is up is
  // dropped, not queued.
  if (overlayShown_) return;  // one overlay at a time
  engine::RefPtr<UpSellPopupLayer> layer = UpSellPopupLayer::create(*data, this);
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  // Leaving before the flag is set matters: with it set and no scene pushed, no later overlay
  // could be shown.
  if (!layer || !scene) return;
  scene->addChild(layer);
  // Set before the push, because popupCallback() ignores any choice made while the flag is false.
  overlayShown_ = true;
  engine::Director::getInstance().pushScene(scene);
}

// ---- the overlay's choice ---------------------------------------------------------------------

void APPublisherManager::popupCallback(const std::string& placementId, const std::string& actionType,
                                       const std::string& actionParam) {
  // A second tap before the scene has gone would pop the scene under the overlay.
  if (!overlayShown_) return;
  overlayShown_ = false;
  // Copied into the manager because the strings passed in are the layer's own, and the layer may
  // go with its scene, while the handlers read them on a later scheduler run.
  placementId_ = placementId;
  actionType_ = actionType;
  actionParam_ = actionParam;
  // Decides which single event the delegate gets: "1" is reported as a close, any other text, such
  // as "20001", as a click.
  const bool closing = actionType == "1";
  // The scheduled lambda owns a reference, so the manager outlives the wait for the next frame.
  engine::RefPtr<APPublisherManager> keep(this);
  engine::Director::getInstance().getScheduler()->scheduleOnce(
      [keep, closing](float) {
        if (closing)
          keep->handlePopupCloseCallback();
        else
          keep->handlePopupCallback();
      },
      this, 0.0f, false, kPopupCallbackKey);
  engine::Director::getInstance().popScene();
}

void APPublisherManager::handlePopupCallback() {
  // Without a delegate the choice is dropped, though it stays readable through the getters.
  if (delegate_ != nullptr)
    delegate_->didClickedAdPublisherContent(placementId_, actionNumber(actionType_), actionParam_);
}

void APPublisherManager::handlePopupCloseCallback() {
  if (delegate_ != nullptr) delegate_->didClosedAdPublisherOverlay(placementId_);
}
