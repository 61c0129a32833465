/*
 * Turns overlay events into game actions: clicks are matched by action number to the coin shop or
 * a direct purchase, and closing resumes the director before the promotion is offered. Calling
 * init() connects the one shared receiver to the ad publisher and starts the sign-in; a number it
 * does not know is only logged.
 */
#include "Classes/adpublisher/APCallbackReceiver.h"

#include "Classes/adpublisher/APPublisherHelper.h"
#include "Classes/adpublisher/APPublisherManager.h"
#include "Classes/promotion/PromotionHelper.h"
#include "Classes/store/DynamicCoinShop.h"
#include "Classes/store/IAPHelper.h"
#include "engine/platform/Console.h"
#include "engine/scene/Director.h"

APCallbackReceiver* APCallbackReceiver::getInstance() {
  static APCallbackReceiver receiver;
  return &receiver;
}

bool APCallbackReceiver::init() {
  if (initialised_) return false;
  initialised_ = true;
  // Registered before the configuration, so the receiver is in place by the time the client can
  // report anything.
  APPublisherHelper::registerAPDelegate(this);
  APPublisherHelper::configAPPublisherManagerWithOption(APPublisherManager::settingAppId(),
                                                         APPublisherManager::settingSecretToken(), 2,
                                                         APPublisherManager::kRunProduction);
  return true;
}

void APCallbackReceiver::willShowAdPublisherOverlay(const std::string&) { engine::Director::getInstance().pause(); }

void APCallbackReceiver::didClickedAdPublisherContent(const std::string& placementId, int actionType,
                                                      const std::string& actionParam) {
  engine::Console::log("APCallbackReceiver: %s clicked, action %d", placementId.c_str(), actionType);
  if (actionType == kActionShowCoinShop) {
    // Without a shop instance the click has no effect beyond the log line.
    if (DynamicCoinShop* shop = DynamicCoinShop::getInstance()) shop->showProductList();
  } else if (actionType == kActionDirectPurchase && !actionParam.empty()) {
    // An empty parameter names no product, so that click ends here.
    IAPHelper::getInstance()->directPurchase(actionParam);
  }
}

void APCallbackReceiver::didClosedAdPublisherOverlay(const std::string&) {
  engine::Director::getInstance().resume();
  PromotionHelper::getInstance()->showPromotion();
}
