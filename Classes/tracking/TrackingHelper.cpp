/*
 * Turns game events into JSON pixels, analytics calls or both. An event method starts a document
 * with pixel, adds its own fields and gives it to sendPixel, which adds the player and version
 * fields and posts it through AndroidUtils. Analytics calls go to GAHelper directly. Host and
 * project id are read from the product settings for each pixel, so a changed setting applies from
 * the next one.
 */
#include "Classes/tracking/TrackingHelper.h"

#include <json/writer.h>

#include "Classes/model/data/UserData.h"
#include "Classes/platform/AndroidUtils.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/tracking/GAHelper.h"
#include "engine/platform/Console.h"
#include "engine/platform/ProductSettings.h"
#include "libs/GameUtils/include/Utilities.h"

namespace {

const char* const kDefaultProjectId = "1001";

}  // namespace

TrackingHelper* TrackingHelper::getInstance() {
  static TrackingHelper instance;
  return &instance;
}

// The defaults are registered when getInstance first builds the object. The static pixelUrl does
// not do this itself, so call getInstance before it.
TrackingHelper::TrackingHelper() {
  auto* settings = engine::ProductSettings::getInstance();
  settings->registerDefault(kHostSetting, engine::Value(engine::ProductSettings::kDefaultServerUrl));
  settings->registerDefault(kProjectIdSetting, engine::Value(kDefaultProjectId));
}

// Trailing slashes are cut because kPixelPath starts with one: a host ending in "//" still gets a
// single slash before "trans/add".
std::string TrackingHelper::pixelUrl() {
  std::string host = engine::ProductSettings::getInstance()->getString(kHostSetting);
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + kPixelPath;
}

Json::Value TrackingHelper::pixel(const std::string& type) {
  Json::Value document(Json::objectValue);
  document["projectId"] = engine::ProductSettings::getInstance()->getString(kProjectIdSetting);
  document["type"] = type;
  return document;
}

void TrackingHelper::trackView(const std::string& screenName) {
  engine::Console::log("track view %s", screenName.c_str());
  GAHelper::trackView(screenName);
}

// An empty label keeps its place in the pixel type: category "shop", action "open" and value 0
// give "shop::open::::0". The product id goes only into "ecommerce" pixels; the analytics event
// does not carry it.
void TrackingHelper::track(const std::string& category, const std::string& action, const std::string& label,
                           int value, int type, const std::string& productId) {
  engine::Console::log("track %s / %s / %s / %d (type %d)", category.c_str(), action.c_str(), label.c_str(), value,
                       type);
  if (type == kPixelOnly || type == kBoth) {
    Json::Value document = pixel(category + "::" + action + "::" + label + "::" + std::to_string(value));
    if (category == "ecommerce") {
      UserData* user = UserData::getInstance();
      document["coinshopThemeId"] = user->getCoinShopThemeId();
      // Room 0 stands for the lobby. With no running scene, or one of another kind, the field is
      // left out, so a missing field and 0 mean different things.
      if (KVScene* scene = KVScene::getRunningKVScene()) {
        if (scene->getSceneKind() == KVScene::SceneKind::kLobby) {
          document["purchaseInRoomId"] = 0;
        } else if (scene->getSceneKind() == KVScene::SceneKind::kRoom) {
          document["purchaseInRoomId"] = scene->getPurchaseRoomId();
        }
      }
      document["currentCoin"] = user->getTotalCoin();
      document["gameDataVersion"] = user->getGameDataVersion();
      document["appVersion"] = GameUtils::Utilities::currentVersion();
      if (!productId.empty()) document["productId"] = productId;
      document["platform"] = "Android";
    }
    sendPixel(document);
  }
  if (type == kAnalyticsOnly || type == kBoth) GAHelper::trackAction(category, action, label, value);
}

// The level is read from the profile during this call, so a caller that has already raised it
// reports the new level.
void TrackingHelper::trackSpin(const std::string& spinType, double bet, double payout) {
  engine::Console::log("track spin %s bet %.2f payout %.2f", spinType.c_str(), bet, payout);
  Json::Value document = pixel("spin");
  document["spinType"] = spinType;
  document["bet"] = bet;
  document["payout"] = payout;
  document["level"] = UserData::getInstance()->getUserLevel();
  sendPixel(document);
}

void TrackingHelper::trackBonus(const std::string& bonusType, double payout) {
  engine::Console::log("track bonus %s payout %.2f", bonusType.c_str(), payout);
  Json::Value document = pixel("bonus");
  document["bonusType"] = bonusType;
  document["payout"] = payout;
  document["level"] = UserData::getInstance()->getUserLevel();
  sendPixel(document);
}

void TrackingHelper::trackAchievement(int achievementId) {
  engine::Console::log("track achievement %d", achievementId);
  Json::Value document = pixel("achievement");
  document["achievementId"] = achievementId;
  document["level"] = UserData::getInstance()->getUserLevel();
  sendPixel(document);
}

// The parameter is sent as received. The quotes in the log line make an empty one visible.
void TrackingHelper::trackCampaign(const std::string& campaignParam) {
  engine::Console::log("track campaign \"%s\"", campaignParam.c_str());
  Json::Value document = pixel("campaign");
  document["campaignParam"] = campaignParam;
  sendPixel(document);
}

// The pixel type here is the bare "ecommerce", unlike the "ecommerce::action::label::value" that
// track builds for that category.
void TrackingHelper::trackTransaction(const std::string& transactionId, const std::string& productId,
                                      const std::string& productName, long long priceMicros,
                                      const std::string& category, int quantity) {
  engine::Console::log("track transaction %s: %s (%s) %lld micros \"%s\" x%d", transactionId.c_str(),
                       productId.c_str(), productName.c_str(), priceMicros, category.c_str(), quantity);
  Json::Value document = pixel("ecommerce");
  document["transactionId"] = transactionId;
  document["productId"] = productId;
  document["productName"] = productName;
  // The cast picks the 64-bit JSON integer, as long long need not be the same type as Json::Int64.
  // A 32-bit int would end at 2147483647 micros, about 2147 currency units.
  document["priceMicros"] = static_cast<Json::Int64>(priceMicros);
  document["category"] = category;
  document["quantity"] = quantity;
  sendPixel(document);
  GAHelper::trackTransaction(transactionId, productId, productName, priceMicros, category, quantity);
}

// The document is taken by value, so the added fields do not reach the caller's copy. A "userId"
// or "appVersion" already in it is overwritten.
void TrackingHelper::sendPixel(Json::Value document) {
  UserData* user = UserData::getInstance();
  document["userId"] = user->getUserId();
  document["appVersion"] = GameUtils::Utilities::currentVersion();
  Json::StreamWriterBuilder styled;  // indented, as the tracking service reads it
  AndroidUtils::sendPixel(pixelUrl(), Json::writeString(styled, document), user->getUserAgent());
}
