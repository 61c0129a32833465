#include "Classes/adpublisher/APPublisherHelper.h"

#include "engine/platform/Console.h"

void APPublisherHelper::showOverlay(const std::string& placementId) {
  (void)placementId;
  engine::Console::log("APPublisherManager::showOverlay: sessionKey is null");
}
