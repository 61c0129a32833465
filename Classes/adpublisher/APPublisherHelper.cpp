/*
 * Forwards the game's calls to the shared manager and delegate, packing the two run options into
 * the map that configAdPublisher reads.
 */
#include "Classes/adpublisher/APPublisherHelper.h"

#include "Classes/adpublisher/APCallbackDelegate.h"
#include "Classes/adpublisher/APPublisherManager.h"
#include "engine/base/Value.h"

void APPublisherHelper::configAPPublisherManager(const std::string& appId, const std::string& token) {
  // The 0 is kPreloadNone and the 2 is kRunDryRun, so configAdPublisher clears the host and
  // returns before signing in.
  configAPPublisherManagerWithOption(appId, token, 0, 2);
}

void APPublisherHelper::configAPPublisherManagerWithOption(const std::string& appId, const std::string& token,
                                                           int preloadOption, int runOption) {
  engine::ValueMap options{{APPublisherManager::kOptionRunEnv, engine::Value(runOption)},
                           {APPublisherManager::kOptionPreload, engine::Value(preloadOption)}};
  APPublisherManager* manager = APPublisherManager::getInstance();
  manager->configAdPublisher(appId, token, options);
  // The delegate is first used when the player answers an overlay, so setting it after the sign-in
  // has been queued loses no event.
  manager->setAPCallbackDelegate(APCallbackDelegate::sharedAPDelegate());
}

void APPublisherHelper::registerAPDelegate(APCallbackReceiver* receiver) {
  APCallbackDelegate::sharedAPDelegate()->setReceiver(receiver);
}

void APPublisherHelper::showOverlay(const std::string& placementId) {
  APPublisherManager::getInstance()->showOverlay(placementId);
}
